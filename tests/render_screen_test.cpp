// The screen buffer primitives.

#include "test_support.h"

// Checks the drawing primitives of the 320-by-200, four-colour screen buffer: text cells, tiles,
// the square marker, tile animation and picture loading. The fixture clears the screen. It gives
// every glyph rows holding the character's code in the high byte and 0xFF in the low byte, so the
// first row of a cell shows which character was drawn there. Each test calls one view method, then
// compares bytes or pixels through the support helpers.
class ScreenTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view->ClearScreen();
        // Every glyph's rows carry its own code, so a cell tells what was drawn.
        for (int c = 0; c < 128; ++c)
            for (int i = 0; i < 8; ++i)
                view->fontGlyphs[c * 8 + i] = static_cast<uint16_t>(c << 8 | 0xFF);
    }
    // The high byte of a cell's first glyph row is the code SetUp stored; a cell nothing was drawn
    // in reads 0.
    int CodeAt(int column, int row) { return CellRow(view->screen, column, row, 0) >> 8; }
};

TEST_F(ScreenTest, BufferLayoutInterleavesTheLinesWithTheLeftmostPixelHigh) {
    view->fontGlyphs['A' * 8 + 1] = 0xC000;  // row 1: leftmost pixel value 3
    view->DrawText(0, 0, "A", false);
    EXPECT_EQ(view->screen[8192], 0xC0);  // line 1 is the first line of bank 1
    EXPECT_EQ(PixelAt(view->screen, 0, 1), 3);
    EXPECT_EQ(PixelAt(view->screen, 1, 1), 0);
    // Even lines fill the first bank, odd lines the second, 80 bytes each.
    for (auto [y, at] : {std::pair{0, 0}, {1, 8192}, {2, 80}, {3, 8272}, {199, 16112}})
        EXPECT_EQ(LineOffset(y), at) << y;
}

// From column 20 the first 19 characters fill columns 20 to 38. Column 39 stays empty and the
// twentieth character goes to column 1 of row 6, skipping column 0, so 29 characters end at column
// 10 of row 6.
TEST_F(ScreenTest, TextWrapsAtColumn39ToColumnOneOfTheNextRow) {
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012";  // 29 characters
    view->DrawText(20, 5, text, false);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(CodeAt(20 + i, 5), text[i]) << i;
    EXPECT_EQ(CodeAt(39, 5), 0);
    EXPECT_EQ(CodeAt(0, 6), 0);
    for (int i = 19; i < 29; ++i) EXPECT_EQ(CodeAt(1 + i - 19, 6), text[i]) << i;
}

// Column 39 is written only when the text starts there; the next character still wraps to column 1
// of the following row.
TEST_F(ScreenTest, OnlyAStringStartingThereReachesColumn39) {
    view->DrawText(39, 3, "XY", false);
    EXPECT_EQ(CodeAt(39, 3), 'X');
    EXPECT_EQ(CodeAt(1, 4), 'Y');
}

// A wrap out of row 24, the last row, goes to column 0 of row 0, not column 1.
TEST_F(ScreenTest, TextPastTheLastRowWrapsToTheTopLeft) {
    view->DrawText(38, 24, "PQ", false);
    EXPECT_EQ(CodeAt(38, 24), 'P');
    EXPECT_EQ(CodeAt(0, 0), 'Q');
}

// With the warning flag each pixel of 3 becomes 2, pixels of 2 stay, and pixels of 1 become 0, so
// 0xFFAA turns into 0xAAAA and 0x5555 into 0. Without the flag the glyph row is copied as it is.
TEST_F(ScreenTest, WarningMaskTurnsWhiteIntoColourTwoAndKeepsColourTwo) {
    view->fontGlyphs['W' * 8] = 0xFFAA;      // four white pixels, four of colour 2
    view->fontGlyphs['W' * 8 + 1] = 0x5555;  // colour 1 vanishes
    view->DrawText(0, 0, "W", true);
    EXPECT_EQ(CellRow(view->screen, 0, 0, 0), 0xAAAA);
    EXPECT_EQ(CellRow(view->screen, 0, 0, 1), 0x0000);
    view->DrawText(1, 0, "W", false);
    EXPECT_EQ(CellRow(view->screen, 1, 0, 0), 0xFFAA);
}

// Drawing replaces a cell's rows instead of merging with them. A space whose first row is zero
// clears the 0x55 background in cell 5 but leaves cell 6, and empty text changes no byte.
TEST_F(ScreenTest, TextOverwritesCellsAndEmptyTextDrawsNothing) {
    view->screen.fill(0x55);
    const auto before = view->screen;
    view->DrawText(5, 5, "", false);
    EXPECT_EQ(view->screen, before);
    view->fontGlyphs[' ' * 8] = 0;
    view->DrawText(5, 5, " ", false);
    EXPECT_EQ(CellRow(view->screen, 5, 5, 0), 0x0000);
    EXPECT_EQ(CellRow(view->screen, 6, 5, 0), 0x5555);
}

