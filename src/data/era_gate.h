#pragma once
// The four squares, by era and slot (phase / 2), where the era gate stands.

#include <cstdint>

#include "core/square.h"
#include "data/player_record.h"

// Earth's eras "0" to "4", each with a gate.
constexpr int EraCount = 5;
// The gate stays this many turns on a square; its phase steps by 2 through 0..6.
constexpr uint32_t EraGateTurns = StartGateCountdown;
constexpr uint32_t EraGatePhases = 8;

constexpr Square EraGatePositions[EraCount][4] = {
    {{29, 56}, {31, 56}, {33, 56}, {35, 56}}, {{34, 8}, {47, 28}, {36, 56}, {20, 37}},
    {{16, 16}, {48, 24}, {42, 24}, {19, 52}}, {{56, 52}, {28, 12}, {33, 23}, {20, 52}},
    {{18, 23}, {50, 34}, {52, 24}, {8, 11}},
};

// The slot of the era gate's phase (0, 2, 4 or 6); a damaged phase still
// names one of the four slots.
constexpr int EraGateSlot(unsigned phase) {
    return static_cast<int>((phase / 2) & 3);
}

// The era the gate in `slot` leads to from era `era`: the four slots lead to
// the four other eras, in ascending order.
constexpr int EraGateTarget(int slot, int era) {
    return slot < era ? slot : slot + 1;
}
