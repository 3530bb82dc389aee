#pragma once
// tellur2-autoplay: plays whole games as a person would, over many seeds, and
// reports how far it got, how long it took and what killed it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "autoplay/knowledge.h"
#include "autoplay/report.h"

namespace autoplay {

struct Options {
    int seeds = 1;
    uint32_t firstSeed = 1;
    int maxTurns = 20000;
    std::optional<std::filesystem::path> json;
    std::optional<std::filesystem::path> plot;
    std::optional<std::filesystem::path> data;  // unset: the built default world
    bool progress = true;
};

// One game on a scratch copy of `world`: a new character, then play until
// Vezur falls or `maxTurns` turns have passed.
GameRecord PlayGame(const WorldKnowledge& knowledge, const std::filesystem::path& world,
                    uint32_t seed, int maxTurns);

int AutoplayMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// Draws gold and hit points over turns for the first few games, and the
// spread of turns to win (or, with no win, of turns played); false when the
// picture cannot be written.
bool DrawPlot(const std::filesystem::path& file, const std::vector<GameRecord>& games);

}  // namespace autoplay
