// Keys in space: turning, diving and climbing, the hyperwarp's three digits,
// and a request to land on the body the ship orbits. No key in space ends a
// turn; every one restarts the space timer's count of ticks.

#include <optional>

#include "core/format.h"
#include "core/game_view.h"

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

namespace {

// One digit of the hyperwarp's target into `sector`, followed by the question
// for the next axis, or by nothing after the last; false for any other key,
// which the question ignores.
bool HyperwarpDigit(CTellur2View& v, int key, int& sector, const char* nextAxis) {
    const std::optional<int> d = DigitOf(key);
    if (!d) return false;
    if (nextAxis)
        v.EchoInput(Format("%c %s=", key, nextAxis), true);
    else
        v.PrintMessage(Format("%c", key), true);
    sector = *d;
    return true;
}

}  // namespace

void CTellur2View::HyperwarpXeno(int key) {
    if (HyperwarpDigit(*this, key, xeno, "YAKO")) PromptState = Prompt::HyperwarpYako;
}

void CTellur2View::HyperwarpYako(int key) {
    if (HyperwarpDigit(*this, key, yako, "ZABO")) PromptState = Prompt::HyperwarpZabo;
}

void CTellur2View::HyperwarpZabo(int key) {
    if (!HyperwarpDigit(*this, key, zabo, nullptr)) return;
    PromptState = Prompt::Space;
    PrintMessage("HYPERWARP ENGAGED!", false);
    hyperwarpFlash = 1;
    FlashScreen();
    ReportOrbit();
    BurnFuel();
    spaceTicks = 1;
    host.StartTimer(Timer::Space, TimerMs::Space);
}
