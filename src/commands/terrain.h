#pragma once
// Which tiles of surface and settlement maps a player can walk onto.

namespace Tile {
constexpr int Water = 0;
constexpr int Hurting = 1;
constexpr int OpenLand = 2;
constexpr int DoubleBlows = 3;
constexpr int Village = 5;
constexpr int Town = 6;
constexpr int Tower = 7;
constexpr int Castle = 8;
constexpr int Dungeon = 9;
constexpr int EraSign = 10;
constexpr int Vezur = 16;
constexpr int Horse = 17;
constexpr int Frigate = 18;
constexpr int Plane = 19;
constexpr int Rocket = 20;
constexpr int ArmourCache = 21;
constexpr int WeaponCache = 22;
constexpr int ForceField = 23;
constexpr int LockedDoor = 40;
constexpr int EraGate = 48;
}  // namespace Tile

// On foot or on horseback.
inline bool TileOpenOnFoot(int tile) {
    switch (tile) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 28:
    case 29:
    case 48:
        return true;
    default:
        return false;
    }
}

// The bytes of a dungeon cell a player can step into: floor, ladders, chest, doors.
inline bool DungeonCellOpen(int cell) {
    switch (cell) {
    case 0:
    case 16:
    case 32:
    case 48:
    case 64:
    case 192:
    case 224:
        return true;
    default:
        return false;
    }
}

// Whether a creature of tile `mover` may stand on a cell holding `cell` on a
// surface or settlement map (the square itself, regardless of who is there).
inline bool CreatureGroundAllows(int mover, int cell) {
    const bool land = (mover >= 12 && mover <= 15) || (mover >= 24 && mover <= 27) ||
                      (mover >= 60 && mover <= 63);
    if (land) {
        if (mover >= 24 && cell == Tile::ForceField * 4) return false;
        const int t = cell / 4;
        return t == 2 || t == 3 || t == 10 || t == 23 || t == 28 || t == 29;
    }
    if (mover == 11 || mover == 18) return cell == 0;
    return false;
}
