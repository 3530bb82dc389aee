// The map view, the status panel and the presentation.

#include "core/format.h"
#include "test_support.h"

// The fixture fills all 64 bytes of tile t with the byte t, makes every glyph row 0xFFFF (all
// pixels 3), and enters play, so the first byte of a map cell names the tile drawn there.
class MapViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Tile t is filled with the byte t, so a cell's first byte names its tile.
        for (int t = 0; t < 64; ++t)
            for (int i = 0; i < 64; ++i) view->tileSet[t * 64 + i] = static_cast<uint8_t>(t);
        for (int c = 0; c < 128; ++c)
            for (int i = 0; i < 8; ++i) view->fontGlyphs[c * 8 + i] = 0xFFFF;
        EnterPlay();
    }
    int TileAt(int column, int row) {
        const int y = 16 * row;
        return view->screen[LineOffset(y) + 4 * column];
    }
};

// The view is 20 by 10 tiles with the player at column 9, row 5. Grid bytes hold four times the
// tile number. On the surface the 64-by-64 grid wraps, so from (0, 0) the top-left tile is cell
// (-9, -5), that is (55, 59), and the bottom-right is (10, 4).
TEST_F(MapViewTest, SurfaceWrapsRoundAllSides) {
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            view->mapGrid[y * 64 + x] = static_cast<uint8_t>(4 * ((x + y) % 48));
    view->player.location = "20";
    view->player.x = 0;
    view->player.y = 0;
    view->RedrawMapView();
    EXPECT_EQ(TileAt(0, 0), (55 + 59) % 48);  // map cell (55, 59)
    EXPECT_EQ(TileAt(19, 9), (10 + 4) % 48);  // map cell (10, 4)
    EXPECT_EQ(TileAt(9, 5), 60);              // the fighter on foot
}

// In location "22" nothing wraps and cells outside the grid draw tile 2. With the player at (2,
// 2), map cell (0, 0) appears at screen column 7, row 3.
TEST_F(MapViewTest, SettlementIsSurroundedByOpenLand) {
    view->mapGrid.fill(4 * 30);
    view->player.location = "22";
    view->player.x = 2;
    view->player.y = 2;
    view->RedrawMapView();
    EXPECT_EQ(TileAt(0, 0), 2);
    EXPECT_EQ(TileAt(6, 2), 2);   // column -1
    EXPECT_EQ(TileAt(7, 2), 2);   // column 0, row -1
    EXPECT_EQ(TileAt(7, 3), 30);  // (0, 0)
}

// Location "25" at the command prompt and the surface at the space prompt both leave every tile's
// first byte 0, although every grid byte names tile 30.
TEST_F(MapViewTest, DungeonsAndSpaceLeaveTheMapAreaBlack) {
    view->mapGrid.fill(4 * 30);
    for (auto [code, prompt] : {std::pair{"25", Prompt::Command}, std::pair{"20", Prompt::Space}}) {
        view->player.location = code;
        view->PromptState = prompt;
        view->RedrawMapView();
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 20; ++c) EXPECT_EQ(TileAt(c, r), 0) << code;
    }
}

// On foot, classes 0 to 3 give tiles 60 to 63 and other class numbers give 60. Vehicles 1 to 4
// give tiles 17 to 20 whatever the class, and vehicle 9 gives 60 even for class 2.
TEST_F(MapViewTest, PlayerTileFollowsClassAndVehicle) {
    const struct {
        uint32_t cls;
        int vehicle;
        int tile;
    } cases[] = {{0, 0, 60}, {1, 0, 61}, {2, 0, 62}, {3, 0, 63}, {7, 0, 60},
                 {3, 1, 17}, {0, 2, 18}, {0, 3, 19}, {0, 4, 20}, {2, 9, 60}};
    for (const auto& c : cases) {
        view->player.playerClass = c.cls;
        view->vehicle = c.vehicle;
        EXPECT_EQ(view->PlayerTile(), c.tile) << c.cls << "/" << c.vehicle;
    }
}

// Values below 100 are drawn with the warning mask, so the all-3 row 0xFFFF becomes 0xAAAA, and
// 100 itself stays white. Hit points of -5 stored as uint32_t are 4294967291, which is not below
// 100, so they show white too.
TEST_F(MapViewTest, LowFoodAndHitPointsShowInTheWarningColour) {
    const struct {
        uint32_t hp, food;
        uint16_t hpRow, foodRow;
    } cases[] = {{100, 99, 0xFFFF, 0xAAAA},
                 {99, 100, 0xAAAA, 0xFFFF},
                 {static_cast<uint32_t>(-5), 400, 0xFFFF, 0xFFFF}};
    for (const auto& c : cases) {
        view->player.hp = c.hp;
        view->player.food = c.food;
        view->RedrawMapView();
        EXPECT_EQ(CellRow(view->screen, 35, 20, 0), c.hpRow);
        EXPECT_EQ(CellRow(view->screen, 35, 21, 0), c.foodRow);
        EXPECT_EQ(CellRow(view->screen, 30, 21, 0), 0xFFFF);  // the label stays white
    }
}

