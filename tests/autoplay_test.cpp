// The autoplayer's parts that can be wrong on their own: the walk planners
// (on a map and below ground), the reading of a death's cause from the message lines, the counters found
// in a settlement map, and the figures of the report.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "autoplay/below.h"
#include "autoplay/death_cause.h"
#include "autoplay/knowledge.h"
#include "autoplay/planner.h"
#include "autoplay/report.h"
#include "core/tiles.h"
#include "data/dungeon_cell.h"
#include "data/file_io.h"
#include "data/location.h"
#include "data/player_record.h"
#include "test_support.h"

namespace {

using autoplay::Activity;
using autoplay::BelowRoute;
using autoplay::Counter;
using autoplay::Deep;
using autoplay::Levels;
using autoplay::PlanBelow;
using autoplay::PlanGoldTour;
using autoplay::WorthTheTraps;
using autoplay::ExpectedChestGold;
using autoplay::TrapsOut;
using autoplay::DeathCause;
using autoplay::FindCounters;
using autoplay::GameRecord;
using autoplay::Grid;
using autoplay::Map;
using autoplay::Milestone;
using autoplay::Percentile;
using autoplay::PlanWalk;
using autoplay::ReadDeathCause;
using autoplay::Spot;
using autoplay::StepFrom;
using autoplay::Summarise;
using autoplay::Summary;

// A grid from rows of text: '#' is closed, 'G' a goal, anything else open.
struct PlanGrid {
    std::vector<std::string> rows;
    Grid Make(bool wraps) const {
        Grid g;
        g.side = static_cast<int>(rows.size());
        g.wraps = wraps;
        g.open = [this](int x, int y) { return rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != '#'; };
        g.goal = [this](int x, int y) { return rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == 'G'; };
        return g;
    }
};

// Walks the steps from `from` and returns where they end, checking that
// every square on the way is open.
Spot FollowSteps(const Grid& g, Spot from, const std::vector<int>& steps) {
    Spot at = from;
    for (const int d : steps) {
        const auto next = StepFrom(g, at, d);
        EXPECT_TRUE(next.has_value());
        if (!next) return at;
        EXPECT_TRUE(g.open(next->x, next->y)) << "stepped into a wall at " << next->x << "," << next->y;
        at = *next;
    }
    return at;
}

TEST(AutoplayPlanner, FindsTheShortestWalkAroundWalls) {
    const PlanGrid t{{
        "....",
        ".##.",
        ".#G.",
        "....",
    }};
    const Grid g = t.Make(false);
    const auto steps = PlanWalk(g, {0, 0});
    ASSERT_TRUE(steps);
    // Round the wall: 3 east and 2 south then 1 west, or the mirror way: 6 steps.
    EXPECT_EQ(steps->size(), 6u);
    EXPECT_EQ(FollowSteps(g, {0, 0}, *steps), (Spot{2, 2}));
}

TEST(AutoplayPlanner, WrapsOnlyWhereTheMapWraps) {
    // The goal is one step west across the edge of a wrapping map, four
    // steps east on one that does not.
    const PlanGrid t{{
        ".....",
        "G...S",
        ".....",
        ".....",
        ".....",
    }};
    const auto wrapped = PlanWalk(t.Make(true), {4, 1});
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(*wrapped, std::vector<int>{2});  // east, off the edge onto column 0
    const auto flat = PlanWalk(t.Make(false), {4, 1});
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->size(), 4u);
}

