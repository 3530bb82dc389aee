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

}  // namespace autoplay
