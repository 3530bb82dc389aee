/*
 * Plans routes below ground with Dijkstra's algorithm over 4096 level cells plus one surface node,
 * numbered level * 256 + y * 16 + x. A step costs one square plus TrapWeight times the trap chance
 * of its level, and a ladder costs LadderCost. The surface is a dead end that only a ladder
 * leading out of the levels reaches. Parent links and the move into each node are recorded, then
 * walked back from the goal to count steps, ladders and expected traps and to find the first move.
 */
#include "autoplay/below.h"

#include <queue>
#include <vector>

#include "autoplay/planner.h"
#include "commands/below_ground.h"
#include "data/dungeon_cell.h"

namespace autoplay {

namespace {

// The cost of a step on level L: one square plus the trap it may spring,
// counted as this many squares (a trap without tools ends the life).
constexpr double TrapWeight = 400;
// Ladders are weighed as a single square, with no trap risk.
constexpr double LadderCost = 1;
// 4096, one past the last cell index, so the planner's arrays have 4097 entries; the Levels array
// itself must never be indexed with it.
constexpr int Surface = 16 * 256;  // the node of the surface

// Example: level 2, x 3, y 5 gives 512 + 80 + 3 = 595; Place(595) gives back level 2, x 595 % 16 =
// 3, y 37 % 16 = 5.
int Node(const Deep& d) {
    return d.level < 0 ? Surface : d.level * 256 + d.y * 16 + d.x;
}

Deep Place(int node) {
    if (node == Surface) return Deep{-1, 0, 0};
    return Deep{node / 256, node % 16, (node / 16) % 16};
}

}  // namespace

// Masking with FeatureMask drops the creature bits; a cell with both ladders is walkable too.
bool WalkableCell(int cell) {
    const int feature = cell & Cell::FeatureMask;
    return feature == Cell::Floor || feature == Cell::LadderUp || feature == Cell::LadderDown ||
           feature == (Cell::LadderUp | Cell::LadderDown) || feature == Cell::Chest ||
           feature == Cell::Door || feature == Cell::InnerDoor;
}

std::optional<BelowRoute> PlanBelow(const Levels& levels, bool tower, Deep from,
                                    const std::function<bool(const Deep&)>& goal,
                                    const std::function<bool(const Deep&)>& open) {
    constexpr int Nodes = Surface + 1;
    // 1e18 marks a node as not reached yet.
    std::vector<double> cost(Nodes, 1e18);
    std::vector<int> parent(Nodes, -1);
    std::vector<BelowMove> via(Nodes);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    const int start = Node(from);
    cost[static_cast<size_t>(start)] = 0;
    queue.push({0, start});
    const auto walkable = [&](const Deep& d) {
        if (d.level < 0) return true;
        if (d.x < 0 || d.y < 0 || d.x >= Cell::Side || d.y >= Cell::Side) return false;
        if (open) return open(d);
        return WalkableCell(levels[static_cast<size_t>(Node(d))]);
    };
    int found = -1;
    while (!queue.empty()) {
        const auto [c, node] = queue.top();
        queue.pop();
        // A node can sit in the queue several times; entries that are costlier than its best known
        // cost are stale and skipped.
        if (c > cost[static_cast<size_t>(node)]) continue;
        const Deep here = Place(node);
        // The goal is tested when a node is popped, so the node found has its cheapest cost; a
        // start that is already a goal returns a route with no moves.
        if (goal(here)) {
            found = node;
            break;
        }
        // The surface has no onward moves; a route can only end there.
        if (here.level < 0) continue;
        const auto relax = [&](const Deep& to, double step, BelowMove move) {
            const int n = Node(to);
            if (cost[static_cast<size_t>(node)] + step < cost[static_cast<size_t>(n)]) {
                cost[static_cast<size_t>(n)] = cost[static_cast<size_t>(node)] + step;
                parent[static_cast<size_t>(n)] = node;
                via[static_cast<size_t>(n)] = move;
                queue.push({cost[static_cast<size_t>(n)], n});
            }
        };
        for (int d = 0; d < 4; ++d) {
            const Deep to{here.level, here.x + StepX[d], here.y + StepY[d]};
            if (!walkable(to)) continue;
            // The trap weight uses the level being walked on, which is the same for both squares
            // of a step.
            relax(to, 1 + TrapWeight * TrapChance(here.level), BelowMove{d, 0});
        }
        const int cell = levels[static_cast<size_t>(node)];
        for (const bool up : {true, false}) {
            if (up ? !HasLadderUp(cell) : !HasLadderDown(cell)) continue;
            const int level = LadderLeadsTo(tower, here.level, up);
            // Ladders that would lead past the last level are ignored; a negative level means out
            // to the surface node.
            if (level >= Cell::Levels) continue;
            const Deep to{level < 0 ? -1 : level, level < 0 ? 0 : here.x, level < 0 ? 0 : here.y};
            relax(to, LadderCost, BelowMove{-1, up ? 'K' : 'D'});
        }
    }
    if (found < 0) return std::nullopt;
    BelowRoute route;
    route.end = Place(found);
    // Walking back from the goal overwrites `first` at each link, so the value left at the end is
    // the move made from the start; traps count the level of the square each step left.
    for (int n = found; n != start; n = parent[static_cast<size_t>(n)]) {
        const BelowMove move = via[static_cast<size_t>(n)];
        const Deep p = Place(parent[static_cast<size_t>(n)]);
        if (move.step >= 0) {
            ++route.steps;
            route.traps += TrapChance(p.level);
        } else {
            ++route.ladders;
        }
        route.first = move;
    }
    return route;
}

}  // namespace autoplay
