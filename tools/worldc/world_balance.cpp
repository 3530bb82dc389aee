// The balance figures of a world and the design rules that hold them.

#include "worldc/world_balance.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <queue>

#include "commands/places.h"
#include "core/directions.h"
#include "core/tiles.h"
#include "data/creature_table.h"
#include "data/location.h"
#include "data/player_record.h"
#include "data/terrain.h"

namespace worldc {

namespace {

// Number of cells over every level of a tower or dungeon. Cell numbers run from 0 below this
// count, in the layout that SquareOf decodes.
constexpr int Cells = Cell::Levels * Cell::Side * Cell::Side;
// Marks a cell with no route in a distance table. Every real draw count is smaller.
constexpr int NoRoute = std::numeric_limits<int>::max();

// Formats v with the given decimals. For example, Fixed(0.5) gives "0.50" and Fixed(12.4, 0) gives
// "12".
std::string Fixed(double v, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string SquareAt(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The share of all MapSide * MapSide squares, with one decimal. On a 64 x 64 map, 3686 squares
// give 3686 / 4096 = 89.990..., printed as "90.0%".
std::string Percent(int same) {
    return Fixed(100.0 * same / (MapSide * MapSide), 1) + "%";
}

// The earth's location of a LocationCode ("25" -> "x25").
std::string EarthFile(const std::string& code) {
    // Forms the earth's file name for a location code. An empty string comes back when no name is
    // formed.
    return LocationFileName("", 0, code).value_or("");
}

// The era is the first digit of the code, and only for earth locations ('x') whose digit is 0..4.
// For example, "x25" gives era 2. Any other location gives -1 and stays out of the per-era rule.
int EraOf(const Location& loc) {
    const std::string code = loc.LocationCode();
    return loc.code[0] == 'x' && code[0] >= '0' && code[0] <= '4' ? code[0] - '0' : -1;
}

// Inverse of the cell numbering: level = cell / Side², x = cell % Side, y = (cell / Side) % Side.
// With a side of 16, cell 300 is level 1, x 12, y 2.
DungeonSquare SquareOf(int cell) {
    return {cell / (Cell::Side * Cell::Side), cell % Cell::Side, (cell / Cell::Side) % Cell::Side};
}

// The moves of a tower or dungeon as a graph: from each open cell a step to
// each open neighbour, weighted by the trap draws of the cell stepped onto,
// and a free move by each usable ladder to an open cell. `exits` marks the
// cells whose ladder leads out to the surface.
struct Moves {
    // draws is what entering `to` costs. A ladder edge costs 0.
    struct Edge {
        int to, draws;
    };
    // Indexed by cell number. A closed cell keeps an empty list.
    std::vector<std::vector<Edge>> from = std::vector<std::vector<Edge>>(Cells);
    std::vector<bool> exits = std::vector<bool>(Cells, false);
};

Moves MovesOf(const MapTables& t) {
    Moves m;
    // Openness is judged on the feature bits of the cell byte alone.
    auto open = [&](int level, int x, int y) {
        return DungeonCellOpen(t.map[DungeonCell(level, x, y)] & Cell::FeatureMask);
    };
    for (int cell = 0; cell < Cells; ++cell) {
        const DungeonSquare s = SquareOf(cell);
        // A closed cell gets no edges. No step enters it either, because each neighbour is tested
        // with open too.
        if (!open(s.level, s.x, s.y)) continue;
        for (int facing = 0; facing < 4; ++facing) {
            const Step d = FacingStep(facing);
            const int x = s.x + d.dx, y = s.y + d.dy;
            // A step off the side of a level is dropped; the grid of a level does not wrap.
            if (x < 0 || y < 0 || x >= Cell::Side || y >= Cell::Side || !open(s.level, x, y))
                continue;
            // The weight is that of the level being walked. A step stays on its level, so this is
            // also the level of the square entered.
            m.from[static_cast<size_t>(cell)].push_back(
                {static_cast<int>(DungeonCell(s.level, x, y)), TrapWeight(s.level)});
        }
        // Both directions are tried, so one cell can carry an up edge and a down edge.
        for (const bool up : {true, false}) {
            if (!UsableLadder(t.map[static_cast<size_t>(cell)], up)) continue;
            const int to = LadderLeadsTo(t.tower, s.level, up);
            // A negative destination means the ladder leads out to the surface. The cell becomes
            // an exit rather than gaining an edge. A destination past the last level, or a closed
            // cell there, adds nothing.
            if (to < 0)
                m.exits[static_cast<size_t>(cell)] = true;
            else if (to < Cell::Levels && open(to, s.x, s.y))
                m.from[static_cast<size_t>(cell)].push_back(
                    {static_cast<int>(DungeonCell(to, s.x, s.y)), 0});
        }
    }
    return m;
}

// Least trap draws from the cells of `sources` over the edges of `adjacent`.
std::vector<int> Dijkstra(const std::vector<std::vector<Moves::Edge>>& adjacent,
                          const std::vector<int>& sources) {
    std::vector<int> dist(Cells, NoRoute);
    using Entry = std::pair<int, int>;  // draws, cell
    // std::greater turns the heap into a min-heap on draws; ties go to the lower cell number.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (int s : sources) {
        dist[static_cast<size_t>(s)] = 0;
        queue.push({0, s});
    }
    while (!queue.empty()) {
        const auto [d, cell] = queue.top();
        queue.pop();
        // A cell is pushed again each time its distance drops. Only the entry that matches its
        // current distance is expanded; the older ones are skipped.
        if (d != dist[static_cast<size_t>(cell)]) continue;
        for (const Moves::Edge& e : adjacent[static_cast<size_t>(cell)]) {
            const int next = d + e.draws;
            if (next < dist[static_cast<size_t>(e.to)]) {
                dist[static_cast<size_t>(e.to)] = next;
                queue.push({next, e.to});
            }
        }
    }
    // Cells never reached keep NoRoute.
    return dist;
}

}  // namespace

// Uses the game's own trap rule, so the figures follow the game.
int TrapWeight(int level) {
    return TrapSpringingDraws(level);
}

// One Dijkstra runs forwards from the arrival and one runs backwards from every exit. For each
// chest on the last level the two distances are added, and the smallest sum is kept.
ChestRoute SafestChestRoute(const MapTables& t) {
    ChestRoute best;
    const Moves moves = MovesOf(t);
    const int arrival = static_cast<int>(DungeonCell(0, DungeonArrival.x, DungeonArrival.y));
    // A closed arrival square leaves the default route, with found false.
    if (!DungeonCellOpen(t.map[static_cast<size_t>(arrival)] & Cell::FeatureMask)) return best;
    const std::vector<int> there = Dijkstra(moves.from, {arrival});
    // The way back runs the edges backwards, from every ladder out; a step
    // still costs the draws of the square it enters.
    std::vector<std::vector<Moves::Edge>> into(Cells);
    std::vector<int> exits;
    for (int cell = 0; cell < Cells; ++cell) {
        for (const Moves::Edge& e : moves.from[static_cast<size_t>(cell)])
            into[static_cast<size_t>(e.to)].push_back({cell, e.draws});
        // Each cell with a ladder out is a source of the backward search.
        if (moves.exits[static_cast<size_t>(cell)]) exits.push_back(cell);
    }
    const std::vector<int> back = Dijkstra(into, exits);
    for (int y = 0; y < Cell::Side; ++y)
        for (int x = 0; x < Cell::Side; ++x) {
            const auto cell = DungeonCell(Cell::LastLevel, x, y);
            // Only chests count; a chest anywhere but the last level is ignored here.
            if ((t.map[cell] & Cell::FeatureMask) != Cell::Chest) continue;
            // A chest needs both a way there and a way back to count.
            if (there[cell] == NoRoute || back[cell] == NoRoute) continue;
            // Only a strictly smaller sum replaces the best chest. On a tie the chest met first,
            // scanning row by row, is kept.
            if (best.found && there[cell] + back[cell] >= best.Draws()) continue;
            best = {true, {Cell::LastLevel, x, y}, there[cell], back[cell]};
        }
    return best;
}

// The share of gift draws that give gold, times the mean gold over all gold draws. For example, 3
// gold draws out of 8 and a mean of 40 give 3 / 8 × 40 = 15.
double ExpectedChestGold(int level) {
    // The last level holds the tri-lithium; any level at or past it gives 0.
    if (level >= Cell::LastLevel) return 0;  // the tri-lithium
    int goldDraws = 0;
    for (int d = 0; d < ChestGiftDraws; ++d) goldDraws += ChestGivesGold(d) ? 1 : 0;
    int sum = 0;
    for (int d = 0; d < ChestGoldDraws; ++d) sum += ChestGold(d, level);
    // goldDraws is turned into a double first, and the expression runs left to right, so no step
    // divides integers.
    return static_cast<double>(goldDraws) / ChestGiftDraws * sum / ChestGoldDraws;
}

// Counts every chest of each level, and those that WalkDungeon's reach marks. That reach is
// separate from the trap route.
std::array<LevelChests, Cell::Levels> ChestsByLevel(const MapTables& t) {
    std::array<LevelChests, Cell::Levels> out{};
    const DungeonReach reach = WalkDungeon(t);
    for (int cell = 0; cell < Cells; ++cell) {
        if ((t.map[static_cast<size_t>(cell)] & Cell::FeatureMask) != Cell::Chest) continue;
        LevelChests& level = out[static_cast<size_t>(SquareOf(cell).level)];
        ++level.chests;
        if (reach.cells[static_cast<size_t>(cell)]) ++level.reached;
    }
    // The expected gold counts every chest, reached or not. It is 0 on the last level.
    for (int l = 0; l < Cell::Levels; ++l)
        out[static_cast<size_t>(l)].expectedGold =
            out[static_cast<size_t>(l)].chests * ExpectedChestGold(l);
    return out;
}

// Each map is first turned into the ground a walker meets, by WalkedGround. A square counts when
// it is open on foot in both maps or closed in both; open in one only does not count.
int SamePassability(const MapTables& a, const MapTables& b) {
    const auto groundA = WalkedGround(a), groundB = WalkedGround(b);
    int same = 0;
    for (int i = 0; i < MapSide * MapSide; ++i)
        same += TileOpenOnFoot(TileOfByte(groundA[static_cast<size_t>(i)])) ==
                        TileOpenOnFoot(TileOfByte(groundB[static_cast<size_t>(i)]))
                    ? 1
                    : 0;
    return same;
}

// Scans every creature slot. Tile 0 marks an empty slot. The distance is SurfaceSteps of the
// absolute column and row differences, and reach is inclusive.
std::vector<NearCreature> CreaturesNear(const MapTables& surface, Square from, int reach) {
    std::vector<NearCreature> out;
    for (int slot = 0; slot < CreatureSlots; ++slot) {
        const int tile = CreatureAt(surface.creatures, slot, CreatureColumn::Tile);
        if (tile == 0) continue;
        const Square at{CreatureAt(surface.creatures, slot, CreatureColumn::X),
                        CreatureAt(surface.creatures, slot, CreatureColumn::Y)};
        const int steps = SurfaceSteps(std::abs(at.x - from.x), std::abs(at.y - from.y));
        if (steps <= reach) out.push_back({slot, at, tile, steps});
    }
    return out;
}

namespace {

// The route's expected traps, with two decimals.
std::string RouteText(const ChestRoute& r) {
    return Fixed(ExpectedTraps(r.Draws()));
}

// The second character of the location code decides the kind. Any character outside the four cases
// is named "dungeon".
const char* KindName(const Location& loc) {
    switch (loc.LocationCode()[1]) {
    case VillageKind:
        return "villages";
    case TownKind:
        return "towns";
    case CastleKind:
        return "castles";
    case TowerKind:
        return "tower";
    default:
        return "dungeon";
    }
}

// Keeps the order of world.locations and skips locations that have no map.
std::vector<const Location*> OfKind(const World& world, MapKind kind) {
    std::vector<const Location*> out;
    for (const Location& loc : world.locations)
        if (loc.kind == kind && loc.hasMap) out.push_back(&loc);
    return out;
}

// The settlements of each kind ('1' villages, '2' towns, '3' castles), planet
// X's castle among the castles.
std::map<char, std::vector<const Location*>> SettlementsByKind(const World& world) {
    std::map<char, std::vector<const Location*>> out;
    for (const Location* loc : OfKind(world, MapKind::Settlement))
        out[loc->LocationCode()[1]].push_back(loc);
    return out;
}

// Compares with integers, with no division. On 4096 squares the limit is 85 × 4096 / 100 = 3481.6,
// so 3481 agrees and 3482 does not.
bool Agree(int same) {
    return same * 100 <= MostSamePassabilityPercent * MapSide * MapSide;
}

}  // namespace

// Each broken rule adds one diagnostic at the source line it concerns. Nothing stops at the first
// broken rule.
std::vector<Diagnostic> CheckDesign(const World& world) {
    std::vector<Diagnostic> out;
    auto report = [&](const SourcePos& pos, const std::string& message) {
        out.push_back({pos, message});
    };
    // The safest place of each era: its route's draws and its location.
    std::map<int, std::pair<int, const Location*>> eraBest;
    for (const Location* loc : OfKind(world, MapKind::Dungeon)) {
        const MapTables tables = TablesOf(*loc);
        const ChestRoute route = SafestChestRoute(tables);
        if (!route.found)
            report(loc->pos, "no chest on level 15 (the tri-lithium) is reached from the arrival " +
                                 SquareAt(DungeonArrival.x, DungeonArrival.y) +
                                 " of level 0 with a way back to a ladder out");
        else if (route.Draws() > MostTrapDraws)
            report(loc->pos,
                   "the safest way from the arrival to a chest on level 15 and back "
                   "springs " +
                       RouteText(route) + " traps on average; at most " +
                       Fixed(ExpectedTraps(MostTrapDraws)));
        const auto chests = ChestsByLevel(tables);
        // rowPos holds Side rows per level, so l * Side is the first row of level l. For example,
        // level 3 is rowPos[48] with a side of 16.
        for (int l = 0; l < Cell::Levels; ++l)
            if (chests[static_cast<size_t>(l)].chests > MostChestsOnLevel)
                report(loc->rowPos[static_cast<size_t>(l * Cell::Side)],
                       "level " + std::to_string(l) + " holds " +
                           std::to_string(chests[static_cast<size_t>(l)].chests) +
                           " chests; at most " + std::to_string(MostChestsOnLevel));
        const int era = EraOf(*loc);
        // Locations with no era, or with no route, stay out of the per-era choice. An era none of
        // whose places has a route gets no era report.
        if (era < 0 || !route.found) continue;
        // The first place of an era is inserted. A later place replaces it only with strictly
        // fewer draws, so a tie keeps the earlier place in world order.
        auto [it, fresh] = eraBest.try_emplace(era, route.Draws(), loc);
        if (!fresh && route.Draws() < it->second.first) it->second = {route.Draws(), loc};
    }
    // An era is judged by its safest place alone.
    for (const auto& [era, best] : eraBest)
        if (best.first > EraSafestTrapDraws)
            report(best.second->pos,
                   "the safest tower or dungeon of era " + std::to_string(era) + ", " +
                       best.second->code + ", springs " + Fixed(ExpectedTraps(best.first)) +
                       " traps on the way to a chest on level 15 and back; each era needs one "
                       "with at most " +
                       Fixed(ExpectedTraps(EraSafestTrapDraws)));
    // The dungeon code of the start's era: the era digit of StartLocation, followed by the dungeon
    // kind character.
    const std::string startDungeon = EarthFile(std::string{StartLocation[0], DungeonKind});
    // A start dungeon that is missing, or has no map, is passed over. A start dungeon with no
    // route is not reported here; the loop above already reported it.
    if (const Location* loc = world.Find(startDungeon); loc && loc->hasMap) {
        const ChestRoute route = SafestChestRoute(TablesOf(*loc));
        if (route.found && route.Draws() > StartDungeonTrapDraws)
            report(loc->pos, "the dungeon of the starting era springs " + RouteText(route) +
                                 " traps on the way to a chest on level 15 and back; at most " +
                                 Fixed(ExpectedTraps(StartDungeonTrapDraws)));
    }

    // Each pair within a kind is compared once. The report goes on the later place and names the
    // earlier one.
    for (const auto& [kind, places] : SettlementsByKind(world))
        for (size_t j = 1; j < places.size(); ++j)
            for (size_t i = 0; i < j; ++i) {
                const int same = SamePassability(TablesOf(*places[i]), TablesOf(*places[j]));
                if (!Agree(same))
                    report(places[j]->pos, "agrees with " + places[i]->code +
                                               " on the passability of " + Percent(same) +
                                               " of its squares (" + std::to_string(same) + " of " +
                                               std::to_string(MapSide * MapSide) + "); at most " +
                                               std::to_string(MostSamePassabilityPercent) +
                                               "% for two of the " + KindName(*places[j]));
            }

    const Square start{static_cast<int>(StartX), static_cast<int>(StartY)};
    if (const Location* loc = world.Find(EarthFile(StartLocation)); loc && loc->hasMap)
        for (const NearCreature& c : CreaturesNear(TablesOf(*loc), start, QuietSteps)) {
            const auto slot = static_cast<size_t>(c.slot);
            // The slot is used as an index into the location's creatures, for the creature's
            // source line. A slot past the end falls back to the location's own line.
            report(slot < loc->creatures.size() ? loc->creatures[slot].pos : loc->pos,
                   "a creature at " + SquareAt(c.at.x, c.at.y) + " is " + std::to_string(c.steps) +
                       " steps from the start " + SquareAt(start.x, start.y) +
                       "; none may stand within " + std::to_string(QuietSteps));
        }
    return out;
}

// The sections run in a fixed order: trap routes, chests per level, settlement pairs, creatures
// near the start, then the broken design rules.
std::string BalanceReport(const World& world) {
    std::string r;
    auto line = [&](const std::string& text) { r += text + "\n"; };

    line("Towers and dungeons: the safest way from the arrival " +
         SquareAt(DungeonArrival.x, DungeonArrival.y) +
         " of level 0 to a chest on level 15 and back");
    line("to a ladder out, in expected traps. A step onto a square of level L springs a trap");
    line("with chance L/256 (level 0 none); turns and ladders spring none. The route is the one");
    line("with the fewest expected traps; walls stop it, doors do not, creatures are walked past.");
    line("");
    const auto dungeons = OfKind(world, MapKind::Dungeon);
    for (const Location* loc : dungeons) {
        const ChestRoute route = SafestChestRoute(TablesOf(*loc));
        std::string text = "  " + loc->code + " " + KindName(*loc);
        // Pads or cuts the label to 16 characters, so the figures line up.
        text.resize(16, ' ');
        if (!route.found) {
            line(text + "no chest on level 15 reached with a way back out");
            continue;
        }
        std::string traps = RouteText(route);
        // Right-aligns the traps in 6 characters. For example, "1.25" gets two leading spaces.
        traps.insert(0, traps.size() < 6 ? 6 - traps.size() : 0, ' ');
        line(text + traps + "  (there " + Fixed(ExpectedTraps(route.there)) + ", back " +
             Fixed(ExpectedTraps(route.back)) + ")  chest at " +
             SquareAt(route.chest.x, route.chest.y) + " of level 15");
    }

    line("");
    line("Chests per level, those reached from the arrival, and the gold they give on average");
    line("(a chest on level 15 holds the tri-lithium, no gold):");
    for (const Location* loc : dungeons) {
        const auto chests = ChestsByLevel(TablesOf(*loc));
        std::string head = "  " + loc->code + " " + KindName(*loc);
        head.resize(16, ' ');
        // Each row's label makes 16 + 7 characters, the width of the head plus "level  ", so the
        // level columns line up.
        std::string levels = head + "level  ", all = "                chests ",
                    reached = "                reached", gold = "                gold   ";
        int total = 0;
        double totalGold = 0;
        // Right-aligns a value in 5 characters. A longer value is not cut.
        auto cell = [](const std::string& v) {
            return std::string(v.size() < 5 ? 5 - v.size() : 0, ' ') + v;
        };
        for (int l = 0; l < Cell::Levels; ++l) {
            const LevelChests& c = chests[static_cast<size_t>(l)];
            levels += cell(std::to_string(l));
            all += cell(std::to_string(c.chests));
            reached += cell(std::to_string(c.reached));
            // Rounded to whole gold.
            gold += cell(Fixed(c.expectedGold, 0));
            total += c.chests;
            totalGold += c.expectedGold;
        }
        line(levels);
        line(all + "   all " + std::to_string(total));
        line(reached);
        line(gold + "   all " + Fixed(totalGold, 0));
    }

    line("");
    line("Settlements of one kind: the share of the " + std::to_string(MapSide * MapSide) +
         " squares that a player on foot can enter in both or in neither");
    line("(people who stand still block their square, those who move do not):");
    // Every pair is listed with its share, within the limit or not; the limit is applied only by
    // CheckDesign.
    for (const auto& [kind, places] : SettlementsByKind(world)) {
        if (places.empty()) continue;
        line("  " + std::string(KindName(*places.front())) + ":");
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = i + 1; j < places.size(); ++j) {
                const int same = SamePassability(TablesOf(*places[i]), TablesOf(*places[j]));
                line("    " + places[i]->code + " " + places[j]->code + "  " + Percent(same) +
                     "  (" + std::to_string(same) + ")");
            }
    }

