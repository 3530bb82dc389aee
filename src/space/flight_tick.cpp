#include "core/game_view.h"

// One square of flight every tick of the flight timer, whatever the mode. The tick
// looks at no terrain and draws nothing: the animation timer redraws.
void CTellur2View::FlightTick() {
    player.x = static_cast<uint32_t>((static_cast<int>(player.x) + velocityX) & 63);
    player.y = static_cast<uint32_t>((static_cast<int>(player.y) + velocityY) & 63);
    if (player.location[1] != '0' &&
        (player.x == 0 || player.x == 63 || player.y == 0 || player.y == 63)) {
        // Off the edge of a settlement: back over the surface square it was
        // entered from.
        player.location[1] = '0';
        player.x = static_cast<uint32_t>(returnX);
        player.y = static_cast<uint32_t>(returnY);
        LoadLocation(player.location);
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