TEST(AutoplayPlanner, StopsBesideAClosedGoalAndReportsNoWay) {
    const PlanGrid t{{
        "....",
        "..G.",
        "....",
        "....",
    }};
    Grid g = t.Make(false);
    // The goal is a person or a counter: not open, the walk ends next to it.
    g.open = [](int x, int y) { return !(x == 2 && y == 1); };
    g.stopBeside = true;
    const auto steps = PlanWalk(g, {0, 3});
    ASSERT_TRUE(steps);
    const Spot end = FollowSteps(g, {0, 3}, *steps);
    EXPECT_EQ(std::abs(end.x - 2) + std::abs(end.y - 1), 1);
    EXPECT_EQ(steps->size(), 3u);

    const PlanGrid walled{{
        "..#.",
        "..#G",
        "###.",
        "....",
    }};
    EXPECT_FALSE(PlanWalk(walled.Make(false), {0, 0}));
    // Standing on the goal: no steps at all.
    const auto none = PlanWalk(walled.Make(false), {3, 1});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// Levels below ground from rows of text, one block of rows a level: '#' a
// wall, 'U' a ladder up, 'D' a ladder down, 'B' both, 'C' a chest, anything
// else open floor. Rows and columns beyond the text are walls.
Levels MakeLevels(const std::vector<std::vector<std::string>>& levels) {
    Levels out{};
    out.fill(static_cast<uint8_t>(Cell::Solid));
    for (size_t l = 0; l < levels.size(); ++l)
        for (size_t y = 0; y < levels[l].size(); ++y)
            for (size_t x = 0; x < levels[l][y].size(); ++x) {
                int cell = Cell::Floor;
                switch (levels[l][y][x]) {
                case '#': cell = Cell::Solid; break;
                case 'U': cell = Cell::LadderUp; break;
                case 'D': cell = Cell::LadderDown; break;
                case 'B': cell = Cell::LadderUp | Cell::LadderDown; break;
                case 'C': cell = Cell::Chest; break;
                default: break;
                }
                out[l * 256 + y * 16 + x] = static_cast<uint8_t>(cell);
            }
    return out;
}

bool IsChest(const Levels& levels, const Deep& d) {
    return d.level >= 0 && (levels[static_cast<size_t>(d.level * 256 + d.y * 16 + d.x)] & Cell::FeatureMask) == Cell::Chest;
}

TEST(AutoplayBelow, TakesTheLaddersDownAndCountsTheRisk) {
    // A dungeon: the ladder out at (0, 0), a ladder down at (3, 0), a chest
    // on level 1 two squares from where that ladder lands.
    const Levels levels = MakeLevels({
        {"U..D"},
        {"..#.",
         "C...",},
    });
    const auto goal = [&](const Deep& d) { return d.level == 1 && IsChest(levels, d); };
    const auto route = PlanBelow(levels, false, {0, 0, 0}, goal);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->first.step, 2);  // east, towards the ladder down
    EXPECT_EQ(route->ladders, 1);
    EXPECT_EQ(route->steps, 3 + 4);  // three on level 0, round the wall on level 1
    EXPECT_EQ(route->end, (Deep{1, 0, 1}));
    // Steps on level 0 risk nothing; each of the four on level 1 risks 1/256.
    EXPECT_DOUBLE_EQ(route->traps, 4.0 / 256);

    // Standing on the ladder down, the first move is to descend.
    const auto onLadder = PlanBelow(levels, false, {0, 3, 0}, goal);
    ASSERT_TRUE(onLadder);
    EXPECT_EQ(onLadder->first.ladder, 'D');
    EXPECT_EQ(onLadder->first.step, -1);
}

TEST(AutoplayBelow, LeavesByTheLadderOutOfEachKind) {
    // In a dungeon the ladder up of level 0 leads out; in a tower the ladder
    // down. The same map: the way out is the ladder that leads out.
    const Levels levels = MakeLevels({{"U..D"}});
    const auto out = [](const Deep& d) { return d.level < 0; };
    const struct {
        bool tower;
        int ladder;
        int steps;
    } cases[] = {{false, 'K', 1}, {true, 'D', 2}};
    for (const auto& c : cases) {
        const auto route = PlanBelow(levels, c.tower, {0, 1, 0}, out);
        ASSERT_TRUE(route) << "tower " << c.tower;
        EXPECT_EQ(route->steps, c.steps) << "tower " << c.tower;
        EXPECT_EQ(route->ladders, 1) << "tower " << c.tower;
        // Only the ladder that leads out takes the player out, and up a
        // tower's ladder up is another level, not the surface.
        const auto here = PlanBelow(levels, c.tower, {0, c.tower ? 3 : 0, 0}, out);
        ASSERT_TRUE(here);
        EXPECT_EQ(here->first.ladder, c.ladder) << "tower " << c.tower;
    }
}

