/*
 * Plans walks by breadth-first search over a square grid. StepFrom moves one square, wrapping or
 * refusing at edges. PlanWalk expands squares in order of distance from the start and records the
 * direction that first reached each one. The first square taken that counts as reached is a
 * nearest one, so walking back its recorded directions gives a shortest walk.
 */
#include "autoplay/planner.h"

#include <algorithm>
#include <deque>

namespace autoplay {

std::optional<Spot> StepFrom(const Grid& grid, Spot at, int d) {
    int x = at.x + StepX[d];
    int y = at.y + StepY[d];
    if (grid.wraps) {
        // Adding side before the remainder handles stepping left from column 0: (0 - 1 + 64) % 64
        // = 63.
        x = (x + grid.side) % grid.side;
        y = (y + grid.side) % grid.side;
    } else if (x < 0 || y < 0 || x >= grid.side || y >= grid.side) {
        return std::nullopt;
    }
    return Spot{x, y};
}

std::optional<std::vector<int>> PlanWalk(const Grid& grid, Spot from) {
    const int n = grid.side * grid.side;
    // A start off the grid gives nullopt, even on a wrapping grid.
    if (from.x < 0 || from.y < 0 || from.x >= grid.side || from.y >= grid.side) return std::nullopt;
    const auto index = [&](Spot c) { return c.y * grid.side + c.x; };
    const auto reached = [&](Spot c) {
        if (!grid.stopBeside) return grid.goal(c.x, c.y);
        for (int d = 0; d < 4; ++d)
            if (const auto next = StepFrom(grid, c, d); next && grid.goal(next->x, next->y))
                return true;
        return false;
    };
    std::vector<int> cameBy(static_cast<size_t>(n), -1);  // the direction taken into a square
    std::vector<int> distance(static_cast<size_t>(n), -1);
    std::deque<Spot> queue{from};
    distance[static_cast<size_t>(index(from))] = 0;
    while (!queue.empty()) {
        const Spot at = queue.front();
        queue.pop_front();
        // Goals are tested as squares leave the queue, the start included, so a start already at a
        // goal gives an empty list.
        if (reached(at)) {
            std::vector<int> steps;
            for (Spot c = at; !(c == from);) {
                const int d = cameBy[static_cast<size_t>(index(c))];
                steps.push_back(d);
                // Each step back goes opposite the recorded direction: a square entered going east
                // (2) is left going west (0).
                c = *StepFrom(grid, c, (d + 2) % 4);
            }
            std::reverse(steps.begin(), steps.end());
            return steps;
        }
        // Squares at maxSteps are still tested as goals but not expanded.
        if (distance[static_cast<size_t>(index(at))] >= grid.maxSteps) continue;
        for (int d = 0; d < 4; ++d) {
            const auto next = StepFrom(grid, at, d);
            // A distance of 0 or more marks a square already queued, so each square is queued at
            // most once.
            if (!next || distance[static_cast<size_t>(index(*next))] >= 0) continue;
            if (!grid.open(next->x, next->y)) continue;
            distance[static_cast<size_t>(index(*next))] = distance[static_cast<size_t>(index(at))] + 1;
            cameBy[static_cast<size_t>(index(*next))] = d;
            queue.push_back(*next);
        }
    }
    return std::nullopt;
}

}  // namespace autoplay
