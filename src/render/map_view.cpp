/*
 * Redraws the map view, message lines and status panel. On the surface or in a settlement, and not
 * in space, a grid of tiles centred on the player's cell is copied from the tile set, with the
 * player's tile drawn over its centre. Elsewhere the whole screen is cleared and only the message
 * lines and the panel are drawn. The panel shows hit points, food, experience and gold on the
 * ground, and fuel and three counts in space.
 */
#include "core/format.h"
#include "core/game_view.h"
#include "core/tiles.h"
#include "data/location.h"
#include "render/screen_layout.h"
#include "render/tile_copy.h"

namespace {
// The first of the four rows of the message area.
constexpr int MessageRow = 20;
}  // namespace

int CTellur2View::PlayerTile() const {
    switch (vehicle) {
    case Vehicle::OnFoot:
        // Classes 0..3 each take the tile that many places after Tile::Fighter; any other class
        // shows as the fighter.
        return player.playerClass <= 3 ? Tile::Fighter + static_cast<int>(player.playerClass)
                                       : Tile::Fighter;
    case Vehicle::Horse:
        return Tile::Horse;
    case Vehicle::Frigate:
        return Tile::Frigate;
    case Vehicle::Plane:
        return Tile::Plane;
    case Vehicle::Rocket:
        return Tile::Rocket;
    default:
        return Tile::Fighter;
    }
}

void CTellur2View::RedrawMapView() {
    const LocationKind kind = KindOf(player.location);
    const bool map = (kind == LocationKind::Surface || kind == LocationKind::Settlement) && !InSpace();
    // Every key redraws: where the tiles cover their part, only the rest is cleared.
    if (map)
        ClearBelowMapView();
    else
        ClearScreen();
    if (map) {
        const int px = static_cast<int>(player.x);
        const int py = static_cast<int>(player.y);
        const bool surface = kind == LocationKind::Surface;
        for (int r = 0; r < MapViewRows; ++r) {
            // The player's row sits at view row MapViewPlayerRow, so if that row were 4 and the
            // player stood at y 10, view row 0 would show map row 6.
            const int my = py + r - MapViewPlayerRow;
            for (int c = 0; c < MapViewColumns; ++c) {
                const int mx = px + c - MapViewPlayerColumn;
                int tile;
                if (surface)
                    tile = TileOfByte(mapGrid[SurfaceCell(mx, my)]);
                else if (const auto cell = SettlementCell(mx, my))
                    tile = TileOfByte(mapGrid[*cell]);
                else
                    tile = Tile::OpenLand;  // beyond a settlement's edge
                // A map byte names one of the 64 tiles: no check needed.
                CopyTile(screen, c, r, tileSet.data() + tile * 64);
            }
        }
        // Drawn after the grid so that it covers the map tile under the player.
        DrawTile(MapViewPlayerColumn, MapViewPlayerRow, PlayerTile());
    }
    DrawMessageLines();
    DrawStatusPanel();
}

void CTellur2View::DrawMessageLines() {
    for (int i = 0; i < 4; ++i) DrawText(0, MessageRow + i, messageLines[i], false);
}

void CTellur2View::DrawStatusPanel() {
    // Columns 30..38 of the message rows.
    if (!InSpace()) {
        DrawText(30, 20, "H.P.=", false);
        // Hit points and food below 100 pass true as the last argument, unlike every other line of
        // the panel.
        DrawText(35, 20, PaddedDecimal(static_cast<int>(player.hp), 4), player.hp < 100);
        DrawText(30, 21, "FOOD=", false);
        DrawText(35, 21, PaddedDecimal(static_cast<int>(player.food), 4), player.food < 100);
        DrawText(30, 22, "EXP.=" + PaddedDecimal(static_cast<int>(player.exp), 4), false);
        DrawText(30, 23, "GOLD=" + PaddedDecimal(static_cast<int>(player.gold), 4), false);
    } else {
        DrawText(30, 20, "  FUEL=" + PaddedDecimal(static_cast<int>(player.items[Item::TriLithium]), 2),
                 false);
        DrawText(30, 21, "  XENO=" + PaddedDecimal(xeno, 1), false);
        DrawText(30, 22, "  YAKO=" + PaddedDecimal(yako, 1), false);
        DrawText(30, 23, "  ZABO=" + PaddedDecimal(zabo, 1), false);
    }
}
