/*
 * Kills the player by setting the Dead mode, zeroing the character's stats and redrawing; a wound
 * that reaches the hit points leads there.
 */
#include "core/format.h"
#include "core/game_view.h"

void CTellur2View::PlayerDies() {
    GameMode = Mode::Dead;
    EchoInput(Format("%s IS DEAD!", player.name.c_str()), false);
    player.hp = 0;
    player.food = 0;
    player.exp = 0;
    player.gold = 0;
    RedrawMapView();
    Present();
}

bool CTellur2View::WoundPlayer(uint32_t damage) {
    // Damage equal to the hit points also kills, so false means the player died.
    if (player.hp <= damage) {
        PlayerDies();
        return false;
    }
    player.hp -= damage;
    return true;
}
