#pragma once
// The routes a player takes through the built world, walked on its maps:
// from the start to a settlement of each era, from each era gate square to
// the places of its era, from the arrival square to the deepest level of each
// dungeon, and past the force fields to Vezur with the ring. Each answers
// with what cannot be reached, one line a fault.

#include <map>
#include <string>
#include <vector>

#include "worldc/world_reach.h"

namespace worldc {

// The locations of a data directory, by the suffix of their file names
// ("x20", "g30"), read as the game reads them.
struct BuiltWorld {
    std::map<std::string, MapTables> locations;
    // Files of a place with a map that are missing or of the wrong size.
    std::vector<std::string> damaged;

    const MapTables* Find(const std::string& suffix) const;
};

// Reads every location the game can name from `dir`: the five eras of Earth
// and the nine planets, each kind of map.
BuiltWorld ReadBuiltWorld(const std::string& dir);

// The suffix of the files of location `code` on planet `planet` (0: Earth).
std::string FileSuffix(int planet, const std::string& code);

std::vector<std::string> StartToEachEra(const BuiltWorld& world);
std::vector<std::string> GatesToPlaces(const BuiltWorld& world);
std::vector<std::string> DungeonsToDeepest(const BuiltWorld& world);
std::vector<std::string> VezurBehindFields(const BuiltWorld& world);

}  // namespace worldc
