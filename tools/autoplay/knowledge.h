#pragma once
// What a player who read the guide and explored the world knows before a
// game: the world's files as shipped, read with the game's own loaders. The
// surface of each age (with the creatures lifted off the ground they stand
// on), where its places are, and each settlement's counters, ruler and
// people.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/planner.h"
#include "data/creature_table.h"
#include "town/town_rules.h"

namespace autoplay {

using Map = std::array<uint8_t, 4096>;

// Where a shop serves: stand on `stand` and transact towards `direction`
// (0 west, 1 north, 2 east, 3 south).
struct Counter {
    Spot stand;
    int direction = 0;
    Shop shop = Shop::Weapon;
};

struct Settlement {
    std::string code;
    Map map{};  // tiles, the people lifted off
    CreatureTable people{};
    std::vector<Counter> counters;
    std::optional<Spot> ruler;  // where the ruler sits
    // Where the person who speaks with this behaviour code stands (people
    // who speak never move).
    std::optional<Spot> SpeakerOf(int behaviour) const;
};

struct Age {
    bool present = false;
    Map map{};  // tiles, the creatures lifted off
    // The entrance of each kind of place ('1' village .. '5' dungeon).
    std::map<char, Spot> places;
    std::optional<Spot> vezur;  // where Vezur stands, if on this map
};

// The far world a rocket reaches, whose map and castle the guide names.
inline constexpr int FarWorld = 9;

struct WorldKnowledge {
    std::array<Age, 5> ages;
    std::map<std::string, Settlement> settlements;
    std::map<std::string, Map> below;  // towers and dungeons: 16 levels of 16 x 16
    Age farWorld;  // the surface of the far world ("90")

    // The surface a location code names: an age of Earth, or the far world.
    const Age* AgeOf(const std::string& code) const;
    // Reads everything from a world folder; false when the start's map is missing.
    bool Load(const std::filesystem::path& folder);
    const Settlement* SettlementOf(const std::string& code) const;
    const Counter* CounterOf(const std::string& code, Shop shop) const;
};

// The counters of a settlement map: a counter square with a merchant one
// square beyond it, served from the open square before it.
std::vector<Counter> FindCounters(const Map& map, bool town);

}  // namespace autoplay
