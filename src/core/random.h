#pragma once
#include <cstdint>

// The game's one random generator: a linear congruential generator giving
// 0..32767 per draw. Seeded with 1, its first draws are 41, 18467, 6334.
class Random {
public:
    void Seed(uint32_t seed) { state_ = seed; }
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 32767u);
    }
    // rand mod n, for n > 0.
    int Below(int n) { return Next() % n; }
    uint32_t State() const { return state_; }

private:
    uint32_t state_ = 1;
};
