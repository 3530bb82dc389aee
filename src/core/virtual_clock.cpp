/*
 * Simulates timers on a millisecond clock. Each timer keeps its period, its due time and an order
 * stamp. TakeDue fires the earliest timer due by a target time, breaking ties by order, and moves
 * the clock forward.
 */
#include "core/virtual_clock.h"

void VirtualClock::Start(Timer id, int periodMs) {
    // A period below 1 becomes 1, so a timer that fires always moves its due time forward.
    if (periodMs < 1) periodMs = 1;
    timers_[id] = RunningTimer{periodMs, now_ + periodMs, nextOrder_++};
}

void VirtualClock::Kill(Timer id) {
    timers_.erase(id);
}

int VirtualClock::Period(Timer id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.period;
}

std::optional<int64_t> VirtualClock::Due(Timer id) const {
    auto it = timers_.find(id);
    if (it == timers_.end()) return std::nullopt;
    return it->second.due;
}

std::optional<int64_t> VirtualClock::NextDue() const {
    std::optional<int64_t> next;
    for (const auto& [id, timer] : timers_)
        if (!next || timer.due < *next) next = timer.due;
    return next;
}

void VirtualClock::Pause(int64_t ms) {
    if (ms > 0) now_ += ms;
}

std::optional<Timer> VirtualClock::TakeDue(int64_t target) {
    Timer id{};
    const RunningTimer* next = nullptr;
    for (const auto& [timerId, timer] : timers_) {
        if (timer.due > target) continue;
        // When due times are equal, the lower order stamp wins. Firing gives a timer a new stamp,
        // so two timers that come due together alternate.
        if (!next || timer.due < next->due ||
            (timer.due == next->due && timer.order < next->order)) {
            next = &timer;
            id = timerId;
        }
    }
    if (!next) {
        // When no timer is due, the clock moves to the target but never moves backward.
        if (target > now_) now_ = target;
        return std::nullopt;
    }
    // A timer that came due while the game was paused fires once, now.
    if (next->due > now_) now_ = next->due;
    RunningTimer& fired = timers_[id];
    fired.due = now_ + fired.period;
    fired.order = nextOrder_++;
    return id;
}