TEST(AutoplayBelow, WeighsDeepStepsAboveShallowOnesAndReportsNoWay) {
    // Two ways to the chest of level 2: down the near ladder and seven steps
    // on level 2, or eight steps on level 1 and one on level 2 from the far
    // ladder. The second is longer but springs fewer traps, and a trap
    // without tools ends the life.
    const Levels levels = MakeLevels({
        {"D"},
        {"B.......D"},
        {"U......CU"},
    });
    const auto goal = [&](const Deep& d) { return d.level == 2 && IsChest(levels, d); };
    const auto route = PlanBelow(levels, false, {0, 0, 0}, goal);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->steps, 9);
    EXPECT_DOUBLE_EQ(route->traps, 8.0 / 256 + 2.0 / 256);

    // A chest walled off: no route at all.
    const Levels walled = MakeLevels({{"U#C"}});
    EXPECT_FALSE(PlanBelow(walled, false, {0, 0, 0}, [&](const Deep& d) { return IsChest(walled, d); }));
    // An `open` that refuses a square (a creature seen there) makes the
    // planner go round it or give up.
    const Levels row = MakeLevels({{"U.C"}});
    EXPECT_FALSE(PlanBelow(row, false, {0, 0, 0}, [&](const Deep& d) { return IsChest(row, d); },
                           [](const Deep& d) { return d.x != 1; }));
}

TEST(AutoplayBelow, ChestGoldGrowsWithDepthAndTheDeepestHoldsNone) {
    // Level 0: the amount draws 0..31 masked with 119 average 11.5, and three
    // chests in four give gold.
    EXPECT_DOUBLE_EQ(ExpectedChestGold(0), 11.5 * 0.75);
    for (int level = 1; level < Cell::LastLevel; ++level)
        EXPECT_GT(ExpectedChestGold(level), ExpectedChestGold(level - 1)) << "level " << level;
    EXPECT_EQ(ExpectedChestGold(Cell::LastLevel), 0);  // tri-lithium
}

TEST(AutoplayBelow, AChestIsWorthItsTrapsWithTheRoomRoundIt) {
    // The ladder out at (0, 0) of level 0, the ladder down beside it, and on
    // level 1 ten steps east of the landing a chest: twenty steps there and
    // back at 1/256 a trap each, 0.078 traps, or 23 gold at 300 a trap. One
    // chest of level 1 (about 10 gold) is not worth it; five in one room are,
    // while they are full.
    const std::vector<std::string> top = {"UD"};
    struct RoomCase {
        const char* name;
        std::vector<std::string> level1;
        bool othersFull;
        bool worth;
    };
    const RoomCase cases[] = {
        {"a lone chest", {".U.........C"}, true, false},
        {"a room of five", {".U.........CCC", "...........CC"}, true, true},
        {"the room's others taken", {".U.........CCC", "...........CC"}, false, false},
    };
    for (const RoomCase& c : cases) {
        const Levels levels = MakeLevels({top, c.level1});
        const Deep target{1, 11, 0};
        const auto route = PlanBelow(levels, false, {0, 0, 0}, [&](const Deep& d) { return d == target; });
        ASSERT_TRUE(route) << c.name;
        EXPECT_DOUBLE_EQ(route->traps, 10.0 / 256) << c.name;
        const auto full = [&](const Deep& d) { return c.othersFull || d == target; };
        const auto out = [&](const Deep& d) { return TrapsOut(levels, false, d); };
        EXPECT_EQ(WorthTheTraps(levels, {0, 0, 0}, *route, full, out, 300), c.worth) << c.name;
    }
}

