// The space view: its frame and cross at every size, the stars streaming
// out, scattered and reborn, and the same game whether frames are composed
// or not.

#include <sstream>

#include "hosting/value_dump.h"
#include "test_support.h"

namespace {

CanvasOp Line(int x0, int y0, int x1, int y1, int width) {
    return CanvasOp{CanvasOp::Kind::Line, x0, y0, x1, y1, width, 3};
}

}  // namespace

class SpaceViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        view->PromptState = Prompt::Space;
    }
    // Draws the view once, as Present does, and gives back what it drew.
    const std::vector<CanvasOp>& Draw(int width, int height) {
        view->lineViews.Reset(width, height);
        view->DrawSpaceView(view->lineViews);
        return view->lineViews.Ops();
    }
};

TEST_F(SpaceViewTest, FrameAndCrossAtEverySize) {
    struct Case {
        int width, height;
        std::vector<CanvasOp> lines;  // the frame's four sides, then the cross
    };
    const Case cases[] = {
        // At the screen's own size the cross reaches one pixel further.
        {320, 200,
         {Line(32, 16, 287, 16, 1), Line(287, 16, 287, 144, 1), Line(287, 144, 32, 144, 1),
          Line(32, 144, 32, 16, 1), Line(155, 80, 166, 80, 1), Line(160, 77, 160, 84, 1)}},
        {640, 400,
         {Line(64, 32, 574, 32, 2), Line(574, 32, 574, 288, 2), Line(574, 288, 64, 288, 2),
          Line(64, 288, 64, 32, 2), Line(310, 160, 330, 160, 2), Line(320, 154, 320, 166, 2)}},
        // Truncating: 287 * 333 / 320 = 298.6, 144 * 211 / 200 = 151.9.
        {333, 211,
         {Line(33, 16, 298, 16, 1), Line(298, 16, 298, 151, 1), Line(298, 151, 33, 151, 1),
          Line(33, 151, 33, 16, 1), Line(161, 84, 171, 84, 1), Line(166, 81, 166, 87, 1)}},
        // Narrower than the screen: the thinnest pen.
        {160, 100,
         {Line(16, 8, 143, 8, 0), Line(143, 8, 143, 72, 0), Line(143, 72, 16, 72, 0),
          Line(16, 72, 16, 8, 0), Line(77, 40, 82, 40, 0), Line(80, 38, 80, 41, 0)}},
    };
    for (const Case& c : cases) {
        const auto& ops = Draw(c.width, c.height);
        ASSERT_EQ(ops.size(), 6u + StarCount) << c.width;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(ops[i], c.lines[i]) << c.width << "x" << c.height << " line " << i;
        // The previous pen is back afterwards.
        EXPECT_EQ(view->lineViews.PenWidth(), 0);
    }
}

TEST_F(SpaceViewTest, PresentDrawsItBehindTheBufferInBothMethods) {
    host.clientWidth = 640;
    host.clientHeight = 400;
    for (int stretch : {0, 1}) {
        view->useStretchBlt = stretch;
        view->RedrawMapView();
        SetPixel(view->screen, 100, 16, 1);  // a buffer pixel on the frame's top edge
        view->Present();
        const auto& ops = view->lineViews.Ops();
        ASSERT_EQ(ops.size(), 6u + StarCount);
        // The bitmap-stretch method draws at the screen's size: the long cross.
        EXPECT_EQ(ops[4], stretch ? Line(155, 80, 166, 80, 1) : Line(310, 160, 330, 160, 2));
        const auto& frame = host.lastFrame;
        ASSERT_EQ(frame.width, 640);
        EXPECT_EQ(frame.At(2 * 200, 2 * 16) & 0xFFFFFF, 0xC0C0C0u) << "the frame shows";
        EXPECT_EQ(frame.At(2 * 100, 2 * 16) & 0xFFFFFF, 0x00C0C0u) << "the buffer covers it";
        EXPECT_EQ(frame.At(2 * 100, 2 * 20) & 0xFFFFFF, 0u) << stretch;
    }
    // Outside space the view is not drawn.
    view->PromptState = Prompt::Flight;
    view->Present();
    EXPECT_TRUE(view->lineViews.Empty());
}

TEST_F(SpaceViewTest, TheFirstDrawingAndEveryFlashScatterEveryStar) {
    // The field starts at (0, 0): scattered by the first drawing, x draw before y.
    for (int flash : {0, 1}) {
        view->hyperwarpFlash = flash;
        if (flash)
            for (Star& s : view->starField) s = Star{140, 70};
        Random expected = view->random;
        const auto& ops = Draw(320, 200);
        for (int i = 0; i < StarCount; ++i) {
            const Star want{expected.Below(256), expected.Below(128)};
            EXPECT_EQ(view->starField[i], want) << i;
            EXPECT_EQ(ops[6 + i], Line(want.x + 32, want.y + 16, want.x + 33, want.y + 16, 1));
        }
        EXPECT_EQ(view->hyperwarpFlash, 0);
        EXPECT_EQ(view->random.State(), expected.State());
    }
}

