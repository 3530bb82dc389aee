// The composer writes a frame in one pass when nothing lies behind the
// buffer, and in layers when a line view drew; with nothing visible drawn the
// two agree. A line drawn behind the buffer shows only where the buffer is 0.

#include <gtest/gtest.h>

#include "render/qt/frame_composer.h"

namespace {

struct Source {
    ScreenBuffer screen{};
    ColorMap colors{0x000000, 0xC0C000, 0xC000C0, 0xC0C0C0};
    LineCanvas lines;
};

}  // namespace

TEST(PresentPaths, LayeredAndSinglePassFramesAgree) {
    Source s;
    for (int i = 0; i < 16384; ++i) s.screen[i] = static_cast<uint8_t>(i * 37 + i / 80);
    for (bool stretch : {false, true}) {
        for (auto [w, h] :
             {std::pair{640, 400}, std::pair{333, 211}, std::pair{100, 50}, std::pair{1, 1}}) {
            const int tw = stretch ? ScreenWidth : w;
            const int th = stretch ? ScreenHeight : h;
            FrameComposer composer;
            s.lines.Reset(tw, th);
            const QImage single =
                composer.Compose(Frame{s.screen, s.colors, s.lines, stretch, w, h}).copy();
            s.lines.FillRect(0, 0, tw, th, 0);  // colour 0 over colour 0: nothing to see
            const QImage& layered =
                composer.Compose(Frame{s.screen, s.colors, s.lines, stretch, w, h});
            ASSERT_EQ(single.size(), QSize(w, h));
            EXPECT_EQ(layered, single) << w << "x" << h << " stretch " << stretch;
        }
    }
}

TEST(PresentPaths, LinesLieBehindTheBufferInThePensWidth) {
    Source s;
    // A lit buffer pixel at (100, 50); everything else transparent.
    SetPixel(s.screen, 100, 50, 1);
    s.lines.Reset(640, 400);
    s.lines.SelectViewPen();
    s.lines.ScaledMoveTo(80, 50);
    s.lines.ScaledLineTo(120, 50);  // through the lit pixel
    FrameComposer composer;
    const QImage& image = composer.Compose(Frame{s.screen, s.colors, s.lines, false, 640, 400});
    const uint32_t grey = 0xFFC0C0C0u, cyan = 0xFF00C0C0u, black = 0xFF000000u;
    // The pen is 640 / 320 = 2 pixels wide around y = 100.
    int greyRows = 0;
    for (int y = 96; y < 104; ++y) greyRows += image.pixel(170, y) == grey;
    EXPECT_EQ(greyRows, 2);
    EXPECT_EQ(image.pixel(200, 100), cyan);  // the buffer pixel covers the line
    EXPECT_EQ(image.pixel(170, 150), black);
}
