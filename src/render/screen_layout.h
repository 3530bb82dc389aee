#pragma once
// The geometry of the ScreenBuffer: 320 x 200 pixels at two bits each, even
// lines in the first 8 KB bank and odd lines in the second, 80 bytes a line,
// the leftmost pixel of a byte in its highest bits. The picture files are
// dumps of the same layout. Qt-free: the game, the tools and the tests share it.

#include <array>
#include <cstddef>
#include <cstdint>

using ScreenBuffer = std::array<uint8_t, 16384>;
// The colours of pixel values 0..3, each 0x00BBGGRR (red in the low byte).
using ColorMap = std::array<uint32_t, 4>;

// A colour of the ColorMap as 0x00RRGGBB, the order of window pixels.
constexpr uint32_t ColorToRgb(uint32_t bgr) {
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr int BytesPerLine = 80;
constexpr int BankSize = 8192;
constexpr int PixelsPerByte = 4;

// The character grid of 8 x 8 cells, and the map view's grid of 16 x 16 tiles
// over character rows 0..19.
constexpr int TextColumns = 40;
constexpr int TextRows = 25;
constexpr int GlyphSize = 8;
constexpr int MapViewColumns = 20;
constexpr int MapViewRows = 10;
constexpr int TileSize = 16;
// The map view's cell that shows the player.
constexpr int MapViewPlayerColumn = 9;
constexpr int MapViewPlayerRow = 5;

// Byte offset of the start of pixel line y (0..199).
constexpr int LineOffset(int y) {
    return (y % 2) * BankSize + (y / 2) * BytesPerLine;
}

// The byte holding pixel (x, y), and where in that byte its two bits start.
constexpr int PixelByte(int x, int y) {
    return LineOffset(y) + x / PixelsPerByte;
}
constexpr int PixelShift(int x) {
    return 6 - 2 * (x % PixelsPerByte);
}

// The value 0..3 of pixel (x, y); the caller keeps (x, y) on the screen.
inline int PixelAt(const ScreenBuffer& screen, int x, int y) {
    return (screen[static_cast<size_t>(PixelByte(x, y))] >> PixelShift(x)) & 3;
}

inline void SetPixel(ScreenBuffer& screen, int x, int y, int value) {
    uint8_t& byte = screen[static_cast<size_t>(PixelByte(x, y))];
    const int shift = PixelShift(x);
    byte = static_cast<uint8_t>((byte & ~(3 << shift)) | ((value & 3) << shift));
}
