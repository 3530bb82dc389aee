#pragma once
// Walks planned on a square grid by breadth-first search: the shortest run of
// four-way steps from a square to the nearest of a set of goal squares, over
// the squares a predicate calls open. Surface maps wrap at their edges;
// settlements and dungeon levels do not.

#include <functional>
#include <optional>
#include <vector>

namespace autoplay {

// The steps of the four directions, in the order of the arrow keys: west,
// north, east, south.
inline constexpr int StepX[4] = {-1, 0, 1, 0};
inline constexpr int StepY[4] = {0, -1, 0, 1};

struct Spot {
    int x = 0;
    int y = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
};

struct Grid {
    int side = 64;
    bool wraps = false;
    // Whether a walker may stand on (x, y); the start need not be open.
    std::function<bool(int x, int y)> open;
    // Whether (x, y) is a goal; a goal need not be open (the walk then ends
    // beside it, next to a person or a counter), see `stopBeside`.
    std::function<bool(int x, int y)> goal;
    // The walk ends on a square next to a goal instead of on it.
    bool stopBeside = false;
    // Steps further than this are not searched.
    int maxSteps = 1 << 20;
};

// The direction index of each step (0 west, 1 north, 2 east, 3 south: the
// order of the arrow keys), from `from` to the nearest goal; empty when the
// walker stands there already, nullopt when no goal can be reached.
std::optional<std::vector<int>> PlanWalk(const Grid& grid, Spot from);

// The square one step from `at` in direction `d` on the grid: wrapped, or
// nullopt off an edge that does not wrap.
std::optional<Spot> StepFrom(const Grid& grid, Spot at, int d);

}  // namespace autoplay
