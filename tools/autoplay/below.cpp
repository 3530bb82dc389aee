#include "autoplay/below.h"

#include <algorithm>
#include <cstdlib>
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
constexpr double LadderCost = 1;
constexpr int Surface = 16 * 256;  // the node of the surface
// Chests this many steps apart (along the grid, walls not counted) make one
// room, looted in one go.
constexpr int RoomReach = 3;
constexpr double NoWayOut = 1e9;

int Node(const Deep& d) {
    return d.level < 0 ? Surface : d.level * 256 + d.y * 16 + d.x;
}

Deep Place(int node) {
    if (node == Surface) return Deep{-1, 0, 0};
    return Deep{node / 256, node % 16, (node / 16) % 16};
}

}  // namespace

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
        if (c > cost[static_cast<size_t>(node)]) continue;
        const Deep here = Place(node);
        if (goal(here)) {
            found = node;
            break;
        }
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
            relax(to, 1 + TrapWeight * TrapChance(here.level), BelowMove{d, 0});
        }
        const int cell = levels[static_cast<size_t>(node)];
        for (const bool up : {true, false}) {
            if (up ? !HasLadderUp(cell) : !HasLadderDown(cell)) continue;
            const int level = LadderLeadsTo(tower, here.level, up);
            if (level >= Cell::Levels) continue;
            const Deep to{level < 0 ? -1 : level, level < 0 ? 0 : here.x, level < 0 ? 0 : here.y};
            relax(to, LadderCost, BelowMove{-1, up ? 'K' : 'D'});
        }
    }
    if (found < 0) return std::nullopt;
    BelowRoute route;
    route.end = Place(found);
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

double ExpectedChestGold(int level) {
    if (level < 0 || level >= Cell::LastLevel) return 0;
    int gifts = 0;
    for (int d = 0; d < ChestGiftDraws; ++d) gifts += ChestGivesGold(d) ? 1 : 0;
    double gold = 0;
    for (int d = 0; d < ChestGoldDraws; ++d) gold += ChestGold(d, level);
    return gold / ChestGoldDraws * gifts / ChestGiftDraws;
}

double TrapsOut(const Levels& levels, bool tower, Deep from) {
    const auto back = PlanBelow(levels, tower, from, [](const Deep& d) { return d.level < 0; });
    return back ? back->traps : NoWayOut;
}

bool WorthTheTraps(const Levels& levels, Deep here, const BelowRoute& route,
                   const std::function<bool(const Deep&)>& full,
                   const std::function<double(const Deep&)>& outTraps, double goldPerTrap) {
    const double traps = route.traps + outTraps(route.end) - std::min(outTraps(here), NoWayOut / 2);
    double gold = 0;
    const Deep c = route.end;
    for (int y = c.y - RoomReach; y <= c.y + RoomReach; ++y)
        for (int x = c.x - RoomReach; x <= c.x + RoomReach; ++x) {
            const Deep d{c.level, x, y};
            if (x < 0 || y < 0 || x >= Cell::Side || y >= Cell::Side) continue;
            if (std::abs(x - c.x) + std::abs(y - c.y) > RoomReach) continue;
            if ((levels[static_cast<size_t>(Node(d))] & Cell::FeatureMask) == Cell::Chest && full(d))
                gold += ExpectedChestGold(d.level);
        }
    return gold >= goldPerTrap * traps;
}

GoldTour PlanGoldTour(const Levels& levels, bool tower, Deep arrival, int deepest, int steps,
                      double goldPerTrap) {
    GoldTour tour;
    std::vector<bool> taken(static_cast<size_t>(Surface), false);
    std::vector<bool> passed(static_cast<size_t>(Surface), false);
    const auto out = [](const Deep& d) { return d.level < 0; };
    const auto full = [&](const Deep& d) { return !taken[static_cast<size_t>(Node(d))]; };
    std::vector<double> outMemo(static_cast<size_t>(Surface), -1);
    const auto outTraps = [&](const Deep& d) {
        double& known = outMemo[static_cast<size_t>(Node(d))];
        if (known < 0) known = TrapsOut(levels, tower, d);
        return known;
    };
    Deep here = arrival;
    for (;;) {
        const auto next = PlanBelow(levels, tower, here, [&](const Deep& d) {
            if (d.level < 0 || d.level > deepest || d.level >= Cell::LastLevel) return false;
            const int n = Node(d);
            return (levels[static_cast<size_t>(n)] & Cell::FeatureMask) == Cell::Chest &&
                   !taken[static_cast<size_t>(n)] && !passed[static_cast<size_t>(n)];
        });
        if (!next) break;
        if (!WorthTheTraps(levels, here, *next, full, outTraps, goldPerTrap)) {
            passed[static_cast<size_t>(Node(next->end))] = true;
            continue;
        }
        const auto back = PlanBelow(levels, tower, next->end, out);
        if (!back || tour.steps + next->steps + back->steps > steps) break;
        tour.steps += next->steps;
        tour.traps += next->traps;
        tour.gold += ExpectedChestGold(next->end.level);
        ++tour.chests;
        taken[static_cast<size_t>(Node(next->end))] = true;
        here = next->end;
    }
    if (const auto back = PlanBelow(levels, tower, here, out)) {
        tour.steps += back->steps;
        tour.traps += back->traps;
    }
    return tour;
}

}  // namespace autoplay