    line("");
    const Square start{static_cast<int>(StartX), static_cast<int>(StartY)};
    const std::string startFile = EarthFile(StartLocation);
    line("Creatures within " + std::to_string(QuietSteps) + " steps of the start " +
         SquareAt(start.x, start.y) + " of " + startFile +
         ": a step as a surface creature takes it, diagonal moves allowed and");
    line("the globe wrapping, so the larger of the column and row distances (walls not counted):");
    // A missing start map is noted in the report and does not fail it.
    if (const Location* loc = world.Find(startFile); loc && loc->hasMap) {
        const auto near = CreaturesNear(TablesOf(*loc), start, QuietSteps);
        if (near.empty()) line("  none");
        for (const NearCreature& c : near)
            line("  tile " + std::to_string(TileOfByte(c.tileByte)) + " at " +
                 SquareAt(c.at.x, c.at.y) + ", " + std::to_string(c.steps) + " steps");
    } else {
        line("  (no map " + startFile + ")");
    }

    line("");
    // CheckDesign is called here directly, so the report lists the design rules even when
    // --design-rules is not given.
    const auto broken = CheckDesign(world);
    line("Design rules (--design-rules): " +
         (broken.empty() ? std::string("all hold") : std::to_string(broken.size()) + " broken"));
    for (const Diagnostic& d : broken) line("  " + Describe(d));
    return r;
}

}  // namespace worldc
