// The line canvas the line views draw into, and how Present prepares it;
// the view conditions that choose the line views.

#include "test_support.h"

TEST(LineCanvasTest, ScaledDrawingRecordsSegmentsInTargetPixels) {
    struct Case {
        int width, height;
        CanvasOp line;  // of the frame's top edge, (32, 16) to (287, 16)
        int penWidth;
    };
    const Case cases[] = {
        {320, 200, {CanvasOp::Kind::Line, 32, 16, 287, 16, 1, 3}, 1},
        {640, 400, {CanvasOp::Kind::Line, 64, 32, 574, 32, 2, 3}, 2},
        // Truncating: 287 * 333 / 320 = 298.8, 16 * 211 / 200 = 16.88.
        {333, 211, {CanvasOp::Kind::Line, 33, 16, 298, 16, 1, 3}, 1},
        // Narrower than the screen: the pen is 0, the thinnest line.
        {100, 50, {CanvasOp::Kind::Line, 10, 4, 89, 4, 0, 3}, 0},
    };
    for (const Case& c : cases) {
        LineCanvas canvas;
        canvas.Reset(c.width, c.height);
        canvas.SelectViewPen();
        canvas.ScaledMoveTo(32, 16);
        canvas.ScaledLineTo(287, 16);
        canvas.ScaledLineTo(287, 144);  // continues from where the last line ended
        ASSERT_EQ(canvas.Ops().size(), 2u);
        EXPECT_EQ(canvas.Ops()[0], c.line) << c.width << "x" << c.height;
        EXPECT_EQ(canvas.Ops()[1].x0, c.line.x1);
        EXPECT_EQ(canvas.Ops()[1].y0, c.line.y1);
        EXPECT_EQ(canvas.Ops()[1].width, c.penWidth);
    }
}

TEST(LineCanvasTest, FillsKeepTheirOrderAndResetStartsAfresh) {
    LineCanvas canvas;
    canvas.Reset(640, 400);
    canvas.ScaledMoveTo(0, 0);
    canvas.ScaledLineTo(10, 10);
    // A figure point's square, erased in colour 0: (4b + 32, 4r + 16) for b = 1, r = 1.
    canvas.ScaledFillRect(36, 20, 40, 24, 0);
    ASSERT_EQ(canvas.Ops().size(), 2u);
    EXPECT_EQ(canvas.Ops()[1], (CanvasOp{CanvasOp::Kind::Fill, 72, 40, 80, 48, 0, 0}));
    // Coordinates far beyond the screen scale without overflow.
    canvas.ScaledMoveTo(2000000000, 2000000000);
    canvas.ScaledLineTo(0, 0);
    EXPECT_EQ(canvas.Ops()[2].x0, static_cast<int>(2000000000LL * 640 / 320 % (1LL << 32)));

    canvas.Reset(320, 200);
    EXPECT_TRUE(canvas.Empty());
    canvas.LineTo(5, 5);  // the pen starts at (0, 0), 0 wide, in value 3
    EXPECT_EQ(canvas.Ops()[0], (CanvasOp{CanvasOp::Kind::Line, 0, 0, 5, 5, 0, 3}));
}

class PresentCanvasTest : public ViewTest {};

TEST_F(PresentCanvasTest, EveryPresentPreparesTheCanvasWhetherOrNotFramesAreComposed) {
    struct Case {
        int stretch;
        bool framesWanted;
        int width, height;  // of the canvas
    };
    host.clientWidth = 1000;
    host.clientHeight = 700;
    for (const Case& c : {Case{0, true, 1000, 700}, Case{1, true, 320, 200},
                          Case{0, false, 1000, 700}, Case{1, false, 320, 200}}) {
        view->useStretchBlt = c.stretch;
        host.framesWanted = c.framesWanted;
        host.lastFrame = {};
        view->lineViews.Reset(1, 1);
        view->lineViews.LineTo(1, 1);  // left over from an earlier frame
        const int frames = host.framesShown;
        view->Present();
        EXPECT_EQ(host.framesShown, frames + 1);
        EXPECT_EQ(view->lineViews.Width(), c.width);
        EXPECT_EQ(view->lineViews.Height(), c.height);
        EXPECT_TRUE(view->lineViews.Empty());
        // Only the pixels depend on whether anyone looks.
        EXPECT_EQ(host.lastFrame.width, c.framesWanted ? 1000 : 0);
    }
}

TEST_F(PresentCanvasTest, TheLineViewsAreChosenByTheViewsOwnConditions) {
    struct Case {
        const char* location;
        int torchTurns;
        Mode mode;
        Prompt prompt;
        bool dungeonLit;
        bool inSpace;
    };
    const Case cases[] = {
        {"24", 5, Mode::Play, Prompt::Command, true, false},   // a lit tower
        {"35", 5, Mode::Dead, Prompt::Command, true, false},   // and while dead
        {"35", 0, Mode::Play, Prompt::Command, false, false},  // dark
        {"35", 5, Mode::Statistics, Prompt::Command, false, false},
        {"22", 5, Mode::Play, Prompt::Command, false, false},  // a town
        {"20", 0, Mode::Play, Prompt::Space, false, true},     // the rocket in space
        {"20", 0, Mode::Play, Prompt::HyperwarpZabo, false, true},
        {"20", 0, Mode::Play, Prompt::Flight, false, false},
    };
    for (const Case& c : cases) {
        view->player.location = c.location;
        view->torchTurns = c.torchTurns;
        view->GameMode = c.mode;
        view->PromptState = c.prompt;
        EXPECT_EQ(view->DungeonLit(), c.dungeonLit) << c.location << " mode " << c.mode;
        EXPECT_EQ(view->InSpace(), c.inSpace) << c.prompt;
    }
}

TEST_F(PresentCanvasTest, EndTurnTakesTheKindOfPlaceFromTheLocationCode) {
    // In the dark, only a dungeon map (second character "4" and above, a
    // damaged one included) says so at the end of a turn; the surface, the
    // settlements and a damaged code below "0" get no such line.
    EnterPlay();
    const struct {
        const char* code;
        bool dark;
    } cases[] = {
        {"20", false}, {"21", false}, {"22", false}, {"23", false},   {"24", true},
        {"25", true},  {"29", true},  {"2A", true},  {"2\x7F", true}, {"2/", false},
    };
    for (const auto& c : cases) {
        view->player.location = c.code;
        view->torchTurns = 0;
        view->messageLines = {"CMD: ", "", "", ""};
        view->currentLine = 0;
        view->EndTurn();
        EXPECT_EQ(view->messageLines[0] == "IT'S DARK!", c.dark) << c.code;
    }
}
