// Keys in space: turning, diving and climbing, the hyperwarp's three digits,
// and a request to land on the body the ship orbits. No key in space ends a
// turn; every one restarts the space timer's count of ticks.

#include <optional>

#include "core/format.h"
#include "core/game_view.h"

namespace {

// The digit 0..9 of a digit key, or nothing.
std::optional<int> DigitOf(int key) {
    if (key < Key::Digit0 || key > Key::Digit0 + 9) return std::nullopt;
    return key - Key::Digit0;
}

}  // namespace

void CTellur2View::SpaceControl(int key) {
    switch (key) {
    case Key::Left:
        // A quarter turn left: east becomes north, north west.
        PrintMessage("LEFT", true);
        if (velocityX != 0) {
            velocityY = -velocityX;
            velocityX = 0;
        } else if (velocityY != 0) {
            velocityX = velocityY;
            velocityY = 0;
        }
        hyperwarpFlash = 1;
        break;
    case Key::Right:
        PrintMessage("RIGHT", true);
        if (velocityX != 0) {
            velocityY = velocityX;
            velocityX = 0;
        } else if (velocityY != 0) {
            velocityX = -velocityY;
            velocityY = 0;
        }
        hyperwarpFlash = 1;
        break;
    case Key::Up:
        PrintMessage("DIVE", true);
        zabo = WrapSector(zabo - 1);
        hyperwarpFlash = 1;
        ReportOrbit();
        break;
    case Key::Down:
        PrintMessage("CLIMB", true);
        zabo = WrapSector(zabo + 1);
        hyperwarpFlash = 1;
        ReportOrbit();
        break;
    case 'H':
        // The space timer waits while the target is typed.
        PrintMessage("HYPERWARP TO:", true);
        host.KillTimer(Timer::Space);
        EchoInput("XENO=", false);
        PromptState = Prompt::HyperwarpXeno;
        break;
    case 'L': {
        PrintMessage("LANDING REQUESTED!", true);
        const int body = OrbitedPlanet();
        if (body == TheSun) {
            // Only a ship that drifted into the Sun while another screen
            // showed can ask this: the Sun it now sees is as fatal as ever.
            ReportOrbit();
            break;
        }
        const auto code = LandingCode(body);
        if (!code) {
            PrintMessage("REQUEST DENIED!", false);
            break;
        }
        planet = body;
        player.location = *code;
        LoadLocation(player.location);
        host.StartTimer(Timer::Flight, TimerMs::Flight);
        PromptState = Prompt::Flight;
        velocityX = 0;
        velocityY = -1;  // north, over the square the rocket left from
        host.KillTimer(Timer::Space);
        break;
    }
    default:
        break;
    }
    spaceTicks = 1;
}

void CTellur2View::HyperwarpXeno(int key) {
    const auto d = DigitOf(key);
    if (!d) return;
    EchoInput(Format("%c YAKO=", key), true);
    xeno = *d;
    PromptState = Prompt::HyperwarpYako;
}

void CTellur2View::HyperwarpYako(int key) {
    const auto d = DigitOf(key);
    if (!d) return;
    EchoInput(Format("%c ZABO=", key), true);
    yako = *d;
    PromptState = Prompt::HyperwarpZabo;
}

void CTellur2View::HyperwarpZabo(int key) {
    const auto d = DigitOf(key);
    if (!d) return;
    PrintMessage(Format("%c", key), true);
    zabo = *d;
    PromptState = Prompt::Space;
    PrintMessage("HYPERWARP ENGAGED!", false);
    hyperwarpFlash = 1;
    FlashScreen();
    ReportOrbit();
    if (--player.items[Item::TriLithium] == 0) {
        PrintMessage("OUT OF FUEL!", false);
        PlayerDies();
    }
    spaceTicks = 1;
    host.StartTimer(Timer::Space, TimerMs::Space);
}
