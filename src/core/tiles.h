#pragma once
// The 64 tiles by the role the game gives them. Surface and settlement maps
// store a tile as its number times 4 (TileByte). Render, commands, combat and
// town all name tiles from here.

namespace Tile {
constexpr int Count = 64;

constexpr int Water = 0;        // frigate and sea creatures
constexpr int Hurting = 1;      // passable, costs hit points a step
constexpr int OpenLand = 2;     // also what is left where a thing is taken away
constexpr int DoubleBlows = 3;  // passable; creatures' blows count double on it
constexpr int Closed = 4;
constexpr int Village = 5;
constexpr int Town = 6;
constexpr int Tower = 7;
constexpr int Castle = 8;
constexpr int Dungeon = 9;
constexpr int EraSign = 10;
constexpr int SeaCreature = 11;
constexpr int FirstCreature = 11;  // 11..15: the wandering creatures
constexpr int LastCreature = 15;
constexpr int Vezur = 16;
constexpr int Horse = 17;
constexpr int Frigate = 18;
constexpr int Plane = 19;
constexpr int Rocket = 20;
constexpr int ArmourCache = 21;
constexpr int WeaponCache = 22;
constexpr int ForceField = 23;
constexpr int Guard = 24;
constexpr int Jester = 25;
constexpr int Merchant = 26;
constexpr int Ruler = 27;
constexpr int Ground = 28;  // 28 and 29: passable ground
constexpr int Rubble = 29;
constexpr int FirstCounter = 31;  // 31 and above serve as shop counters
constexpr int LockedDoor = 40;
constexpr int EraGate = 48;
constexpr int Fighter = 60;  // 60..63: fighter, cleric, wizard, thief
constexpr int Cleric = 61;
constexpr int Wizard = 62;
constexpr int Thief = 63;
}  // namespace Tile

// The byte a surface or settlement map stores for a tile, and back.
constexpr int TileByte(int tile) {
    return tile * 4;
}
constexpr int TileOfByte(int byte) {
    return byte / 4;
}
