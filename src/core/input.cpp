/*
 * Routes each key and each window timer tick to the game, chosen by the game mode and, during
 * play, by the prompt. Every key taken in play sets keyRedrawFollows around its handler, then
 * redraws the map and presents a frame. Timer ticks advance slides, animate tiles, pass an idle
 * turn, or drive flight and space. The idle timer is restarted by killing it and starting it
 * again, so each restart begins a full idle period.
 */
#include "core/game_view.h"

// Only the slide and animation timers start here; idle, flight and space start from other calls.
void CTellur2View::OnInitialUpdate() {
    host.StartTimer(Timer::Slides, TimerMs::Slides);
    host.StartTimer(Timer::Animation, TimerMs::Animation);
}

void CTellur2View::OnDestroy() {
    host.KillTimer(Timer::Animation);
    host.KillTimer(Timer::Slides);
    host.KillTimer(Timer::Idle);
}

// Each call begins a new idle period, so the idle PASS in OnTimer fires only after a whole period
// with no restart.
void CTellur2View::RestartIdleTimer() {
    host.KillTimer(Timer::Idle);
    host.StartTimer(Timer::Idle, TimerMs::Idle);
}

void CTellur2View::OnKeyDown(int key) {
    switch (GameMode) {
    case Mode::Introduction:
    case Mode::Demonstration:
        // Esc kills the slide timer so that no later tick advances a slide over the title menu.
        // Any other key steps to the next slide by hand.
        if (key == Key::Esc) {
            host.KillTimer(Timer::Slides);
            ShowTitleMenu();
        } else {
            NextSlide();
        }
        return;
    case Mode::TitleMenu:
        TitleMenuKey(key);
        return;
    case Mode::Play:
        // The flag is true only while the prompt handler runs, and it is cleared again before the
        // redraw below.
        keyRedrawFollows = true;
        // While sleepTurns is nonzero, every key just ends a turn, whatever the prompt.
        if (sleepTurns != 0) {
            EndTurn();
        } else {
            // No default: the compiler checks that every prompt has its
            // case; a number outside the list takes no key.
            switch (PromptState) {
            case Prompt::Command:
                InterpretCommand(key);
                break;
            case Prompt::FreeText:
                FreeTextKey(key);
                break;
            case Prompt::LadderSpell:
                break;  // takes no key
            case Prompt::AttackDirection:
            case Prompt::FireDirection:
                Attack(key);
                break;
            case Prompt::SpellNumber:
                ReadySpell(key);
                break;
            case Prompt::ArmourNumber:
                WearArmour(key);
                break;
            case Prompt::WeaponNumber:
                ReadyWeapon(key);
                break;
            case Prompt::TransactDirection:
                Transact(key);
                break;
            case Prompt::ArmourShopChoice:
                ArmourShopChoice(key);
                break;
            case Prompt::ArmourShopConfirm:
                ArmourShopConfirm(key);
                break;
            case Prompt::WeaponShopChoice:
                WeaponShopChoice(key);
                break;
            case Prompt::WeaponShopConfirm:
                WeaponShopConfirm(key);
                break;
            case Prompt::PubChoice:
                PubChoice(key);
                break;
            case Prompt::PubTip:
                PubTip(key);
                break;
            case Prompt::TransportShopConfirm:
                TransportShopConfirm(key);
                break;
            case Prompt::ClueSellerPay:
                ClueSellerPay(key);
                break;
            case Prompt::MagicShopChoice:
                MagicShopChoice(key);
                break;
            case Prompt::MagicShopConfirm:
                MagicShopConfirm(key);
                break;
            case Prompt::ClericShopChoice:
                ClericShopChoice(key);
                break;
            case Prompt::ClericShopConfirm:
                ClericShopConfirm(key);
                break;
            case Prompt::FoodShopConfirm:
                FoodShopConfirm(key);
                break;
            case Prompt::OfferDirection:
                OfferDirection(key);
                break;
            case Prompt::OfferAmount:
                OfferAmount(key);
                break;
            case Prompt::UnlockDirection:
                UnlockDirection(key);
                break;
            case Prompt::StealDirection:
                StealDirection(key);
                break;
            case Prompt::Flight:
                FlightControl(key);
                break;
            case Prompt::Space:
                SpaceControl(key);
                break;
            case Prompt::HyperwarpXeno:
                HyperwarpXeno(key);
                break;
            case Prompt::HyperwarpYako:
                HyperwarpYako(key);
                break;
            case Prompt::HyperwarpZabo:
                HyperwarpZabo(key);
                break;
            }
        }
        keyRedrawFollows = false;
        // A handler may leave play mode, so the map is redrawn only if the game is still in play.
        // The frame is presented either way.
        if (GameMode == Mode::Play) RedrawMapView();
        Present();
        return;
    // On the statistics and overview screens any key returns to play. The overview first commits
    // the current line, which moves the message area to a fresh prompt line.
    case Mode::Statistics:
        RedrawMapView();
        GameMode = Mode::Play;
        Present();
        return;
    case Mode::Overview:
        PrintMessage("", true);
        RedrawMapView();
        GameMode = Mode::Play;
        Present();
        return;
    default:
        // Dead, the ending and anything else ignore keys.
        return;
    }
}

// Enter closes the typed line, returns to the command prompt and ends a turn. Letters and space
// are echoed onto the line. Every other key is ignored.
void CTellur2View::FreeTextKey(int key) {
    if (key == Key::Enter) {
        PrintMessage("", true);
        PromptState = Prompt::Command;
        EndTurn();
        typedCount = 0;
        return;
    }
    if ((key >= Key::A && key <= Key::Z) || key == Key::Space) {
        EchoInput(std::string(1, static_cast<char>(key)), true);
        // On the 30th character the line is committed. The new line's prompt is then replaced with
        // an empty line, so the typing goes on without a prompt, and the count starts again from
        // 0.
        if (++typedCount == 30) {
            PrintMessage("", true);
            EchoInput("", false);
            typedCount = 0;
        }
    }
}

void CTellur2View::OnTimer(Timer id) {
    switch (id) {
    case Timer::Slides:
        NextSlide();
        break;
    case Timer::Animation:
        // Tiles animate only in play, dead and ending modes. In any other mode the tick leaves the
        // picture as it is.
        if (GameMode == Mode::Play || GameMode == Mode::Dead || GameMode == Mode::Ending) {
            AnimateTiles();
            RedrawMapView();
            Present();
        }
        break;
    case Timer::Idle:
        if (GameMode == Mode::Play) {
            // Printing PASS also sets passedTurn in PrintMessage.
            PrintMessage("PASS", true);
            EndTurn();
        }
        break;
    case Timer::Flight:
        FlightTick();
        break;
    case Timer::Space:
        SpaceTick();
        break;
    }
}

// A repaint only presents what is already drawn; it does not redraw the map.
void CTellur2View::OnDraw() {
    Present();
}
