/*
 * Keeps the running timers in a flat list and moves a millisecond clock only through Pause and
 * TakeDue. Start and StartAt replace a timer of the same id in place or append it, and stamp it
 * with a fresh order number. TakeDue picks the earliest timer due by its target, breaking ties by
 * the lowest order, moves the clock to it and stamps it again, so a fired timer goes behind the
 * others in later ties.
 */
#include "hosting/virtual_clock.h"

#include <algorithm>

const VirtualClock::RunningTimer* VirtualClock::Find(Timer id) const {
    for (const RunningTimer& timer : timers_)
        if (timer.id == id) return &timer;
    return nullptr;
}

void VirtualClock::Start(Timer id, int periodMs) {
    // A period below 1 counts as 1 here too, so a timer started at now 100 with period 0 comes due
    // at 101.
    StartAt(id, periodMs, now_ + (periodMs < 1 ? 1 : periodMs));
}

void VirtualClock::StartAt(Timer id, int periodMs, int64_t due) {
    if (periodMs < 1) periodMs = 1;
    // Restarting takes a new order number, so a restarted timer loses ties to timers started
    // before it.
    const RunningTimer started{id, periodMs, due, nextOrder_++};
    if (const RunningTimer* running = Find(id))
        timers_[static_cast<size_t>(running - timers_.data())] = started;
    else
        timers_.push_back(started);
}

void VirtualClock::Kill(Timer id) {
    std::erase_if(timers_, [id](const RunningTimer& timer) { return timer.id == id; });
}

int VirtualClock::Period(Timer id) const {
    const RunningTimer* timer = Find(id);
    return timer ? timer->period : 0;
}

std::optional<int64_t> VirtualClock::Due(Timer id) const {
    const RunningTimer* timer = Find(id);
    if (!timer) return std::nullopt;
    return timer->due;
}

std::optional<int64_t> VirtualClock::NextDue() const {
    std::optional<int64_t> next;
    for (const RunningTimer& timer : timers_)
        if (!next || timer.due < *next) next = timer.due;
    return next;
}

std::vector<VirtualClock::Scheduled> VirtualClock::Schedule() const {
    std::vector<const RunningTimer*> inOrder;
    for (const RunningTimer& timer : timers_) inOrder.push_back(&timer);
    std::sort(inOrder.begin(), inOrder.end(),
              [](const RunningTimer* a, const RunningTimer* b) { return a->order < b->order; });
    std::vector<Scheduled> schedule;
    for (const RunningTimer* timer : inOrder)
        schedule.push_back(Scheduled{timer->id, timer->period, timer->due});
    return schedule;
}

void VirtualClock::Pause(int64_t ms) {
    if (ms > 0) now_ += ms;
}

std::optional<Timer> VirtualClock::TakeDue(int64_t target) {
    RunningTimer* next = nullptr;
    for (RunningTimer& timer : timers_) {
        if (timer.due > target) continue;
        if (!next || timer.due < next->due ||
            (timer.due == next->due && timer.order < next->order))
            next = &timer;
    }
    if (!next) {
        if (target > now_) now_ = target;
        return std::nullopt;
    }
    // A timer that came due while the game was paused fires once, now.
    if (next->due > now_) now_ = next->due;
    // Counting from now rather than from the old due time skips the missed periods: due 120,
    // period 50, now 200 after a pause gives next due 250.
    next->due = now_ + next->period;
    next->order = nextOrder_++;
    return next->id;
}