TEST_F(ScreenTest, TileFillsItsSixteenLines) {
    for (int i = 0; i < 64; ++i) view->tileSet[5 * 64 + i] = static_cast<uint8_t>(i);
    view->DrawTile(19, 9, 5);
    for (int r = 0; r < 16; ++r)
        for (int b = 0; b < 4; ++b) {
            const int y = 144 + r;
            EXPECT_EQ(view->screen[LineOffset(y) + 76 + b], 4 * r + b);
        }
}

// Tile 7 is all 0x5A, pixels 1, 1, 2, 2, so the middle pixel is lit. MarkSquare changes it and
// leaves the cell's corner; the second call restores every byte.
TEST_F(ScreenTest, MarkSquareInvertsTheBlotAndTwiceRestoresTheCell) {
    for (int i = 0; i < 64; ++i) view->tileSet[7 * 64 + i] = 0x5A;
    view->DrawTile(9, 5, 7);
    const auto before = view->screen;
    view->MarkSquare(9, 5);
    EXPECT_NE(view->screen, before);
    // A lit pixel in the middle turns v into 3 - v; a corner stays.
    EXPECT_EQ(PixelAt(view->screen, 9 * 16 + 8, 5 * 16 + 8),
              3 - PixelAt(before, 9 * 16 + 8, 5 * 16 + 8));
    EXPECT_EQ(PixelAt(view->screen, 9 * 16, 5 * 16), PixelAt(before, 9 * 16, 5 * 16));
    view->MarkSquare(9, 5);
    EXPECT_EQ(view->screen, before);
}

// The pattern i * 7 + i / 64 differs from row to row, so any shift shows. Each tick moves tile 0
// up 16 bytes (four rows of 4 bytes) and tile 23 up 4 bytes, its top row wrapping to the bottom.
// After four ticks tile 0 is back in place but tile 23 is not; after sixteen the whole set matches
// what was loaded.
TEST_F(ScreenTest, WaterCyclesInFourTicksAndTheForceFieldInSixteen) {
    for (int i = 0; i < 4096; ++i) view->tileSet[i] = static_cast<uint8_t>(i * 7 + i / 64);
    const auto loaded = view->tileSet;
    view->AnimateTiles();
    // Water moved up four rows, the force field one.
    EXPECT_EQ(view->tileSet[0], loaded[16]);
    EXPECT_EQ(view->tileSet[23 * 64], loaded[23 * 64 + 4]);
    EXPECT_EQ(view->tileSet[23 * 64 + 60], loaded[23 * 64]);
    for (int tick = 1; tick < 4; ++tick) view->AnimateTiles();
    EXPECT_TRUE(std::equal(loaded.begin(), loaded.begin() + 64, view->tileSet.begin()));
    EXPECT_FALSE(std::equal(loaded.begin() + 23 * 64, loaded.begin() + 24 * 64,
                            view->tileSet.begin() + 23 * 64));
    for (int tick = 4; tick < 16; ++tick) view->AnimateTiles();
    EXPECT_EQ(view->tileSet, loaded);
}

// A picture file is copied into the buffer byte for byte. 8192 bytes fill only the even-line bank
// and leave the odd lines cleared. A missing file returns 0 and changes nothing, and a 20000-byte
// file reaches byte 16383.
TEST_F(ScreenTest, ShortPictureFillsOnlyWhatItHolds) {
    view->ClearScreen();
    WriteFile(File("picshort"), std::vector<uint8_t>(8192, 0xFF));
    EXPECT_EQ(view->LoadPicture("picshort"), 1);
    EXPECT_EQ(PixelAt(view->screen, 10, 0), 3);  // even lines filled
    EXPECT_EQ(PixelAt(view->screen, 10, 1), 0);  // odd lines stay black
    EXPECT_EQ(PixelAt(view->screen, 319, 198), 3);

    const auto before = view->screen;
    EXPECT_EQ(view->LoadPicture("nosuchpicture"), 0);
    EXPECT_EQ(view->screen, before);

    std::vector<uint8_t> big(20000, 0x00);
    big[16383] = 0x1B;
    WriteFile(File("picbig"), big);
    EXPECT_EQ(view->LoadPicture("picbig"), 1);
    EXPECT_EQ(view->screen[16383], 0x1B);
}
