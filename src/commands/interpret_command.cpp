// The one-key commands of play. A command shows itself behind "CMD: ", then
// ends the turn, opens a question for the next key, or does neither.

#include "core/directions.h"
#include "core/game_view.h"
#include "data/location.h"
#include "data/vocabulary.h"

namespace {

// The letter a key stands for, 'A'..'Z', or 0. Only the letter keys count:
// the codes 96..122 are those of the keypad operators and F1..F11.
char LetterOf(int key) {
    return key >= Key::A && key <= Key::Z ? static_cast<char>(key) : 0;
}

}  // namespace

void CTellur2View::InterpretCommand(int key) {
    const bool arrow = IsArrowKey(key);
    const bool moved = arrow && MoveByArrow(key);
    switch (LetterOf(key)) {
    case 'A':
        if (armsParalysisTurns != 0) {
            PrintMessage("ATTACK--PARALIZED!", true);
            EndTurn();
        } else if (KindOf(player.location) == LocationKind::Dungeon) {
            // In a tower or dungeon the blow goes the way the player faces,
            // with no question.
            EchoInput("ATTACK", true);
            Attack(FacingArrow(facing));
        } else {
            EchoInput("ATTACK--", true);
            OpenPrompt(Prompt::AttackDirection);
        }
        break;
    case 'B':
        BoardVehicle();
        break;
    case 'C':
        Cast();
        break;
    case 'D':
        Descend();
        break;
    case 'E':
        EnterPlace();
        break;
    case 'F':
        EchoInput("FIRE", true);
        if (vehicle == Vehicle::Frigate) {
            EchoInput(" DIRECT--", true);
            OpenPrompt(Prompt::FireDirection);
        } else {
            PrintMessage(" WHAT?", true);
            EndTurn();
        }
        break;
    case 'G':
        Get();
        break;
    case 'H':
        PrintMessage("HYPER WHAT?", true);
        EndTurn();
        break;
    case 'I':
        IgniteTorch();
        break;
    case 'J':
        PrintMessage("JUMP...WHEE...", true);
        EndTurn();
        break;
    case 'K':
        Klimb();
        break;
    case 'L':
        LaunchCraft();
        break;
    case 'M':
        EchoInput("MAGIC SPELL READY # ", true);
        OpenPrompt(Prompt::SpellNumber);
        break;
    case 'N':
        NegateTime();
        break;
    case 'O':
        EchoInput("OFFER GOLD DIRECT-", true);
        OpenPrompt(Prompt::OfferDirection);
        break;
    case 'P':
        PrintMessage("PASS", true);
        EndTurn();
        break;
    case 'Q':
        QuitOrSave();
        break;
    case 'R':
        PrintMessage("READY WEAPON:", true);
        PrintMessage(WeaponMenu(Weapon::Dagger, Weapon::Bow) + ",", false);
        PrintMessage(WeaponMenu(Weapon::Sword, Weapon::Phaser) + ",", false);
        EchoInput(WeaponMenu(Weapon::QuickSword, Weapon::QuickSword) + ", WHICH? ", false);
        OpenPrompt(Prompt::WeaponNumber);
        break;
    case 'S':
        EchoInput("STEAL DIRECT-", true);
        OpenPrompt(Prompt::StealDirection);
        break;
    case 'T':
        EchoInput("TRANSACT-", true);
        OpenPrompt(Prompt::TransactDirection);
        break;
    case 'U':
        EchoInput("UNLOCK DIRECTION-", true);
        OpenPrompt(Prompt::UnlockDirection);
        break;
    case 'V':
        View();
        break;
    case 'W':
        PrintMessage("WEAR ARMOUR:", true);
        PrintMessage(ArmourMenu(Armour::Cloth, Armour::Chain) + ",", false);
        PrintMessage(ArmourMenu(Armour::Plate, Armour::Power) + ",", false);
        EchoInput("WHICH? ", false);
        OpenPrompt(Prompt::ArmourNumber);
        break;
    case 'X':
        ExitVehicle();
        break;
    case 'Y':
        // The free-text prompt waits for the player: no idle pass meanwhile.
        PrintMessage("YELL WHAT?", true);
        EchoInput("", false);
        host.KillTimer(Timer::Idle);
        PromptState = Prompt::FreeText;
        break;
    case 'Z':
        // The page ends no turn; the next key returns to the map.
        GameMode = Mode::Statistics;
        DrawStatisticsPage();
        break;
    default:
        // Any other key, and the commands of movement, places, magic, combat
        // and flight that arrive with their own work: nothing happens.
        break;
    }
    // The position stays on the map; on a surface map this is the wrap.
    player.x &= MapSide - 1;
    player.y &= MapSide - 1;
    if (moved) LandingEffects();
    if (arrow) {
        // Every arrow key ends the turn, but on horseback every second one
        // is free.
        if (vehicle == Vehicle::Horse && horseStepPending != 0) {
            horseStepPending = 0;
            RestartIdleTimer();
        } else {
            EndTurn();
        }
    }
}

void CTellur2View::OpenPrompt(Prompt prompt) {
    PromptState = prompt;
    RestartIdleTimer();
}
