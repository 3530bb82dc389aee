// The creatures' turn: they step, appear, cast, steal and strike, and the era
// gate moves. Every draw of the generator is taken in the order of the rules
// below and only when the rule reaches it, so a seed replays a fight exactly.
// Slot columns come from files and may hold any byte: cells are always
// reached through SurfaceCell and DungeonCell, which keep inside the map.

#include <cstdlib>

#include "combat/combat_rules.h"
#include "core/game_view.h"
#include "data/era_gate.h"
#include "data/location.h"
#include "data/terrain.h"

namespace {

// A surface spawn is tried when both draws of 0..255 fall on the map's
// columns and on twice its rows: one turn in eight.
constexpr int SpawnDrawRange = 256;
constexpr int SpawnRowRange = 2 * MapSide;

// How far creatures cast, and how far Vezur's cry carries.
constexpr int SpellReach = 2;
constexpr int CryReach = 3;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

bool CTellur2View::WithinReach(int x, int y, int range) const {
    const int dx = std::abs(static_cast<int>(player.x) - x);
    const int dy = std::abs(static_cast<int>(player.y) - y);
    switch (KindOf(player.location)) {
    case LocationKind::Surface:
        return SurfaceSteps(dx, dy) <= range;
    case LocationKind::Dungeon:
        return dx <= range && dy <= range && (dx == 0 || dy == 0);
    default:
        return dx <= range && dy <= range;
    }
}

bool CTellur2View::CreatureCanEnter(int x, int y, int tile) const {
    if (timeStopTurns != 0) return false;
    const LocationKind kind = KindOf(player.location);
    const auto playerThere = [&](int cx, int cy) {
        return static_cast<uint32_t>(cx) == player.x && static_cast<uint32_t>(cy) == player.y;
    };
    if (kind == LocationKind::Dungeon) {
        if (x < 0 || x >= Cell::Side || y < 0 || y >= Cell::Side || playerThere(x, y)) return false;
        return DungeonCellOpenToCreatures(mapGrid[DungeonCell(dungeonLevel, x, y)]);
    }
    x &= MapSide - 1;
    y &= MapSide - 1;
    if (playerThere(x, y)) return false;
    return CreatureGroundAllows(TileOfByte(tile), mapGrid[SurfaceCell(x, y)]);
}

Square CTellur2View::StepTowardsPlayer(int tile, int hitPoints, int x, int y) const {
    const LocationKind kind = KindOf(player.location);
    const bool surface = kind == LocationKind::Surface;
    int dx = static_cast<int>(player.x) - x;
    int dy = static_cast<int>(player.y) - y;
    const bool fleeing = hitPoints < FleeBelow;
    if (fleeing) {
        dx = -dx;
        dy = -dy;
    }
    // A chaser next to the player stays; below ground a diagonal neighbour
    // keeps stepping, since blows there go along a row or a column only.
    if (!fleeing && std::abs(dx) <= 1 && std::abs(dy) <= 1 &&
        !(kind == LocationKind::Dungeon && dx != 0 && dy != 0))
        return {x, y};
    // Round the world when that is the shorter way: the surface is a globe.
    if (surface && std::abs(dx) >= MapSide / 2) dx = -dx;
    if (surface && std::abs(dy) >= MapSide / 2) dy = -dy;
    int nx = x + Sign(dx);
    int ny = y + Sign(dy);
    // On every 64 x 64 map a step wraps: (x + 1) or (x - 1) mod 64, and so for y.
    if (kind != LocationKind::Dungeon) {
        nx &= MapSide - 1;
        ny &= MapSide - 1;
    }
    if (CreatureCanEnter(nx, ny, tile)) return {nx, ny};
    if (CreatureCanEnter(x, ny, tile)) return {x, ny};
    if (CreatureCanEnter(nx, y, tile)) return {nx, y};
    return {x, y};
}

void CTellur2View::MoveCreatures() {
    const LocationKind kind = KindOf(player.location);
    const bool surface = kind == LocationKind::Surface;
    for (int slot = CreatureSlots - 1; slot >= 0; --slot) {
        const int tile = CreatureAt(creatureTable, slot, CreatureColumn::Tile);
        if (tile == 0) continue;
        uint8_t& cx = CreatureAt(creatureTable, slot, CreatureColumn::X);
        uint8_t& cy = CreatureAt(creatureTable, slot, CreatureColumn::Y);
        uint8_t& hp = CreatureAt(creatureTable, slot, CreatureColumn::HitPoints);
        const int behaviour = CreatureAt(creatureTable, slot, CreatureColumn::Behaviour);

        if (kind == LocationKind::Dungeon) {
            if (behaviour != dungeonLevel) continue;  // the level column
            const Square to = StepTowardsPlayer(tile, hp, cx, cy);
            if (hp < HealCeiling) ++hp;
            uint8_t& from = mapGrid[DungeonCell(dungeonLevel, cx, cy)];
            from = static_cast<uint8_t>(from & Cell::FeatureMask);
            cx = static_cast<uint8_t>(to.x);
            cy = static_cast<uint8_t>(to.y);
            uint8_t& into = mapGrid[DungeonCell(dungeonLevel, cx, cy)];
            into = static_cast<uint8_t>((into & Cell::FeatureMask) | (tile & Cell::CreatureMask));
            continue;
        }

        const bool moves = surface || behaviour == Behaviour::Hostile ||
                           behaviour == Behaviour::Follows || behaviour == Behaviour::Wanders;
        Square to{cx, cy};
        if (surface || behaviour == Behaviour::Hostile || behaviour == Behaviour::Follows) {
            to = StepTowardsPlayer(tile, hp, cx, cy);
        } else if (behaviour == Behaviour::Wanders) {
            const int a = random.Below(3) - 1;
            const int b = random.Below(3) - 1;
            const Square step{(cx + a) & (MapSide - 1), (cy + b) & (MapSide - 1)};
            if (random.Next() % 2 != 0 && CreatureCanEnter(step.x, step.y, tile)) to = step;
        }
        if (hp < HealCeiling) ++hp;
        if (!moves) continue;
        uint8_t& ground = CreatureAt(creatureTable, slot, CreatureColumn::Ground);
        mapGrid[SurfaceCell(cx, cy)] = ground;
        ground = mapGrid[SurfaceCell(to.x, to.y)];
        mapGrid[SurfaceCell(to.x, to.y)] = static_cast<uint8_t>(tile);
        cx = static_cast<uint8_t>(to.x);
        cy = static_cast<uint8_t>(to.y);
    }
}

void CTellur2View::SpawnSurfaceCreature() {
    int slot = CreatureSlots - 1;
    while (slot >= 0 && CreatureAt(creatureTable, slot, CreatureColumn::Tile) != 0) --slot;
    if (slot < 0) return;
    const int x = random.Below(SpawnDrawRange);
    const int y = random.Below(SpawnDrawRange);
    if (x >= MapSide || y >= SpawnRowRange) return;
    const Square at{x, y % MapSide};
    // Nobody appears under the player, as nobody steps there; the counter
    // then waits, as for any unsuitable cell.
    if (static_cast<uint32_t>(at.x) == player.x && static_cast<uint32_t>(at.y) == player.y) return;
    const int counter = (player.spawnCounter + 1) & 0xFF;
    uint8_t& cell = mapGrid[SurfaceCell(at.x, at.y)];
    const auto newcomer = SurfaceNewcomer(counter, cell);
    if (!newcomer) return;
    CreatureAt(creatureTable, slot, CreatureColumn::X) = static_cast<uint8_t>(at.x);
    CreatureAt(creatureTable, slot, CreatureColumn::Y) = static_cast<uint8_t>(at.y);
    CreatureAt(creatureTable, slot, CreatureColumn::Ground) = cell;
    CreatureAt(creatureTable, slot, CreatureColumn::Tile) =
        static_cast<uint8_t>(newcomer->tileByte);
    CreatureAt(creatureTable, slot, CreatureColumn::HitPoints) =
        static_cast<uint8_t>(newcomer->hitPoints);
    CreatureAt(creatureTable, slot, CreatureColumn::Behaviour) = 0;
    cell = static_cast<uint8_t>(newcomer->tileByte);
    player.spawnCounter = static_cast<uint8_t>(counter);
}

void CTellur2View::SpawnDungeonCreatures() {
    constexpr int OddSquares = Cell::Side / 2;  // 1, 3, ..., 15
    for (int slot = CreatureSlots - 1; slot >= 0; --slot) {
        if (CreatureAt(creatureTable, slot, CreatureColumn::Tile) != 0) continue;
        const int x = 2 * random.Below(OddSquares) + 1;
        const int y = 2 * random.Below(OddSquares) + 1;
        const int level = DungeonLevelOfSlot(slot);
        const int k = random.Below(DungeonType::Strongest + 1);
        if (!DungeonDrawMakesCreature(k, level)) continue;
        uint8_t& cell = mapGrid[DungeonCell(level, x, y)];
        if (cell != 0) continue;
        if (level == dungeonLevel && static_cast<uint32_t>(x) == player.x &&
            static_cast<uint32_t>(y) == player.y)
            continue;
        CreatureAt(creatureTable, slot, CreatureColumn::X) = static_cast<uint8_t>(x);
        CreatureAt(creatureTable, slot, CreatureColumn::Y) = static_cast<uint8_t>(y);
        CreatureAt(creatureTable, slot, CreatureColumn::Level) = static_cast<uint8_t>(level);
        CreatureAt(creatureTable, slot, CreatureColumn::Tile) = static_cast<uint8_t>(k + 1);
        CreatureAt(creatureTable, slot, CreatureColumn::HitPoints) =
            static_cast<uint8_t>(DungeonSpawnHitPoints(level));
        cell = static_cast<uint8_t>(k + 1);
    }
}

void CTellur2View::CreaturesAct() {
    const LocationKind kind = KindOf(player.location);
    const bool surface = kind == LocationKind::Surface;
    const bool dungeon = kind == LocationKind::Dungeon;
    // The running total can double once per blow; 64 bits hold any table.
    int64_t total = 0;

    for (int slot = CreatureSlots - 1; slot >= 0; --slot) {
        const int tile = CreatureAt(creatureTable, slot, CreatureColumn::Tile);
        if (tile == 0) continue;
        const int x = CreatureAt(creatureTable, slot, CreatureColumn::X);
        const int y = CreatureAt(creatureTable, slot, CreatureColumn::Y);
        const int hp = CreatureAt(creatureTable, slot, CreatureColumn::HitPoints);
        const int b = CreatureAt(creatureTable, slot, CreatureColumn::Behaviour);
        const int t = dungeon ? tile : TileOfByte(tile);

        if (dungeon) {
            if (!WithinReach(x, y, 1) || b != dungeonLevel) continue;
            if (random.Below(ChanceRange) < SpecialEffectChance) {
                if (t == DungeonType::TorchBlower && torchTurns != 0) {
                    PrintMessage("YOUR TORCH IS BLOWN OUT!", false);
                    torchTurns = 0;
                } else if (t == DungeonType::Gremlin) {
                    PrintMessage("A GREMLIN STOLE SOME FOOD!", false);
                    if (player.food <= GremlinFood)
                        PlayerDies();
                    else
                        player.food -= GremlinFood;
                } else if (t == DungeonType::StrongMagic) {
                    PrintMessage("YOU FEEL A STRONG MAGIC!", false);
                    sleepTurns = random.Below(StrongMagicTurnsRange);
                }
            }
        } else if (WithinReach(x, y, SpellReach) && (surface || b == Behaviour::Hostile)) {
            const int r1 = random.Below(ChanceRange);
            const int r2 = random.Below(ChanceRange);
            if (r2 < SpellChance) {
                // A caster's spell, and the item that may save from it.
                const auto cast = [&](const char* message, int item, const char* saved,
                                      int& turns) {
                    PrintMessage(message, false);
                    FlashScreen();
                    if (player.items[static_cast<size_t>(item)] > 0 && r1 >= SaveBelow)
                        PrintMessage(saved, false);
                    else
                        turns = random.Below(SpellTurnsRange);
                };
                switch (t) {
                case Caster::LegsParalysis:
                    cast("LEGS PARALIZED!", Item::Boots, "SAVED BY MAGICAL BOOTS!",
                         legsParalysisTurns);
                    break;
                case Caster::ArmsParalysis:
                    cast("ARMS PARALIZED!", Item::Cloak, "SAVED BY MAGICAL CLOAK",
                         armsParalysisTurns);
                    break;
                case Caster::Sleep:
                    cast("SLEEP SPELL!", Item::GreenIdol, "SAVED BY IDOL!", sleepTurns);
                    break;
                case Caster::MagicMissile:
                    PrintMessage("MAGIC MISSILE!", false);
                    FlashScreen();
                    total += MagicMissileWeight;
                    break;
                default:
                    break;
                }
            }
        } else if (t == Tile::Vezur && WithinReach(x, y, CryReach)) {
            PrintMessage("VEZUR CRIES: DIE FOOL!", false);
            RedrawMapView();
            MarkSquare(MapViewPlayerColumn, MapViewPlayerRow);
            Present();
            WoundPlayer(VezurCryDamage);
        }

        // Blows from next to the player; below ground b is already the level.
        if (!WithinReach(x, y, 1) || !(surface || dungeon || b == Behaviour::Hostile)) continue;
        if (!dungeon && t == Tile::Thief && random.Below(ChanceRange) < SpecialEffectChance) {
            const int k = random.Below(static_cast<int>(player.items.size()));
            // Item 0, the ring, is never taken.
            if (k != Item::Ring && player.items[static_cast<size_t>(k)] > 0) {
                --player.items[static_cast<size_t>(k)];
                PrintMessage("A THIEF STOLE SOMETHING!", false);
            }
        }
        // The second draw is made only when the first is odd.
        if (random.Next() % 2 != 0 &&
            random.Below(ArmourRollRange) >= static_cast<int64_t>(player.armour)) {
            total += BlowWeight(hp);
            // Tile 3 under the player doubles the blows so far; a tower or
            // dungeon cell has no tile 3, so below ground nothing doubles.
            if (!dungeon &&
                TileOfByte(
                    mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))]) ==
                    Tile::DoubleBlows)
                total *= 2;
        }
    }

    int damage = 0;
    if (total > 0) damage = TurnDamage(static_cast<int>(total & TurnDamageMask), random.Next());
    if (!WoundPlayer(static_cast<uint32_t>(damage))) return;
    if (damage == 0) return;
    if (dungeon) {
        FlashScreen();
    } else {
        if (!PictureUnseen()) {
            RedrawMapView();
            MarkSquare(MapViewPlayerColumn, MapViewPlayerRow);
            Present();
        }
        host.Pause(HitPauseMs);
    }
}