// Each expected string is drawn into a second view whose glyph row 2 holds the character code. The
// tested view gets the same glyphs, so matching row 2 cell by cell matches the characters drawn.
TEST_F(MapViewTest, PanelTextsOnTheSurfaceAndInSpace) {
    // Record the strings drawn by drawing them into a second buffer.
    auto expectRow = [&](int column, int row, const std::string& text) {
        CTellur2View other(host, dir.Path());
        other.fontGlyphs = view->fontGlyphs;
        for (int c = 0; c < 128; ++c) other.fontGlyphs[c * 8 + 2] = static_cast<uint16_t>(c);
        other.ClearScreen();
        other.DrawText(column, row, text, false);
        view->fontGlyphs = other.fontGlyphs;
        view->RedrawMapView();
        // Columns from 39 on are not compared, because text wraps there.
        for (size_t i = 0; i < text.size() && column + static_cast<int>(i) < 39; ++i)
            EXPECT_EQ(CellRow(view->screen, column + static_cast<int>(i), row, 2),
                      CellRow(other.screen, column + static_cast<int>(i), row, 2))
                << text << " at " << i;
    };
    view->player.hp = 150;
    view->player.exp = 7;
    view->player.gold = 12345;
    // Hit points are shown as four zero-padded digits, 150 as 0150.
    expectRow(35, 20, "0150");
    expectRow(30, 22, "EXP.=0007");
    // Only columns 30 to 38 are compared, so this sees four digits of 12345; a fifth would fall in
    // column 39.
    expectRow(30, 23, "GOLD=1234");
    // At the space prompt, rows 20 and 21 show fuel from items[15] as two digits and the xeno
    // count.
    view->PromptState = Prompt::Space;
    view->player.items[15] = 3;
    view->xeno = 4;
    expectRow(30, 20, "  FUEL=03");
    expectRow(30, 21, "  XENO=4");
}

// Starts from a cleared buffer and reads the frame Present hands to the host as lastFrame.
class PresentTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view->ClearScreen();
    }
    void SetPixel(int x, int y, int v) { ::SetPixel(view->screen, x, y, v); }
};

// The default frame is 640 by 400. Value 1 maps to 0x00C0C0 in the default scheme and value 0 to
// black.
TEST_F(PresentTest, ValueOneIsCyanInTheFirstSchemeAndTheBackgroundBlack) {
    SetPixel(0, 0, 1);
    view->Present();
    ASSERT_EQ(host.lastFrame.width, 640);
    ASSERT_EQ(host.lastFrame.height, 400);
    EXPECT_EQ(host.lastFrame.At(0, 0) & 0xFFFFFF, 0x00C0C0u);  // red 0, green 192, blue 192
    EXPECT_EQ(host.lastFrame.At(5, 5) & 0xFFFFFF, 0x000000u);
}

TEST_F(PresentTest, EveryPixelIsExactlyTwoWideAt640) {
    for (int x = 0; x < 320; x += 2) SetPixel(x, 7, 3);
    view->Present();
    for (int x = 0; x < 640; ++x) {
        const bool lit = (x / 2) % 2 == 0;
        EXPECT_EQ((host.lastFrame.At(x, 14) & 0xFFFFFF) != 0, lit) << x;
        EXPECT_EQ((host.lastFrame.At(x, 15) & 0xFFFFFF) != 0, lit) << x;
    }
    EXPECT_EQ(host.lastFrame.At(0, 13) & 0xFFFFFF, 0u);
}

// At whole multiples of 320 by 200, useStretchBlt 0 and 1 must give identical pixels. The pattern
// i * 37 + i / 80 varies along and down the lines.
TEST_F(PresentTest, BothMethodsGiveTheSameFrameAtWholeMultiples) {
    for (int i = 0; i < 16384; ++i) view->screen[i] = static_cast<uint8_t>(i * 37 + i / 80);
    for (auto [w, h] : {std::pair{320, 200}, std::pair{640, 400}, std::pair{960, 600}}) {
        host.clientWidth = w;
        host.clientHeight = h;
        view->useStretchBlt = 0;
        view->Present();
        const CapturedFrame scaled = host.lastFrame;
        view->useStretchBlt = 1;
        view->Present();
        EXPECT_EQ(host.lastFrame.width, w);
        EXPECT_EQ(host.lastFrame.pixels, scaled.pixels) << w << "x" << h;
    }
}

