// The "L" command: a plane takes off and flies over the map on the flight
// timer; a rocket leaves for space on the space timer. Neither ends the turn,
// and both stop the idle pass, which would end it under the craft.

#include "core/game_view.h"

void CTellur2View::LaunchCraft() {
    if (vehicle == Vehicle::Plane) {
        PrintMessage("LAUNCH--PLANE", true);
        if (player.items[Item::BrassButton] == 0) {
            PrintMessage("FUNNY THIS PLANE IS", false);
            PrintMessage("MISSING A BRASS BUTTON!", false);
            return;
        }
        host.StartTimer(Timer::Flight, TimerMs::Flight);
        PromptState = Prompt::Flight;
        velocityX = 0;
        velocityY = -1;  // north
        host.KillTimer(Timer::Idle);
        return;
    }
    if (vehicle == Vehicle::Rocket) {
        PrintMessage("LAUNCH--ROCKET", true);
        if (player.items[Item::TriLithium] == 0) {
            PrintMessage("A METALLIC VOICE SAYS:", false);
            PrintMessage("SHIP INCAPABLE OF LAUNCH!", false);
            return;
        }
        PrintMessage("PREPARE FOR LAUNCH!", false);
        host.StartTimer(Timer::Space, TimerMs::Space);
        // The surface left behind is kept (the character is not saved); a
        // save that fails says so, and the rocket goes all the same.
        SaveAtSavePoint(false);
        velocityX = 1;  // east
        velocityY = 0;
        spaceTicks = 1;
        PromptState = Prompt::Space;
        ClearScreen();
        host.KillTimer(Timer::Idle);
        // Launching a rocket in anything below reflecting armour is fatal.
        if (player.armour < Armour::Reflect) {
            PrintMessage("YOU HAVE EXPLODED!", false);
            PlayerDies();
        } else {
            ReportOrbit();
        }
        return;
    }
    PrintMessage("LAUNCH WHAT?", true);
    EndTurn();
}
