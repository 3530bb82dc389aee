#include "core/game_view.h"
#include "data/location.h"

// One square of flight every tick of the flight timer, whatever the mode. The tick
// looks at no terrain and draws nothing: the animation timer redraws.
void CTellur2View::FlightTick() {
    player.x = static_cast<uint32_t>((static_cast<int>(player.x) + velocityX) & 63);
    player.y = static_cast<uint32_t>((static_cast<int>(player.y) + velocityY) & 63);
    if (player.location[1] != SurfaceKind &&
        OnSettlementEdge(static_cast<int>(player.x), static_cast<int>(player.y))) {
        // Off the edge of a settlement: back over the surface square it was
        // entered from.
        ReturnToSurface();
        host.KillTimer(Timer::Flight);
        EndTurn();
        return;
    }
    if (GameMode == Mode::Ending) {
        // The ending's rocket drifts one column east every tenth tick.
        if (++endingTick % 10 == 0)
            player.x = static_cast<uint32_t>((player.x + 1) & 63);
    }
}