TEST(AutoplayBelow, AGoldTourKeepsToItsLevelsAndItsSteps) {
    // Chests two, three and five steps east of the ladder out on level 0, and
    // one on level 1 that a tour of level 0 leaves alone.
    const Levels levels = MakeLevels({{"U.CC.CD"}, {"......UC"}});
    const auto all = PlanGoldTour(levels, false, {0, 0, 0}, 0, 1000, 300);
    EXPECT_EQ(all.chests, 3);
    EXPECT_EQ(all.steps, 10);  // five there, five back
    EXPECT_EQ(all.traps, 0);
    EXPECT_DOUBLE_EQ(all.gold, 3 * ExpectedChestGold(0));
    // Six steps there and back take the first two chests only.
    const auto short_ = PlanGoldTour(levels, false, {0, 0, 0}, 0, 6, 300);
    EXPECT_EQ(short_.chests, 2);
    EXPECT_EQ(short_.steps, 6);
    // Down to level 1 the chest there is one step off the landing: worth it.
    const auto deeper = PlanGoldTour(levels, false, {0, 0, 0}, 1, 1000, 300);
    EXPECT_EQ(deeper.chests, 4);
    EXPECT_GT(deeper.traps, 0);
}

TEST(AutoplayDeathCause, ReadsTheLinesTheFatalKeyPrinted) {
    struct DeathLinesCase {
        std::array<std::string, 4> lines;
        unsigned food;
        bool poisoned;
        DeathCause cause;
    };
    const DeathLinesCase cases[] = {
        {{"CMD: NORTH", "CMD: ADVANCE", "ARGH! A TRAP!", "BOB IS DEAD!"}, 300, false, DeathCause::Trap},
        // Tools saved the player once; the next trap killed.
        {{"ESCAPED! BY USE OF TOOLS!", "CMD: ADVANCE", "ARGH! A TRAP!", "BOB IS DEAD!"}, 300, false,
         DeathCause::Trap},
        {{"CMD: ", "CMD: PASS", "A GREMLIN STOLE SOME FOOD!", "BOB IS DEAD!"}, 90, false, DeathCause::Gremlin},
        {{"CMD: PASS", "YOU HIT THE SUN!!", "BOB IS DEAD!", ""}, 300, false, DeathCause::Sun},
        {{"CMD: LAUNCH", "YOU HAVE EXPLODED!", "BOB IS DEAD!", ""}, 300, false, DeathCause::Launch},
        {{"CMD: NORTH", "FIELD CAUSES 1000 DAMAGE!", "BOB IS DEAD!", ""}, 300, false, DeathCause::ForceField},
        {{"CMD: NORTH", "MAGIC MISSILE!", "A THIEF STOLE SOMETHING!", "BOB IS DEAD!"}, 300, false,
         DeathCause::Spell},
        {{"CMD: NORTH", "VEZUR CRIES: DIE FOOL!", "BOB IS DEAD!", ""}, 300, false, DeathCause::Spell},
        // A trap of an earlier key stays on the screen above the command line:
        // it is not this death's cause.
        {{"ARGH! A TRAP!", "ESCAPED! BY USE OF TOOLS!", "CMD: EAST", "BOB IS DEAD!"}, 300, false,
         DeathCause::Blows},
        {{"", "", "CMD: EAST", "BOB IS DEAD!"}, 1, false, DeathCause::Hunger},
        {{"", "", "CMD: EAST", "BOB IS DEAD!"}, 300, true, DeathCause::Ground},
        {{"", "", "CMD: EAST", "BOB IS DEAD!"}, 300, false, DeathCause::Blows},
    };
    for (const DeathLinesCase& c : cases)
        EXPECT_EQ(ReadDeathCause(c.lines, c.food, c.poisoned), c.cause)
            << c.lines[0] << " / " << c.lines[1] << " / " << c.lines[2] << " / " << c.lines[3];
}

