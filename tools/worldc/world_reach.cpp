// The walker: breadth-first over the squares a player on foot can enter.

#include "worldc/world_reach.h"

#include <deque>

#include "commands/places.h"
#include "core/directions.h"
#include "data/creature_table.h"
#include "data/dungeon_cell.h"
#include "data/terrain.h"

namespace worldc {

namespace {

// A force field opens only with the ring, and a locked door only with keys; any other tile opens
// if it is open on foot.
bool Passable(int byte, WalkRules rules) {
    const int tile = TileOfByte(byte);
    if (tile == Tile::ForceField) return rules.ring;
    if (tile == Tile::LockedDoor) return rules.keys;
    return TileOpenOnFoot(tile);
}

}  // namespace

// Copies the location's map and creature bytes, with the kind and tower flag taken from its code.
// Every walk in this file reads this bundle.
MapTables TablesOf(const Location& loc) {
    MapTables t;
    t.map = loc.MapBytes();
    t.creatures = loc.CreatureBytes();
    t.kind = KindOf(loc.LocationCode());
    t.tower = IsTower(loc.LocationCode());
    return t;
}

// On surfaces and settlements, each creature slot with a nonzero tile writes its Ground byte over
// its square, so walks see the ground beneath the creature. In a settlement, a creature that
// stands still keeps its drawn square instead. Maps of any other kind are returned unchanged.
std::array<uint8_t, 4096> WalkedGround(const MapTables& tables) {
    std::array<uint8_t, 4096> ground = tables.map;
    if (tables.kind != LocationKind::Surface && tables.kind != LocationKind::Settlement)
        return ground;
    for (int slot = 0; slot < CreatureSlots; ++slot) {
        if (CreatureAt(tables.creatures, slot, CreatureColumn::Tile) == 0) continue;
        const int behaviour = CreatureAt(tables.creatures, slot, CreatureColumn::Behaviour);
        if (tables.kind == LocationKind::Settlement && StandsStill(behaviour)) continue;
        const int x = CreatureAt(tables.creatures, slot, CreatureColumn::X);
        const int y = CreatureAt(tables.creatures, slot, CreatureColumn::Y);
        ground[SurfaceCell(x, y)] = CreatureAt(tables.creatures, slot, CreatureColumn::Ground);
    }
    return ground;
}

// Searches breadth-first from `from` over the squares Passable accepts. A surface wraps at its
// edges, while a settlement walk stays inside SettlementCell.
Reach WalkOnFoot(const MapTables& tables, Square from, WalkRules rules) {
    const auto ground = WalkedGround(tables);
    const bool wraps = tables.kind == LocationKind::Surface;
    Reach reached(ground.size(), false);
    std::deque<Square> queue;
    auto visit = [&](int x, int y) {
        if (!wraps && !SettlementCell(x, y)) return;
        const size_t at = SurfaceCell(x, y);
        if (reached[at]) return;
        reached[at] = true;
        // The mask folds a wrapped coordinate back into 0..MapSide-1, which relies on MapSide
        // being a power of two.
        queue.push_back({x & (MapSide - 1), y & (MapSide - 1)});
    };
    // The start square counts as reached whatever its tile.
    visit(from.x, from.y);
    while (!queue.empty()) {
        const Square s = queue.front();
        queue.pop_front();
        for (const Direction& d : ArrowDirections) {
            const int x = s.x + d.dx, y = s.y + d.dy;
            if (!wraps && !SettlementCell(x, y)) continue;
            if (Passable(ground[SurfaceCell(x, y)], rules)) visit(x, y);
        }
    }
    return reached;
}

bool UsableLadder(int cell, bool up) {
    // Only the feature bits are tested, and a ladder counts only on an open cell.
    const int feature = cell & Cell::FeatureMask;
    return DungeonCellOpen(feature) && (up ? HasLadderUp(feature) : HasLadderDown(feature));
}

// Searches breadth-first from level 0's arrival square. Each square steps four ways on its own
// level and through ladders to the level LadderLeadsTo gives, at the same x and y. A ladder with a
// negative target sets wayOut instead. Squares are bounded with no wrapping, and deepest records
// the highest level number reached.
DungeonReach WalkDungeon(const MapTables& tables) {
    DungeonReach out;
    struct Place {
        int level, x, y;
    };
    std::deque<Place> queue;
    auto feature = [&](const Place& p) {
        return tables.map[DungeonCell(p.level, p.x, p.y)] & Cell::FeatureMask;
    };
    auto visit = [&](const Place& p) {
        if (p.x < 0 || p.y < 0 || p.x >= Cell::Side || p.y >= Cell::Side) return;
        if (p.level < 0 || p.level >= Cell::Levels || !DungeonCellOpen(feature(p))) return;
        const size_t at = DungeonCell(p.level, p.x, p.y);
        if (out.cells[at]) return;
        out.cells[at] = true;
        if (p.level > out.deepest) out.deepest = p.level;
        queue.push_back(p);
    };
    visit({0, DungeonArrival.x, DungeonArrival.y});
    while (!queue.empty()) {
        const Place p = queue.front();
        queue.pop_front();
        for (int facing = 0; facing < 4; ++facing) {
            const Step s = FacingStep(facing);
            visit({p.level, p.x + s.dx, p.y + s.dy});
        }
        for (const bool up : {true, false}) {
            if (!UsableLadder(feature(p), up)) continue;
            const int to = LadderLeadsTo(tables.tower, p.level, up);
            if (to < 0)
                out.wayOut = true;
            else
                visit({to, p.x, p.y});
        }
    }
    return out;
}

}  // namespace worldc
