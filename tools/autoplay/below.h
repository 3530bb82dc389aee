#pragma once
// Routes below ground, planned on a tower's or dungeon's sixteen levels as
// its file ships: steps on a level, ladders between levels and the ladder
// out. A step on level L risks a trap with chance L/256, so the planner
// weighs each step by its level as well as by its length.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace autoplay {

using Levels = std::array<uint8_t, 4096>;

// One place below ground; `level` -1 stands for the surface outside.
struct Deep {
    int level = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const Deep&, const Deep&) = default;
};

// The first move of a route: a step (0 west, 1 north, 2 east, 3 south), or
// a ladder ('K' climb, 'D' descend).
struct BelowMove {
    int step = -1;
    int ladder = 0;
};

struct BelowRoute {
    BelowMove first;
    int steps = 0;           // squares walked
    int ladders = 0;         // ladders taken
    double traps = 0;        // the traps to expect on the way
    Deep end;
};

// Whether a level cell can be walked (the creature bits ignored).
bool WalkableCell(int cell);

// The cheapest route from `from` to a place `goal` accepts (the surface
// included when goal accepts level -1), over cells `open` allows (all
// walkable cells when empty). nullopt when none; an empty route (no first
// move) when `from` is a goal.
std::optional<BelowRoute> PlanBelow(const Levels& levels, bool tower, Deep from,
                                    const std::function<bool(const Deep&)>& goal,
                                    const std::function<bool(const Deep&)>& open = {});

// The gold a chest of level `level` gives on average (a chest of the deepest
// level holds tri-lithium, no gold).
double ExpectedChestGold(int level);

// Whether a full chest is worth the traps of going for it: the gold of the
// full chests round it on its level (a room is looted in one go) against
// `goldPerTrap` for each trap to expect on the way there (`route`) and out
// again, beyond those of going out from `here` directly. `full` tells which
// chests are still full.
// `outTraps` gives the traps to expect on the way out from a place.
bool WorthTheTraps(const Levels& levels, Deep here, const BelowRoute& route,
                   const std::function<bool(const Deep&)>& full,
                   const std::function<double(const Deep&)>& outTraps, double goldPerTrap);
// The traps to expect on the way out from `from` (a large number when there
// is none).
double TrapsOut(const Levels& levels, bool tower, Deep from);

// A visit for gold alone, as planned from the file: from the arrival, the
// cheapest full chest on a level no deeper than `deepest` (counted as the
// game counts, from the arrival's level 0) that is worth its traps, then the
// next, while the steps taken and those back out stay within `steps`; then
// out.
struct GoldTour {
    double gold = 0;   // expected
    int steps = 0;     // squares walked, there and back out
    double traps = 0;  // expected
    int chests = 0;
};
GoldTour PlanGoldTour(const Levels& levels, bool tower, Deep arrival, int deepest, int steps,
                      double goldPerTrap);

}  // namespace autoplay
