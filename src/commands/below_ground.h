#pragma once
// The chances below ground that the world's designer weighs as the game does:
// a trap on a step, and what a chest below the deepest level gives.

// A step onto a square of level `level` springs a trap when a draw of
// 0..TrapDraws - 1 falls below the level: level 0 has none, level 15 one step
// in about seventeen.
constexpr int TrapDraws = 256;
constexpr bool TrapSprings(int draw, int level) {
    return draw < level;
}
// How many of the TrapDraws draws spring a trap on a step onto `level`.
constexpr int TrapSpringingDraws(int level) {
    int draws = 0;
    for (int d = 0; d < TrapDraws; ++d) draws += TrapSprings(d, level) ? 1 : 0;
    return draws;
}
// The chance that a step onto `level` springs a trap.
constexpr double TrapChance(int level) {
    return TrapSpringingDraws(level) / static_cast<double>(TrapDraws);
}

// A chest above the deepest level gives gold when a draw of
// 0..ChestGiftDraws - 1 is at least 64 (three chests in four); the amount is
// a second draw of 0..ChestGoldDraws - 1 with twice the level added, masked
// as the game always has.
constexpr int ChestGiftDraws = 256;
constexpr bool ChestGivesGold(int draw) {
    return draw >= 64;
}
constexpr int ChestGoldDraws = 32;
constexpr int ChestGold(int draw, int level) {
    return (draw + 2 * level) & 119;
}