// Every byte 0xFF makes each pixel 3, that is 0xC0C0C0. At 333 by 211 no frame pixel is left
// unset. At 100 by 50, smaller than the buffer, the frame still takes the client width.
TEST_F(PresentTest, OddSizesTileWithoutGapsAndTinyOnesLosePixels) {
    for (int i = 0; i < 16384; ++i) view->screen[i] = 0xFF;
    host.clientWidth = 333;
    host.clientHeight = 211;
    view->Present();
    for (uint32_t p : host.lastFrame.pixels) ASSERT_EQ(p & 0xFFFFFF, 0xC0C0C0u);
    host.clientWidth = 100;
    host.clientHeight = 50;
    view->Present();
    EXPECT_EQ(host.lastFrame.width, 100);
}

// A zero-width client area gives an empty frame in both scaling paths.
TEST_F(PresentTest, AnEmptyClientAreaShowsNothingAndFailsNothing) {
    for (int stretch : {0, 1}) {
        view->useStretchBlt = stretch;
        host.clientWidth = 0;
        host.clientHeight = 200;
        view->Present();
        EXPECT_EQ(host.lastFrame.width, 0);
        EXPECT_TRUE(host.lastFrame.pixels.empty());
    }
}

// SetColorScheme writes the scheme's colours to the settings at once: scheme 1 stores ColorMap1
// 0x00C000 and ColorMap2 0x0000C0. ToggleAlternateRender flips useStretchBlt and saves it.
TEST_F(PresentTest, ColourSchemesAndAlternateRenderAreSavedAtOnce) {
    view->SetColorScheme(1);
    EXPECT_EQ(host.settings["Settings/ColorMap1"], std::to_string(0x00C000));
    EXPECT_EQ(host.settings["Settings/ColorMap2"], std::to_string(0x0000C0));
    view->SetColorScheme(2);
    EXPECT_EQ(view->colorMap[2], 0xC00000u);
    view->ToggleAlternateRender();
    EXPECT_EQ(view->useStretchBlt, 1);
    EXPECT_EQ(host.settings["Settings/StretchBlt"], "1");
    view->ToggleAlternateRender();
    EXPECT_EQ(view->useStretchBlt, 0);
    // A restart keeps the scheme.
    MakeView();
    // The view built by MakeView reads colorMap[2] back from the settings the first view saved.
    EXPECT_EQ(view->colorMap[2], 0xC00000u);
}

// FlashScreen hands the host one flash of 0xC0C0C0, pauses 50 ms and shows exactly one more frame.
TEST_F(PresentTest, FlashFillsWithColourThreeThenPausesAndPresents) {
    const int frames = host.framesShown;
    view->FlashScreen();
    ASSERT_EQ(host.flashes.size(), 1u);
    EXPECT_EQ(host.flashes[0], 0xC0C0C0u);
    EXPECT_EQ(host.pausedMs, 50);
    EXPECT_EQ(host.framesShown, frames + 1);
}

// Each case draws on a zeroed buffer, then again on one filled with 0x5A. Equal results show that
// a redraw overwrites every byte, on the surface, in a settlement, in location "25" and in space.
TEST_F(MapViewTest, ARedrawLeavesNothingOfThePictureBefore) {
    for (int i = 0; i < 4096; ++i) view->mapGrid[i] = static_cast<uint8_t>(4 * (i % 47));
    const struct {
        const char* code;
        Prompt prompt;
    } cases[] = {{"20", Prompt::Command}, {"22", Prompt::Command}, {"25", Prompt::Command},
                 {"20", Prompt::Space}};
    for (const auto& c : cases) {
        view->player.location = c.code;
        view->PromptState = c.prompt;
        view->screen.fill(0);
        view->RedrawMapView();
        const ScreenBuffer clean = view->screen;
        view->screen.fill(0x5A);  // a picture drawn before, the banks' spare bytes too
        view->RedrawMapView();
        EXPECT_EQ(view->screen, clean) << c.code << " " << c.prompt;
    }
}

// PaddedDecimal must match printf's %.Nd: at least N digits with a minus sign in front, so -7 with
// 4 digits is -0007 and 12345 with 2 digits keeps all five. Both ends of int are included.
TEST(PaddedDecimalTest, WritesWhatPrintfWrites) {
    const int values[] = {0, 7, -7, 99, 150, 12345, -12345, 2147483647, -2147483647 - 1};
    for (int digits : {1, 2, 4})
        for (int value : values) {
            const std::string format = "%." + std::to_string(digits) + "d";
            EXPECT_EQ(PaddedDecimal(value, digits), Format(format.c_str(), value))
                << value << " in " << digits;
        }
}
