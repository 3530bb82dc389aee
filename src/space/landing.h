#pragma once
// Where a granted landing puts the rocket, and where a craft may come down.

#include <string>

#include "core/tiles.h"

// Bodies 0 (Earth) to 9 (planet X) can be landed on; 10 is the Sun.
constexpr int LandablePlanets = 10;

// The LocationCode a landing on planet p loads: Earth lands on its last
// era's surface, every other body on its own surface ("10" ... "90").
inline std::string LandingLocationCode(int planet) {
    constexpr char EarthLandingEra = '4';
    return std::string(1, planet == 0 ? EarthLandingEra : static_cast<char>('0' + planet)) + "0";
}

// A plane or rocket lands only on open land whose byte has both low bits clear.
constexpr bool CraftCanLandOn(int byte) {
    return byte == TileByte(Tile::OpenLand);
}
