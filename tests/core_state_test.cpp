// The generator, construction and ResetGameState.

#include "test_support.h"

// Seed 1 fixes the sequence. Pinning its first five draws means any change to the generator's
// formula fails here.
TEST(RandomTest, SeededWithOneGivesTheKnownDraws) {
    Random r;
    r.Seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(r.Next(), e);
}

// Every draw lies in 0 to 32767, and two generators given the same seed stay in step through all
// 1000 draws.
TEST(RandomTest, DrawsStayInRangeAndRepeatForTheSameSeed) {
    Random a, b;
    a.Seed(123456789);
    b.Seed(123456789);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.Next();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32767);
        EXPECT_EQ(v, b.Next());
    }
}

using ResetTest = ViewTest;

TEST_F(ResetTest, FreshViewHoldsTheStartingState) {
    EXPECT_EQ(view->GameMode, Mode::Introduction);
    EXPECT_EQ(view->messageLines[0], "CMD: ");
    EXPECT_EQ(view->messageLines[1], "");
    EXPECT_EQ(view->currentLine, 0);
    EXPECT_EQ(view->xeno, 6);
    EXPECT_EQ(view->yako, 6);
    EXPECT_EQ(view->zabo, 6);
    EXPECT_EQ(view->useStretchBlt, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->colorMap[i], Settings::DefaultColors[i]);
    EXPECT_EQ(view->player.name, "");
    EXPECT_EQ(view->player.location, "20");
    EXPECT_EQ(view->player.hp, 400u);
    // Seeded from the host's time of day (1 here).
    Random r;
    r.Seed(1);
    // The view's first draw is compared with a fresh generator's first draw under that same seed.
    EXPECT_EQ(view->random.Next(), r.Next());
}

// ResetGameState restores the play fields to their starting values. It leaves the player record,
// the map, dungeonLevel, foodTick and typedCount as they were.
TEST_F(ResetTest, ResetClearsPlayStateButKeepsRecordMapAndProcessCounters) {
    view->GameMode = Mode::Dead;
    view->vehicle = 3;
    view->sleepTurns = 4;
    view->timeStopTurns = 2;
    view->torchTurns = 90;
    view->xeno = view->yako = view->zabo = 1;
    view->PromptState = Prompt::Space;
    view->dungeonLevel = 7;
    view->returnX = 12;
    view->player.name = "ARIA";
    view->mapGrid[100] = 44;
    view->foodTick = 3;
    view->typedCount = 9;
    view->messageLines[2] = "OLD";
    view->currentLine = 3;

    view->ResetGameState();

    EXPECT_EQ(view->GameMode, Mode::Introduction);
    EXPECT_EQ(view->vehicle, 0);
    EXPECT_EQ(view->sleepTurns, 0);
    EXPECT_EQ(view->timeStopTurns, 0);
    EXPECT_EQ(view->torchTurns, 0);
    EXPECT_EQ(view->xeno, 6);
    EXPECT_EQ(view->PromptState, Prompt::Command);
    EXPECT_EQ(view->returnX, 0);
    EXPECT_EQ(view->messageLines[2], "");
    EXPECT_EQ(view->currentLine, 0);
    // Kept.
    EXPECT_EQ(view->dungeonLevel, 7);
    EXPECT_EQ(view->player.name, "ARIA");
    EXPECT_EQ(view->mapGrid[100], 44);
    EXPECT_EQ(view->foodTick, 3);
    EXPECT_EQ(view->typedCount, 9);
}

// The first-run message appears only while the FirstTime setting allows it. Showing it writes "0"
// there, so the second construction shows nothing.
TEST_F(ResetTest, FirstRunMessageShowsOnceAndClearsTheSetting) {
    host.settings.clear();
    host.messages.clear();
    MakeView(/*firstRun=*/true);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Tellur II");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
    EXPECT_NE(host.messages[0].text.find("has been run.  The performance"), std::string::npos);
    EXPECT_NE(host.messages[0].text.find("select \"Alternate Render\" from the Game menu."),
              std::string::npos);
    EXPECT_EQ(host.settings["Settings/FirstTime"], "0");

    MakeView(/*firstRun=*/true);  // the second start
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(ResetTest, ColoursComeFromTheSettingsAndAreWrittenWhenTheViewGoes) {
    // Resetting first makes the fixture's view write its colours now, before the settings the new
    // view reads are put in place.
    view.reset();  // its destructor writes the colours it holds
    host.settings["Settings/ColorMap1"] = std::to_string(0x00C000);
    host.settings["Settings/StretchBlt"] = "1";
    MakeView();
    EXPECT_EQ(view->colorMap[1], 0x00C000u);
    EXPECT_EQ(view->useStretchBlt, 1);
    view->colorMap[2] = 0x123456;
    // Destroying the view writes every colour entry, changed or not, so entry 0 is written as
    // well.
    view.reset();
    EXPECT_EQ(host.settings["Settings/ColorMap2"], std::to_string(0x123456));
    EXPECT_EQ(host.settings["Settings/ColorMap0"], "0");
}

// The font file gives V eight rows of sixteen set bits, two bytes per row. Each screen line is 40
// bytes and each character column 2 bytes, so column 16, row 10 begins at byte 80 x 40 + 16 x 2 =
// 3232.
TEST_F(ResetTest, PublisherCardIsDrawnFromTheLoadedFont) {
    std::string font = "V\n";
    for (int row = 0; row < 8; ++row) font += "1111111111111111\n";
    WriteTextFile(File("Font.txt"), font);
    view->ResetGameState();
    // "VORNIX" starts at column 16, row 10: line 80, bytes 32 and 33.
    EXPECT_EQ(view->screen[40 * 80 + 32], 0xFF);
    EXPECT_EQ(view->screen[40 * 80 + 33], 0xFF);
    EXPECT_EQ(view->screen[40 * 80 + 34], 0x00);  // "O" has no glyph here
}
