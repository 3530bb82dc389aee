#pragma once
// Walking the maps as a player on foot would, without playing the game: the
// squares of a surface or settlement reachable from a square, and the cells
// of a tower or dungeon reachable from its arrival square. The compiler's
// checks and the reachability test share it.

#include <array>
#include <cstdint>
#include <vector>

#include "core/square.h"
#include "data/location.h"
#include "worldc/world.h"

namespace worldc {

// A location's tables as the game loads them.
struct MapTables {
    std::array<uint8_t, 4096> map{};
    std::array<uint8_t, 256> creatures{};
    LocationKind kind = LocationKind::Surface;
    bool tower = false;
};

// The tables of a location read from the sources, as the compiler writes them.
MapTables TablesOf(const Location& loc);

// What the walker may pass: force fields with the ring, locked doors with a key.
struct WalkRules {
    bool ring = false;
    bool keys = false;
};

// One flag per cell of a 64 x 64 map.
using Reach = std::vector<bool>;

// The squares a player on foot reaches from `from` on a surface (wrapping)
// or settlement map. Creatures that move are walked past; settlement people
// who stand still block their square. `from` itself is always reached.
Reach WalkOnFoot(const MapTables& tables, Square from, WalkRules rules = {});

// A ladder the player can take: the ladder bit, as the climb and descend
// commands test it, of a cell the player can stand in.
bool UsableLadder(int cell, bool up);

// Tower and dungeon cells reached from the arrival square of level 0, by
// floors, doors and ladders; index DungeonCell(level, x, y).
struct DungeonReach {
    std::vector<bool> cells = std::vector<bool>(4096, false);
    bool wayOut = false;  // a reached ladder leads to the surface
    int deepest = 0;      // the highest level number reached
};
DungeonReach WalkDungeon(const MapTables& tables);

// The ground of a cell with any creature taken away that moves: the map as
// the walker sees it. Settlement people who stand still stay.
std::array<uint8_t, 4096> WalkedGround(const MapTables& tables);

}  // namespace worldc
