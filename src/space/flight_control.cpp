// Keys while a plane or a landed rocket flies over a map: an arrow sets the
// heading, "L" lands on open land. No key ends a turn until the landing.

#include "core/directions.h"
#include "core/game_view.h"
#include "space/space_rules.h"
#include "core/tiles.h"
#include "data/location.h"

void CTellur2View::FlightControl(int key) {
    if (IsArrowKey(key)) {
        const Direction& d = ArrowDirection(key);
        PrintMessage(d.word, true);
        velocityX = d.dx;
        velocityY = d.dy;
        return;
    }
    if (key != 'L') return;
    // The square under the craft; the index wraps, so a damaged position
    // still reads inside the map.
    const int under = mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))];
    if (!CraftCanLandOn(under)) {
        PrintMessage("LAND--NOT HERE!!!!!", true);
        return;
    }
    PrintMessage(vehicle == Vehicle::Rocket ? "LAND ROCKET." : "LAND PLANE.", true);
    host.KillTimer(Timer::Flight);
    EndTurn();
}