TEST(AutoplayKnowledge, FindsTheCountersAndTheSquareThatServes) {
    Map map{};
    map.fill(static_cast<uint8_t>(TileByte(Tile::Ground)));
    // A weapon counter in the north-west quarter served from the south, and
    // one in the north-east served from the west; a counter with no merchant
    // behind it serves nobody.
    map[SurfaceCell(10, 10)] = TileByte(Tile::FirstCounter);
    map[SurfaceCell(10, 9)] = TileByte(Tile::Merchant);
    map[SurfaceCell(40, 10)] = TileByte(Tile::FirstCounter);
    map[SurfaceCell(41, 10)] = TileByte(Tile::Merchant);
    map[SurfaceCell(20, 50)] = TileByte(Tile::FirstCounter);
    // A merchant behind a counter whose front is a wall.
    map[SurfaceCell(5, 40)] = TileByte(Tile::FirstCounter);
    map[SurfaceCell(5, 39)] = TileByte(Tile::Merchant);
    map[SurfaceCell(5, 41)] = TileByte(Tile::Closed);
    const auto counters = FindCounters(map, true);
    ASSERT_EQ(counters.size(), 2u);
    std::set<std::tuple<int, int, int, Shop>> found;
    for (const Counter& c : counters) found.insert({c.stand.x, c.stand.y, c.direction, c.shop});
    EXPECT_TRUE(found.count({10, 11, 1, Shop::Weapon}));  // north to the counter
    EXPECT_TRUE(found.count({39, 10, 2, Shop::Armour}));  // east to the counter
}

// A world folder of four files: the starting age with Vezur standing on
// fen, and the far world with its castle, whose ring-keeper's word stands
// at (20, 30).
void WriteKnowledgeFixture(const ScratchDir& dir) {
    const auto write = [&](const char* prefix, int planet, const std::string& code, std::span<const uint8_t> bytes) {
        const auto name = LocationFileName(prefix, planet, code);
        ASSERT_TRUE(name);
        ASSERT_TRUE(WriteFileAtomically(dir.File(*name), bytes));
    };
    Map start{};
    start.fill(static_cast<uint8_t>(TileByte(Tile::OpenLand)));
    start[SurfaceCell(7, 9)] = static_cast<uint8_t>(TileByte(Tile::Vezur));
    CreatureTable startCreatures{};
    CreatureAt(startCreatures, 3, CreatureColumn::X) = 7;
    CreatureAt(startCreatures, 3, CreatureColumn::Y) = 9;
    CreatureAt(startCreatures, 3, CreatureColumn::HitPoints) = 250;
    CreatureAt(startCreatures, 3, CreatureColumn::Tile) = static_cast<uint8_t>(TileByte(Tile::Vezur));
    CreatureAt(startCreatures, 3, CreatureColumn::Ground) = static_cast<uint8_t>(TileByte(Tile::Hurting));
    write(MapFilePrefix, 0, StartLocation, start);
    write(CreatureFilePrefix, 0, StartLocation, startCreatures);

    const std::string far = std::to_string(autoplay::FarWorld);
    Map farMap{};
    farMap.fill(static_cast<uint8_t>(TileByte(Tile::OpenLand)));
    farMap[SurfaceCell(40, 24)] = static_cast<uint8_t>(TileByte(Tile::Castle));
    write(MapFilePrefix, autoplay::FarWorld, far + SurfaceKind, farMap);
    Map castle{};
    castle.fill(static_cast<uint8_t>(TileByte(Tile::Ground)));
    CreatureTable people{};
    CreatureAt(people, 0, CreatureColumn::X) = 20;
    CreatureAt(people, 0, CreatureColumn::Y) = 30;
    CreatureAt(people, 0, CreatureColumn::Tile) = static_cast<uint8_t>(TileByte(Tile::Jester));
    CreatureAt(people, 0, CreatureColumn::Ground) = static_cast<uint8_t>(TileByte(Tile::Ground));
    CreatureAt(people, 0, CreatureColumn::Behaviour) = 129;
    write(MapFilePrefix, autoplay::FarWorld, far + CastleKind, castle);
    write(CreatureFilePrefix, autoplay::FarWorld, far + CastleKind, people);
}

