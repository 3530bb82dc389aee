#include "core/format.h"
#include "core/game_view.h"
#include "data/location.h"

namespace {
constexpr int OpenLandTile = 2;
constexpr int PlayerColumn = 9;
constexpr int PlayerRow = 5;
}  // namespace

int CTellur2View::PlayerTile() const {
    switch (vehicle) {
    case 0:
        return player.playerClass <= 3 ? 60 + static_cast<int>(player.playerClass) : 60;
    case 1:
        return 17;
    case 2:
        return 18;
    case 3:
        return 19;
    case 4:
        return 20;
    default:
        return 60;
    }
}

void CTellur2View::RedrawMapView() {
    ClearScreen();
    const LocationKind kind = KindOf(player.location);
    if ((kind == LocationKind::Surface || kind == LocationKind::Settlement) &&
        PromptState < Prompt::Space) {
        const int px = static_cast<int>(player.x);
        const int py = static_cast<int>(player.y);
        for (int c = 0; c < 20; ++c) {
            for (int r = 0; r < 10; ++r) {
                const int mx = px + c - PlayerColumn;
                const int my = py + r - PlayerRow;
                int tile;
                if (kind == LocationKind::Surface)
                    tile = mapGrid[SurfaceCell(mx, my)] / 4;
                else if (mx >= 0 && mx < 64 && my >= 0 && my < 64)
                    tile = mapGrid[my * 64 + mx] / 4;
                else
                    tile = OpenLandTile;
                DrawTile(c, r, tile);
            }
        }
        DrawTile(PlayerColumn, PlayerRow, PlayerTile());
    }
    DrawMessageLines();
    DrawStatusPanel();
}

void CTellur2View::DrawMessageLines() {
    for (int i = 0; i < 4; ++i) DrawText(0, 20 + i, messageLines[i], false);
}

void CTellur2View::DrawStatusPanel() {
    if (PromptState < Prompt::Space) {
        DrawText(30, 20, "H.P.=", false);
        DrawText(35, 20, Format("%.4d", static_cast<int>(player.hp)), player.hp < 100);
        DrawText(30, 21, "FOOD=", false);
        DrawText(35, 21, Format("%.4d", static_cast<int>(player.food)), player.food < 100);
        DrawText(30, 22, Format("EXP.=%.4d", static_cast<int>(player.exp)), false);
        DrawText(30, 23, Format("GOLD=%.4d", static_cast<int>(player.gold)), false);
    } else {
        DrawText(30, 20, Format("  FUEL=%.2d", static_cast<int>(player.items[Item::TriLithium])),
                 false);
        DrawText(30, 21, Format("  XENO=%d", xeno), false);
        DrawText(30, 22, Format("  YAKO=%d", yako), false);
        DrawText(30, 23, Format("  ZABO=%d", zabo), false);
    }
}
