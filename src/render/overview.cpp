// The magical helm's overview: the whole surface or settlement map at one
// byte column and two lines a cell.

#include <cstdint>
#include <utility>

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/location.h"

namespace {

// The overview: the 64 x 64 map at one byte column and two lines a cell.
constexpr int OverviewTop = 16;
constexpr int OverviewLeftByte = 8;
// The closed tiles the overview shows solid; the era gate among them is drawn
// apart.
constexpr int FirstSolidTile = 30;
constexpr int LastSolidTile = 59;

// The two bytes a tile shows as in the overview, upper line first.
std::pair<uint8_t, uint8_t> OverviewPattern(int tile) {
    switch (tile) {
    case Tile::Water:
        return {0x00, 0x00};
    case Tile::Hurting:
        return {0xCC, 0x00};
    case Tile::OpenLand:
        return {0xC0, 0x0C};
    case Tile::DoubleBlows:
        return {0xCC, 0xCC};
    case Tile::Dungeon:
    case Tile::ForceField:
    case Tile::EraGate:
        return {0x3C, 0x3C};
    case Tile::Ground:
        return {0x33, 0x33};
    default:
        break;
    }
    if (tile == Tile::Closed || (tile >= FirstSolidTile && tile <= LastSolidTile))
        return {0xFF, 0xFF};
    return {0xF0, 0xF0};
}

}  // namespace

void CTellur2View::DrawOverview() {
    ClearScreen();
    DrawMessageLines();
    for (int c = 0; c < MapSide; ++c) {
        for (int r = 0; r < MapSide; ++r) {
            const auto [upper, lower] = OverviewPattern(TileOfByte(mapGrid[SurfaceCell(c, r)]));
            screen[static_cast<size_t>(LineOffset(OverviewTop + 2 * r) + OverviewLeftByte + c)] =
                upper;
            screen[static_cast<size_t>(LineOffset(OverviewTop + 2 * r + 1) + OverviewLeftByte +
                                       c)] = lower;
        }
    }
}
