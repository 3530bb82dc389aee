#pragma once
// Which tiles of surface and settlement maps a player or a creature can
// stand on, and which cells of tower and dungeon levels a player can enter.

#include "core/tiles.h"
#include "data/dungeon_cell.h"

// On foot or on horseback.
inline bool TileOpenOnFoot(int tile) {
    switch (tile) {
    case Tile::Hurting:
    case Tile::OpenLand:
    case Tile::DoubleBlows:
    case Tile::Village:
    case Tile::Town:
    case Tile::Tower:
    case Tile::Castle:
    case Tile::Dungeon:
    case Tile::EraSign:
    case Tile::Horse:
    case Tile::Frigate:
    case Tile::Plane:
    case Tile::Rocket:
    case Tile::ArmourCache:
    case Tile::WeaponCache:
    case Tile::ForceField:
    case Tile::Ground:
    case Tile::Rubble:
    case Tile::EraGate:
        return true;
    default:
        return false;
    }
}

// The bytes of a dungeon cell a player can step into: floor, ladders, chest, doors.
inline bool DungeonCellOpen(int cell) {
    switch (cell) {
    case Cell::Floor:
    case Cell::LadderUp:
    case Cell::LadderDown:
    case Cell::LadderUp | Cell::LadderDown:
    case Cell::Chest:
    case Cell::Door:
    case Cell::InnerDoor:
        return true;
    default:
        return false;
    }
}

// The bytes of a dungeon cell a creature can step into: the player's, but for
// the inner door.
inline bool DungeonCellOpenToCreatures(int cell) {
    return DungeonCellOpen(cell) && cell != Cell::InnerDoor;
}

// The creatures that walk on land, and those that swim; any other tile
// (Vezur among them) never moves.
inline bool IsLandMover(int mover) {
    return (mover >= Tile::FirstCreature + 1 && mover <= Tile::LastCreature) ||
           (mover >= Tile::Guard && mover <= Tile::Ruler) ||
           (mover >= Tile::Fighter && mover <= Tile::Thief);
}
inline bool IsWaterMover(int mover) {
    return mover == Tile::SeaCreature || mover == Tile::Frigate;
}

// Whether a creature of tile `mover` may stand on a cell holding `cell` on a
// surface or settlement map (the square itself, regardless of who is there).
inline bool CreatureGroundAllows(int mover, int cell) {
    if (IsLandMover(mover)) {
        if (mover >= Tile::Guard && cell == TileByte(Tile::ForceField)) return false;
        switch (TileOfByte(cell)) {
        case Tile::OpenLand:
        case Tile::DoubleBlows:
        case Tile::EraSign:
        case Tile::ForceField:
        case Tile::Ground:
        case Tile::Rubble:
            return true;
        default:
            return false;
        }
    }
    if (IsWaterMover(mover)) return cell == TileByte(Tile::Water);
    return false;
}
