#pragma once
// The copy of one tile into the map view, shared by DrawTile and the map
// redraw, which draws 200 of them on every key and so wants it inline.

#include <cstdint>
#include <cstring>

#include "render/screen_layout.h"

// Copies a tile's 16 rows of 4 bytes to the map view's cell (column, row),
// which the caller keeps inside the view: tile rows 2k and 2k + 1 go to line
// 16 row + 2k of bank 0 and of bank 1.
inline void CopyTile(ScreenBuffer& screen, int column, int row, const uint8_t* tile) {
    uint8_t* even = screen.data() + LineOffset(TileSize * row) + 4 * column;
    uint8_t* odd = even + BankSize;
#pragma GCC unroll 8
    for (int k = 0; k < TileSize / 2; ++k) {
        std::memcpy(even + k * BytesPerLine, tile + 8 * k, 4);
        std::memcpy(odd + k * BytesPerLine, tile + 8 * k + 4, 4);
    }
}
