#pragma once
// The places a player enters from the surface: which tile leads where, and
// the square the player arrives on.

#include "core/square.h"
#include "core/tiles.h"
#include "data/location.h"

struct PlaceEntrance {
    int tile;
    const char* message;
    char kind;  // the new second character of the LocationCode
    Square arrival;
    bool dungeon;  // a tower or dungeon: level 0, facing east
};

constexpr Square SettlementArrival{31, 62};
constexpr Square DungeonArrival{5, 5};

inline constexpr PlaceEntrance PlaceEntrances[] = {
    {Tile::Village, "ENTER-VILLAGE", '1', SettlementArrival, false},
    {Tile::Town, "ENTER-TOWN", '2', SettlementArrival, false},
    {Tile::Castle, "ENTER-CASTLE", '3', SettlementArrival, false},
    {Tile::Tower, "ENTER-TOWER", TowerKind, DungeonArrival, true},
    {Tile::Dungeon, "ENTER-DUNGEON", DungeonKind, DungeonArrival, true},
};

// The place a surface tile leads into, or nullptr.
constexpr const PlaceEntrance* EntranceOf(int tile) {
    for (const PlaceEntrance& place : PlaceEntrances)
        if (place.tile == tile) return &place;
    return nullptr;
}