TEST_F(SpaceViewTest, StarsStreamOutwardAndAreRebornNearTheCentre) {
    struct Case {
        Star from, to;
    };
    const Case moved[] = {
        {{138, 74}, {141, 77}},   // 141.54, 77.54: cut, not rounded
        {{118, 54}, {114, 50}},   // south-west of the centre: r < 0
        {{100, 80}, {95, 82}},
        {{200, 30}, {204, 27}},
        {{131, 65}, {135, 66}},
        {{129, 63}, {132, 59}},
        {{160, 64}, {165, 64}},   // on the centre row: straight out
        {{50, 64}, {45, 64}},
        {{128, 100}, {128, 105}},  // on the centre column
        {{128, 10}, {128, 5}},
        {{250, 64}, {255, 64}},   // 255 stays in the field; 256 would leave
        {{128, 123}, {128, 128}},
    };
    for (const Case& c : moved) {
        view->starField.fill(c.from);
        const uint32_t state = view->random.State();
        Draw(320, 200);
        EXPECT_EQ(view->starField[0], c.to) << c.from.x << "," << c.from.y;
        EXPECT_EQ(view->starField[StarCount - 1], c.to);
        EXPECT_EQ(view->random.State(), state) << "a moving star draws nothing";
    }
    // Leaving the 256 x 129 field on any side: reborn in 96..159 x 48..79.
    for (Star from : {Star{254, 64}, Star{128, 127}, Star{128, 3}, Star{3, 60}, Star{1, 1},
                      Star{255, 128}}) {
        view->starField.fill(from);
        Random expected = view->random;
        Draw(320, 200);
        const Star want{96 + expected.Below(64), 48 + expected.Below(32)};
        EXPECT_EQ(view->starField[0], want) << from.x << "," << from.y;
        EXPECT_GE(view->starField[0].x, 96);
        EXPECT_LE(view->starField[0].x, 159);
        EXPECT_GE(view->starField[0].y, 48);
        EXPECT_LE(view->starField[0].y, 79);
    }
    // A star with x or y at 0 is placed afresh; the others move on.
    view->starField.fill(Star{160, 64});
    view->starField[3] = Star{0, 50};
    view->starField[7] = Star{50, 0};
    Random expected = view->random;
    Draw(320, 200);
    EXPECT_EQ(view->starField[2], (Star{165, 64}));
    const Star third{expected.Below(256), expected.Below(128)};
    const Star seventh{expected.Below(256), expected.Below(128)};
    EXPECT_EQ(view->starField[3], third);
    EXPECT_EQ(view->starField[7], seventh);
}

TEST_F(SpaceViewTest, TheStarsMoveEvenWhenNothingCanBeSeen) {
    host.framesWanted = false;
    host.clientWidth = 0;
    host.clientHeight = 0;
    view->Present();
    for (const Star& s : view->starField) EXPECT_NE(s, (Star{0, 0}));
    const StarField first = view->starField;
    view->Present();
    EXPECT_NE(view->starField, first);
}

// The same keys and clock give the same game, whether frames are composed
// (a window) or not (the headless runner): the space view moves its stars on
// every Present either way.
TEST(SpaceViewSameGame, FramesComposedOrNotGiveTheSameDump) {
    ScratchDir dir;
    const auto play = [&dir](bool frames) {
        ScriptHost host;
        host.fixedTime = 7;
        host.SkipFirstRunMessage();
        host.framesWanted = frames;
        CTellur2View view(host, dir.Path());
        host.onTimer = [&](Timer id) { view.OnTimer(id); };
        host.StartTimer(Timer::Animation, TimerMs::Animation);
        view.GameMode = Mode::Play;
        view.RestartIdleTimer();
        view.player.location = "20";
        view.vehicle = Vehicle::Rocket;
        view.player.armour = 6;
        view.player.items[Item::TriLithium] = 9;
        for (int key : {int{'L'}, Key::Left, Key::Down, int{'H'}, int{'7'}, int{'X'}, int{'1'},
                        int{'5'}, Key::Right})
            view.OnKeyDown(key);
        host.Advance(12000);  // drifts a sector; the animation timer presents
        view.OnKeyDown(Key::Up);
        host.Advance(1000);
        std::ostringstream dump;
        runner::WriteDump(dump, view, host);
        return std::pair{dump.str(), view.random.State()};
    };
    const auto [headless, headlessState] = play(false);
    const auto [windowed, windowedState] = play(true);
    EXPECT_EQ(headless, windowed);
    EXPECT_EQ(headlessState, windowedState);
    EXPECT_NE(headless.find("\"star.99.x\""), std::string::npos);
}
