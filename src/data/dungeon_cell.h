#pragma once
// The bytes of a tower or dungeon level: the feature code in bits 7-4, the
// type of the creature standing there in bits 3-0.

namespace Cell {
constexpr int Floor = 0;
constexpr int LadderUp = 16;
constexpr int LadderDown = 32;
constexpr int Chest = 64;
constexpr int Solid = 128;      // bit 7: a wall, or a door
constexpr int Door = 192;       // 0xC0
constexpr int InnerDoor = 224;  // 0xE0: drawn as a door only in the player's own cell
constexpr int FeatureMask = 0xF0;
constexpr int CreatureMask = 0x0F;
constexpr int Levels = 16;
constexpr int LastLevel = Levels - 1;  // furthest from the surface
constexpr int Side = 16;
}  // namespace Cell

// The ladder tests of the climb and descend commands: the bits alone.
constexpr bool HasLadderUp(int cell) {
    return (cell & Cell::LadderUp) != 0;
}
constexpr bool HasLadderDown(int cell) {
    return (cell & Cell::LadderDown) != 0;
}

// Where a ladder leads from `level`: the next level, or -1 for the surface.
// Level 0 lies next to the surface; a dungeon's levels grow going down and a
// tower's going up. The result may be 16, which a map must not lead to.
constexpr int LadderLeadsTo(bool tower, int level, bool up) {
    return up == tower ? level + 1 : level - 1;
}
