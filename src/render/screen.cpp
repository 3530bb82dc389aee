#include <cstring>

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/file_io.h"
#include "render/screen_layout.h"

namespace {

// A round blot over a 16x16 cell, value 3 in every lit pixel.
constexpr uint8_t HitMask[16][4] = {
    {0x00, 0x0F, 0xF0, 0x00}, {0x00, 0xFF, 0xFF, 0x00}, {0x03, 0xFF, 0xFF, 0xC0},
    {0x0F, 0xFF, 0xFF, 0xF0}, {0x0F, 0xFF, 0xFF, 0xF0}, {0x3F, 0xFF, 0xFF, 0xFC},
    {0x3F, 0xFF, 0xFF, 0xFC}, {0x3F, 0xFF, 0xFF, 0xFC}, {0x3F, 0xFF, 0xFF, 0xFC},
    {0x3F, 0xFF, 0xFF, 0xFC}, {0x3F, 0xFF, 0xFF, 0xFC}, {0x0F, 0xFF, 0xFF, 0xF0},
    {0x0F, 0xFF, 0xFF, 0xF0}, {0x03, 0xFF, 0xFF, 0xC0}, {0x00, 0xFF, 0xFF, 0x00},
    {0x00, 0x0F, 0xF0, 0x00},
};

// Rotates the rows of one tile up by one place: row 0 becomes row 15.
void RotateTileUp(TileSet& tiles, int tile) {
    uint8_t* base = tiles.data() + tile * 64;  // 16 rows of 4 bytes
    uint8_t first[4] = {base[0], base[1], base[2], base[3]};
    for (int i = 0; i < 60; ++i) base[i] = base[i + 4];
    for (int i = 0; i < 4; ++i) base[60 + i] = first[i];
}

}  // namespace

void CTellur2View::ClearScreen() {
    screen.fill(0);
}

void CTellur2View::DrawText(int column, int row, const std::string& text, bool warning) {
    const uint8_t mask = warning ? 0xAA : 0xFF;
    for (unsigned char ch : text) {
        // The glyph table has 128 entries; higher codes draw as a blank cell.
        const int g = ch < 128 ? ch : 0;
        const bool blank = ch >= 128;
        // Callers keep positions inside the grid; a stray one draws nothing.
        if (column >= 0 && column < TextColumns && row >= 0 && row < TextRows) {
            for (int i = 0; i < GlyphSize; ++i) {
                const uint16_t bits = blank ? 0 : fontGlyphs[g * GlyphSize + i];
                const int at = LineOffset(GlyphSize * row + i) + 2 * column;
                screen[at] = static_cast<uint8_t>((bits >> 8) & mask);
                screen[at + 1] = static_cast<uint8_t>(bits & mask);
            }
        }
        // Past column 38 the text goes on at column 1 of the next row; a string
        // started at column 39 wraps after its first character instead of
        // running off the line.
        ++column;
        if (column >= 39) {
            column = 1;
            ++row;
            if (row >= TextRows) {
                column = 0;
                row = 0;
            }
        }
    }
}

void CTellur2View::DrawTile(int column, int row, int tile) {
    if (column < 0 || column >= MapViewColumns || row < 0 || row >= MapViewRows || tile < 0 ||
        tile >= Tile::Count)
        return;
    // Tile rows 2k and 2k + 1 go to line 16 row + 2k of bank 0 and of bank 1.
    const uint8_t* src = tileSet.data() + tile * 64;
    uint8_t* even = screen.data() + LineOffset(TileSize * row) + 4 * column;
    uint8_t* odd = screen.data() + LineOffset(TileSize * row + 1) + 4 * column;
    for (int k = 0; k < 8; ++k) {
        std::memcpy(even + k * BytesPerLine, src + 8 * k, 4);
        std::memcpy(odd + k * BytesPerLine, src + 8 * k + 4, 4);
    }
}

void CTellur2View::MarkSquare(int column, int row) {
    if (column < 0 || column >= MapViewColumns || row < 0 || row >= MapViewRows) return;
    for (int i = 0; i < TileSize; ++i) {
        uint8_t* dst = screen.data() + LineOffset(TileSize * row + i) + 4 * column;
        for (int b = 0; b < 4; ++b) dst[b] ^= HitMask[i][b];
    }
}

void CTellur2View::AnimateTiles() {
    RotateTileUp(tileSet, Tile::ForceField);
    for (int i = 0; i < 4; ++i) RotateTileUp(tileSet, Tile::Water);
}

int CTellur2View::LoadPicture(const std::string& fileName) {
    return ReadFileInto(FileIn(fileName), screen) ? 1 : 0;
}
