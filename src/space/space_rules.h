#pragma once
// The rules of space: the cube of sectors, the bodies in it and the
// landing codes they give, the space timer's rhythm, and the star field of
// the space view with its frame.

#include <array>
#include <optional>
#include <string>

#include "core/tiles.h"

// Space is a cube of SectorsPerAxis sectors along each axis; a step past an
// edge comes back in at the other side.
constexpr int SectorsPerAxis = 10;
constexpr int WrapSector(int s) {
    return s > SectorsPerAxis - 1 ? 0 : (s < 0 ? SectorsPerAxis - 1 : s);
}

// Body numbers: 0 Earth, 1..8 Mercury to Pluto, 9 planet X, 10 the Sun.
constexpr int Earth = 0;
constexpr int TheSun = 10;
constexpr int DeepSpace = -1;

struct PlanetSector {
    int xeno, yako, zabo;
    int number;
    const char* name;  // as "YOU ARE ORBITING " prints it; the Sun has none
};

inline constexpr std::array<PlanetSector, 11> PlanetTable = {{
    {6, 6, 6, 0, "EARTH."},
    {5, 4, 5, 1, "MERCURY."},
    {3, 3, 4, 2, "VENUS."},
    {6, 2, 3, 3, "MARS."},
    {1, 3, 4, 4, "JUPITER."},
    {2, 8, 5, 5, "SATURN."},
    {9, 4, 6, 6, "URANUS."},
    {4, 0, 5, 7, "NEPTUNE."},
    {0, 1, 4, 8, "PLUTO."},
    {9, 9, 9, 9, "X."},
    {4, 4, 4, 10, ""},
}};
// A body's row is its number.
static_assert([] {
    for (size_t i = 0; i < PlanetTable.size(); ++i)
        if (PlanetTable[i].number != static_cast<int>(i)) return false;
    return true;
}());

// The surface a granted landing loads: Earth's lands in era 4, a planet on
// its own number. Only the planets 0..9 can be landed on; the Sun and deep
// space name no location.
inline std::optional<std::string> LandingCode(int body) {
    if (body < Earth || body >= TheSun) return std::nullopt;
    constexpr char EarthLandingEra = '4';
    const char first = body == Earth ? EarthLandingEra : static_cast<char>('0' + body);
    return std::string{first, '0'};
}

// Bodies Earth..LandablePlanets - 1 can be landed on.
constexpr int LandablePlanets = TheSun;

// A plane or rocket comes down only on open land whose byte has both low
// bits clear (the byte written where things are taken away).
constexpr bool CraftCanLandOn(int byte) {
    return byte == TileByte(Tile::OpenLand);
}

// The space timer steps a sector every SectorStepTicks ticks after the last
// key, and burns a unit of fuel every FuelBurnTicks.
constexpr int SectorStepTicks = 50;
constexpr int FuelBurnTicks = 150;

// The star field: stars in view units from the frame's top-left corner.
struct Star {
    int x = 0;
    int y = 0;
    friend bool operator==(const Star&, const Star&) = default;
};
constexpr int StarCount = 100;
using StarField = std::array<Star, StarCount>;

namespace SpaceView {
// The frame on the 320 x 200 screen; view units add the frame's corner.
constexpr int Left = 32;
constexpr int Top = 16;
constexpr int Right = 287;
constexpr int Bottom = 144;
// The field's extent: a moved star with x 1..MaxX and y 1..MaxY stays.
constexpr int MaxX = 255;
constexpr int MaxY = 128;
// Where scattered stars may lie: x below ScatterWidth, y below ScatterHeight.
constexpr int ScatterWidth = 256;
constexpr int ScatterHeight = 128;
// The centre the stars stream away from, and how far they go per drawing.
constexpr int CentreX = 128;
constexpr int CentreY = 64;
constexpr int StarStep = 5;
// A star leaving the field is reborn in this box near the centre.
constexpr int RebornLeft = 96;
constexpr int RebornWidth = 64;
constexpr int RebornTop = 48;
constexpr int RebornHeight = 32;
// The ship's cross, centred on (CrossX, CrossY) of the screen.
constexpr int CrossX = 160;
constexpr int CrossY = 80;
}  // namespace SpaceView

// A star's next place, moved StarStep units further out along the ray from
// the centre through it; the result is not yet checked against the field.
Star StarMovedOut(Star star);
