// The autoplayer's parts that can be wrong on their own: the walk planner,
// the reading of a death's cause from the message lines, the counters found
// in a settlement map, and the figures of the report.

#include <gtest/gtest.h>

#include <set>

#include "autoplay/death_cause.h"
#include "autoplay/knowledge.h"
#include "autoplay/planner.h"
#include "autoplay/report.h"
#include "core/tiles.h"
#include "data/location.h"

namespace {

using autoplay::Counter;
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

}  // namespace
