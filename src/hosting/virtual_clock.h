#pragma once
// The window timers on a clock of counted milliseconds: the headless host
// runs the game on it, and the window runs on it while a recording is made,
// so that a recorded game replays tick for tick.
//
// Starting a running timer restarts its period. Timers come due in time
// order, ties in start order. A pause moves the clock and fires nothing; a
// timer that came due several times meanwhile fires once.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/game_states.h"

class VirtualClock {
public:
    int64_t Now() const { return now_; }
    void Start(Timer id, int periodMs);
    // Starts a timer whose first period ends at `due`, which may lie in the
    // past: the timer is then overdue and fires at the next step.
    void StartAt(Timer id, int periodMs, int64_t due);
    void Kill(Timer id);
    bool Running(Timer id) const { return Find(id) != nullptr; }
    // Period of a running timer, or 0.
    int Period(Timer id) const;
    // When a running timer comes due next, or nullopt.
    std::optional<int64_t> Due(Timer id) const;
    // When the next timer comes due, or nullopt when none runs.
    std::optional<int64_t> NextDue() const;
    // A running timer and when it comes due next.
    struct Scheduled {
        Timer id;
        int period;
        int64_t due;
    };
    // The running timers in the order that breaks ties between those due
    // together: starting them again in this order keeps it.
    std::vector<Scheduled> Schedule() const;
    // Moves the clock by ms without firing anything.
    void Pause(int64_t ms);
    // The next timer due by `target`: the clock moves to its due time (if
    // that is later than now) and the timer's next period starts. nullopt
    // when none is due; the clock then stands at `target` (if later).
    std::optional<Timer> TakeDue(int64_t target);

private:
    struct RunningTimer {
        Timer id;
        int period;
        int64_t due;
        uint64_t order;  // start order breaks ties between timers due together
    };
    const RunningTimer* Find(Timer id) const;
    // A handful of timers, restarted on every turn: a flat list costs no
    // allocation once it has held them all.
    std::vector<RunningTimer> timers_;
    int64_t now_ = 0;
    uint64_t nextOrder_ = 0;
};
