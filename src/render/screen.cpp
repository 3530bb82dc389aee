#include <algorithm>
#include <cstring>

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/file_io.h"
#include "render/screen_layout.h"
#include "render/tile_copy.h"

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

void CTellur2View::ClearBelowMapView() {
    // The map view's tiles fill whole pixel lines (20 tiles of 4 bytes each).
    static_assert(MapViewColumns * TileSize / PixelsPerByte == BytesPerLine);
    constexpr int FirstLine = MapViewRows * TileSize;  // even: bank 0's part starts it
    std::fill(screen.begin() + LineOffset(FirstLine), screen.begin() + BankSize, 0);
    std::fill(screen.begin() + LineOffset(FirstLine + 1), screen.end(), 0);
}

void CTellur2View::DrawText(int column, int row, const std::string& text, bool warning) {
    static constexpr uint16_t BlankGlyph[GlyphSize] = {};
    const uint16_t mask = warning ? 0xAAAA : 0xFFFF;
    for (unsigned char ch : text) {
        // Callers keep positions inside the grid; a stray one draws nothing.
        if (column >= 0 && column < TextColumns && row >= 0 && row < TextRows) {
            // The glyph table has 128 entries; higher codes draw as a blank cell.
            const uint16_t* glyph = ch < 128 ? fontGlyphs.data() + ch * GlyphSize : BlankGlyph;
            // Glyph lines 2k and 2k + 1 go to line 8 row + 2k of bank 0 and of bank 1.
            uint8_t* even = screen.data() + LineOffset(GlyphSize * row) + 2 * column;
            uint8_t* odd = even + BankSize;
#pragma GCC unroll 4
            for (int k = 0; k < GlyphSize / 2; ++k) {
                const uint16_t top = glyph[2 * k] & mask;
                const uint16_t bottom = glyph[2 * k + 1] & mask;
                even[k * BytesPerLine] = static_cast<uint8_t>(top >> 8);
                even[k * BytesPerLine + 1] = static_cast<uint8_t>(top);
                odd[k * BytesPerLine] = static_cast<uint8_t>(bottom >> 8);
                odd[k * BytesPerLine + 1] = static_cast<uint8_t>(bottom);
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
    CopyTile(screen, column, row, tileSet.data() + tile * 64);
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