void CTellur2View::MoveEraGate() {
    if (KindOf(player.location) != LocationKind::Surface || planet != 0) return;
    const int era = player.location[0] - '0';
    if (era < 0 || era >= EraCount) return;
    // A countdown of 0 from a file means the gate is due, not 2^32 turns away.
    if (player.gateCountdown != 0) --player.gateCountdown;
    if (player.gateCountdown != 0) return;
    player.gateCountdown = EraGateTurns;
    const Square old = EraGatePositions[era][EraGateSlot(player.gatePhase)];
    uint8_t& oldCell = mapGrid[SurfaceCell(old.x, old.y)];
    if (TileOfByte(oldCell) == Tile::EraGate) oldCell = static_cast<uint8_t>(player.gateCovered);
    player.gatePhase = (player.gatePhase + 2) % EraGatePhases;
    const Square next = EraGatePositions[era][EraGateSlot(player.gatePhase)];
    if (static_cast<uint32_t>(next.x) == player.x && static_cast<uint32_t>(next.y) == player.y)
        return;  // the gate stays away until its next move
    uint8_t& nextCell = mapGrid[SurfaceCell(next.x, next.y)];
    player.gateCovered = nextCell;
    nextCell = static_cast<uint8_t>(TileByte(Tile::EraGate));
}