// A village whose two food counters both have a merchant behind them; the
// second is walled off from the gate by force fields.
TEST(AutoplayKnowledge, LeavesOutACounterNobodyCanWalkTo) {
    ScratchDir dir;
    WriteKnowledgeFixture(dir);
    const std::string village = std::string(1, StartLocation[0]) + VillageKind;
    Map map{};
    map.fill(static_cast<uint8_t>(TileByte(Tile::Ground)));
    CreatureTable people{};
    const auto merchant = [&](int slot, int x, int y) {
        map[SurfaceCell(x, y)] = static_cast<uint8_t>(TileByte(Tile::Merchant));
        CreatureAt(people, slot, CreatureColumn::X) = static_cast<uint8_t>(x);
        CreatureAt(people, slot, CreatureColumn::Y) = static_cast<uint8_t>(y);
        CreatureAt(people, slot, CreatureColumn::Tile) = static_cast<uint8_t>(TileByte(Tile::Merchant));
        CreatureAt(people, slot, CreatureColumn::Ground) = static_cast<uint8_t>(TileByte(Tile::Ground));
    };
    map[SurfaceCell(40, 5)] = static_cast<uint8_t>(TileByte(Tile::FirstCounter));
    merchant(0, 41, 5);
    for (const auto& [x, y] : {std::pair{38, 5}, {39, 4}, {39, 6}})
        map[SurfaceCell(x, y)] = static_cast<uint8_t>(TileByte(Tile::ForceField));
    map[SurfaceCell(40, 20)] = static_cast<uint8_t>(TileByte(Tile::FirstCounter));
    merchant(1, 41, 20);
    ASSERT_EQ(FindCounters(map, false).size(), 2u);  // both serve, seen alone
    for (const auto& [prefix, bytes] : {std::pair{MapFilePrefix, std::span<const uint8_t>(map)},
                                        {CreatureFilePrefix, std::span<const uint8_t>(people)}}) {
        const auto name = LocationFileName(prefix, 0, village);
        ASSERT_TRUE(name);
        ASSERT_TRUE(WriteFileAtomically(dir.File(*name), bytes));
    }
    autoplay::WorldKnowledge world;
    ASSERT_TRUE(world.Load(dir.Path()));
    const autoplay::Settlement* s = world.SettlementOf(village);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->counters.size(), 1u);
    EXPECT_EQ(s->counters[0].stand, (Spot{39, 20}));
    ASSERT_NE(world.CounterOf(village, Shop::Food), nullptr);
    EXPECT_EQ(world.CounterOf(village, Shop::Food)->stand, (Spot{39, 20}));
}

TEST(AutoplayKnowledge, ReadsTheFarWorldVezurAndThePeopleWhoSpeak) {
    ScratchDir dir;
    WriteKnowledgeFixture(dir);
    autoplay::WorldKnowledge world;
    ASSERT_TRUE(world.Load(dir.Path()));

    // Each code names its own surface: an age of Earth, the far world, or none.
    const std::string far = std::string(1, static_cast<char>('0' + autoplay::FarWorld)) + SurfaceKind;
    EXPECT_EQ(world.AgeOf(StartLocation), &world.ages[static_cast<size_t>(StartLocation[0] - '0')]);
    EXPECT_EQ(world.AgeOf(far), &world.farWorld);
    EXPECT_EQ(world.AgeOf("00"), nullptr);  // an age whose files are missing
    ASSERT_TRUE(world.farWorld.places.count(CastleKind));
    EXPECT_EQ(world.farWorld.places.at(CastleKind), (Spot{40, 24}));

    // Vezur is found where her creature stands, and the walks see the ground
    // she covers.
    const autoplay::Age& start = *world.AgeOf(StartLocation);
    ASSERT_TRUE(start.vezur);
    EXPECT_EQ(*start.vezur, (Spot{7, 9}));
    EXPECT_EQ(TileOfByte(start.map[SurfaceCell(7, 9)]), Tile::Hurting);

    // The far world's castle is read from the far world's files, with the
    // speaker found by the code of what they say.
    const autoplay::Settlement* castle = world.SettlementOf(far.substr(0, 1) + CastleKind);
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->SpeakerOf(129), (Spot{20, 30}));
    EXPECT_FALSE(castle->SpeakerOf(130));
}

