#pragma once
// The point figures of the first-person view: 8 blocks of 128 two-byte
// points in the FigureTable. Block 0 holds the distant figures, blocks 1..7
// the close-up figure of each creature type. A point fills a 4 x 4 square of
// the screen buffer with one pattern byte on each of its four lines.

#include <array>
#include <cstdint>

#include "render/screen_layout.h"

using FigureTable = std::array<uint8_t, 8 * 256>;  // 8 blocks of 128 two-byte points

constexpr int FigureBlocks = 8;
constexpr int FigurePointsPerBlock = 128;
constexpr uint8_t FigurePatterns[8] = {0xFF, 0x11, 0x88, 0xCC, 0x33, 0, 0, 0};

// Points 64..95 of block 0 at distance 2, 96..111 at 3, 112..127 at 4.
struct PointRange {
    int first;
    int end;
};
constexpr PointRange DistantFigurePoints[3] = {{64, 96}, {96, 112}, {112, 128}};

struct FigurePoint {
    int column;   // in units of 4 pixels
    int row;      // in units of 4 lines
    int pattern;  // 0..7
    bool Empty() const { return column == 0 || row == 0; }
    // The square's top line and its byte within each line, as the view places
    // it in its frame at (32, 16).
    int Top() const { return 4 * row + 16; }
    int Byte() const { return column + 8; }
    // Whether the whole square lies in the screen buffer; a damaged table's
    // point may not.
    bool OnScreen() const { return Byte() < BytesPerLine && Top() + 3 < ScreenHeight; }
};

inline FigurePoint FigurePointAt(const FigureTable& figures, int block, int k) {
    const size_t at = static_cast<size_t>((block & 7) * 256 + (k & 127) * 2);
    const int c = figures[at + 1];
    return FigurePoint{figures[at], c & 31, c >> 5};
}

// Writes a point into the screen buffer: its pattern on each of its lines.
inline void DrawFigurePoint(ScreenBuffer& screen, const FigurePoint& p) {
    if (p.Empty() || !p.OnScreen()) return;
    for (int i = 0; i < 4; ++i)
        screen[static_cast<size_t>(LineOffset(p.Top() + i) + p.Byte())] = FigurePatterns[p.pattern];
}
