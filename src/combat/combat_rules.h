#pragma once
// The numbers of a fight: what readying needs, what a blow deals, what the
// creatures' turn deals, and who appears where. Attack, readying and the
// creature turn take them from here, and so do the tests.

#include <cstdint>
#include <optional>

#include "core/tiles.h"
#include "data/creature_table.h"

// Pauses that let a hit mark be seen.
constexpr int HitPauseMs = 50;

// The attribute a weapon or armour of index c needs to be exceeded: 5c, and
// 3 more for an odd index. Agility for weapons, strength for armour.
constexpr int64_t ReadinessRequirement(int64_t c) {
    return 5 * c + ((c & 1) != 0 ? 3 : 0);
}

// The blow of the readied weapon: one byte of (strength + 8 x weapon) / 4.
constexpr int WeaponDamage(uint32_t strength, uint32_t weapon) {
    return static_cast<int>(((static_cast<uint64_t>(strength) + 8ull * weapon) / 4) & 0xFF);
}

// The cannon's blow from one draw: 32..63.
constexpr int CannonDamage(int draw) {
    return (draw % 64) | 32;
}

// Experience for a kill: 1..4 outdoors from one draw, 0..7 below ground.
constexpr int OutdoorKillExperience(int draw) {
    return draw % 4 + 1;
}
constexpr int DungeonKillExperience(int draw) {
    return draw % 8;
}
constexpr int KillGold(int draw) {
    return draw % 17 + 1;
}

// The tile index of Vezur, and the map byte that shows her.
constexpr int VezurByte = TileByte(Tile::Vezur);

// The creatures' damage of one turn from the running total D and one draw:
// 1..120, with only the bits of 0x77 that D also has.
constexpr int TurnDamageMask = 0x77;
constexpr int TurnDamage(int total, int draw) {
    return ((draw % 256) & TurnDamageMask & total) + 1;
}

// What a creature's blow adds to the running total: a quarter of its hit points.
constexpr int BlowWeight(int hitPoints) {
    return hitPoints / 4;
}

// A creature flees when its hit points are below this, and heals one point a
// turn up to the ceiling.
constexpr int FleeBelow = 15;
constexpr int HealCeiling = 16;

// The magic missile's weight in the turn's total.
constexpr int MagicMissileWeight = 40;
// What Vezur's cry takes, and what the gremlin steals.
constexpr uint32_t VezurCryDamage = 100;
constexpr uint32_t GremlinFood = 100;

// Settlement behaviour codes that move; any other code stands still.
// Chances are draws of 0..255 below these.
constexpr int ChanceRange = 256;
constexpr int SpecialEffectChance = 64;  // a dungeon creature's effect; the thief's grab
constexpr int SpellChance = 32;          // a caster casts from a distance
constexpr int SaveBelow = 64;            // an item saves when its draw is at least this
// A spell's paralysis or sleep lasts 0..15 turns, the strong magic's 0..7.
constexpr int SpellTurnsRange = 16;
constexpr int StrongMagicTurnsRange = 8;
// A blow lands on an odd draw and then a draw of 0..7 not below the armour.
constexpr int ArmourRollRange = 8;

// Tile indices of the creatures with their own deeds.
namespace Caster {
constexpr int LegsParalysis = 13;
constexpr int ArmsParalysis = 14;
constexpr int Sleep = 15;
constexpr int MagicMissile = Tile::Wizard;
}  // namespace Caster

// Dungeon creature types with special effects, and the most there are.
namespace DungeonType {
constexpr int TorchBlower = 2;
constexpr int Gremlin = 5;
constexpr int StrongMagic = 7;
constexpr int Strongest = 7;
}  // namespace DungeonType

// A creature that appears on the surface: its map byte and hit points.
struct Newcomer {
    int tileByte;
    int hitPoints;
    friend constexpr bool operator==(const Newcomer&, const Newcomer&) = default;
};

// Who appears on a surface cell holding `ground` when the spawn counter,
// after this spawn, would be c: chosen by the lowest set bit of c, on open
// land (tile 2) or water (tile 0). Nothing on any other cell, nor when the
// bit's creature lives on the other kind.
constexpr std::optional<Newcomer> SurfaceNewcomer(int c, int ground) {
    struct Row {
        Newcomer land;
        Newcomer water;  // tile byte 0: none
    };
    constexpr Newcomer none{0, 0};
    constexpr Row byLowestBit[8] = {
        {{TileByte(Tile::FirstCreature + 1), 16}, none},
        {{TileByte(Tile::Thief), 32}, none},
        {{TileByte(Caster::LegsParalysis), 64}, none},
        {none, {TileByte(Tile::SeaCreature), 64}},
        {{TileByte(Tile::Fighter), 96}, none},
        {none, {TileByte(Tile::Frigate), 160}},
        {{TileByte(Caster::ArmsParalysis), 192}, none},
        {{TileByte(Caster::MagicMissile), 224}, none},
    };
    constexpr Row counterZero = {{TileByte(Caster::Sleep), 255}, none};
    c &= 0xFF;
    Row row = counterZero;
    for (int bit = 0; bit < 8; ++bit)
        if ((c & (1 << bit)) != 0) {
            row = byLowestBit[bit];
            break;
        }
    Newcomer chosen = none;
    if (TileOfByte(ground) == Tile::OpenLand) chosen = row.land;
    if (TileOfByte(ground) == Tile::Water) chosen = row.water;
    if (chosen.tileByte == 0) return std::nullopt;
    return chosen;
}

// Dungeon spawning: level L holds slots 2L and 2L + 1; a draw k of 0..7
// makes type k + 1, which needs L >= 2k, and 7 makes nothing.
constexpr int DungeonLevelOfSlot(int slot) {
    return slot / 2;
}
constexpr bool DungeonDrawMakesCreature(int k, int level) {
    return k != DungeonType::Strongest && 2 * k <= level;
}
constexpr int DungeonSpawnHitPoints(int level) {
    return (level | 2) * 8;
}
