/*
 * Renders a tile by drawing it into the view's own screen at the map view's top-left cell, reading
 * those pixels back, and restoring the screen afterwards.
 */
#include "render/qt/tile_icon.h"

#include "core/game_view.h"
#include "render/screen_layout.h"

QImage TileIcon(CTellur2View& view, int tile, int scale) {
    // The whole buffer is saved because DrawTile overwrites cell (0, 0), which the view may be
    // showing.
    const ScreenBuffer saved = view.screen;
    view.DrawTile(0, 0, tile);
    QImage image(TileSize, TileSize, QImage::Format_ARGB32);
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x) {
            const int value = PixelAt(view.screen, x, y);
            image.setPixel(x, y, value == 0 ? 0u : 0xFF000000u | ColorToRgb(view.colorMap[value]));
        }
    view.screen = saved;
    if (scale <= 1) return image;
    return image.scaled(TileSize * scale, TileSize * scale, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}