TEST(AutoplayReport, FiguresOverGames) {
    EXPECT_FALSE(Percentile({}, 0.5));
    EXPECT_EQ(*Percentile({5}, 0.9), 5);
    EXPECT_EQ(*Percentile({4, 1, 3, 2}, 0.5), 2);  // the lower middle by nearest rank
    EXPECT_EQ(*Percentile({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.9), 90);
    EXPECT_EQ(*Percentile({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 0.9), 100);

    std::vector<GameRecord> games(3);
    games[0].won = true;
    games[0].turns = 900;
    games[0].deaths = {{10, DeathCause::Trap}, {20, DeathCause::Blows}};
    games[0].milestones[static_cast<size_t>(Milestone::Weapon)] = 10;
    games[0].milestones[static_cast<size_t>(Milestone::Armour)] = 400;
    games[1].won = true;
    games[1].turns = 500;
    games[1].deaths = {{30, DeathCause::Blows}};
    games[1].milestones[static_cast<size_t>(Milestone::Weapon)] = 30;
    games[2].turns = 2000;
    const Summary s = Summarise(games);
    EXPECT_EQ(s.games, 3);
    EXPECT_EQ(s.wins, 2);
    EXPECT_EQ(*s.medianTurnsToWin, 500);
    EXPECT_EQ(*s.p90TurnsToWin, 900);
    EXPECT_DOUBLE_EQ(s.deathsPerGame, 1.0);
    EXPECT_DOUBLE_EQ(s.causeShare.at("blows"), 2.0 / 3);
    EXPECT_DOUBLE_EQ(s.causeShare.at("trap"), 1.0 / 3);
    EXPECT_EQ(s.reached[static_cast<size_t>(Milestone::Weapon)], 2);
    EXPECT_EQ(s.reached[static_cast<size_t>(Milestone::Armour)], 1);
    // The armour took 390 turns after the weapon; the weapon 10 or 30 from the start.
    ASSERT_TRUE(s.slowest);
    EXPECT_EQ(*s.slowest, static_cast<int>(Milestone::Armour));
    EXPECT_EQ(*s.slowestSpan, 390);
}

TEST(AutoplayReport, WhereTheTurnsOfTheGamesWonWent) {
    const auto at = [](Activity a) { return static_cast<size_t>(a); };
    std::vector<GameRecord> games(3);
    games[0].won = true;
    games[0].turns = 1000;
    games[0].activities[at(Activity::Hunt)] = {600, 300, 0};
    games[0].activities[at(Activity::Food)] = {400, 0, 104};
    games[0].turnsLostToDeaths = 100;
    games[1].won = true;
    games[1].turns = 500;
    games[1].activities[at(Activity::Hunt)] = {100, 40, 0};
    games[1].activities[at(Activity::Food)] = {400, 0, 52};
    // A game not won says nothing of how the winners spent their turns.
    games[2].turns = 2000;
    games[2].activities[at(Activity::Scavenge)] = {2000, 0, 0};
    games[2].turnsLostToDeaths = 2000;
    const Summary s = Summarise(games);
    // Shares by nearest rank over the two won games: the lower of each pair.
    EXPECT_DOUBLE_EQ(*s.medianTurnShare[at(Activity::Hunt)], 0.2);
    EXPECT_DOUBLE_EQ(*s.medianTurnShare[at(Activity::Food)], 0.4);
    EXPECT_DOUBLE_EQ(*s.medianTurnShare[at(Activity::Scavenge)], 0.0);
    EXPECT_DOUBLE_EQ(*s.medianGoldIn[at(Activity::Hunt)], 40);
    EXPECT_DOUBLE_EQ(*s.medianGoldOut[at(Activity::Food)], 52);
    EXPECT_DOUBLE_EQ(*s.medianLostShare, 0.0);

    std::ostringstream json;
    WriteJson(json, games, s);
    EXPECT_NE(json.str().find("\"Food\": {\"turns\": 400, \"goldIn\": 0, \"goldOut\": 104}"), std::string::npos);
    EXPECT_NE(json.str().find("\"turnsLostToDeaths\": 100"), std::string::npos);
}

}  // namespace
