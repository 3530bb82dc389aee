// The flight timer's tick: the wrap round a surface map, leaving a settlement
// at its edge, and the ending's drift east.

#include "test_support.h"

// Fixture in play with the flight timer already running at TimerMs::Flight, so each Advance of one
// period gives one move by the velocity.
class FlightTickTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        host.StartTimer(Timer::Flight, TimerMs::Flight);
    }
    // Sets location code, square and velocity directly, skipping a launch.
    void At(const char* code, int x, int y, int vx, int vy) {
        view->player.location = code;
        view->player.x = static_cast<uint32_t>(x);
        view->player.y = static_cast<uint32_t>(y);
        view->velocityX = vx;
        view->velocityY = vy;
    }
};

TEST_F(FlightTickTest, WrapsRoundASurfaceMapAndFliesOn) {
    // East from x 63 wraps to 0; below, north from y 0 wraps to 63, and on a surface map the
    // location and timer stay as they were.
    At("20", 63, 0, 1, 0);
    host.Advance(TimerMs::Flight);
    EXPECT_EQ(view->player.x, 0u);
    At("20", 5, 0, 0, -1);
    host.Advance(TimerMs::Flight);
    EXPECT_EQ(view->player.y, 63u);
    EXPECT_EQ(view->player.location, "20");
    EXPECT_TRUE(host.TimerRunning(Timer::Flight));
}

// Inside settlement "22" the tick at row 0 puts the player back on map "20" at (returnX, returnY),
// here (12, 34), and stops the flight timer.
TEST_F(FlightTickTest, ReachingASettlementsEdgeLandsOverItsEntrance) {
    view->returnX = 12;
    view->returnY = 34;
    At("22", 31, 2, 0, -1);
    host.Advance(TimerMs::Flight);  // row 1: still inside
    EXPECT_EQ(view->player.location, "22");
    host.Advance(TimerMs::Flight);  // row 0: the edge
    EXPECT_EQ(view->player.location, "20");
    EXPECT_EQ(view->player.x, 12u);
    EXPECT_EQ(view->player.y, 34u);
    EXPECT_FALSE(host.TimerRunning(Timer::Flight));
}

// In the ending the rocket moves north each tick, 20 down to 11 after nine ticks, and the tenth
// tick also moves it one square east, with endingTick counting all ten.
TEST_F(FlightTickTest, TheEndingsRocketDriftsEastEveryTenthTick) {
    view->GameMode = Mode::Ending;
    view->endingTick = 0;
    At("30", 20, 20, 0, -1);
    host.Advance(9 * TimerMs::Flight);
    EXPECT_EQ(view->player.x, 20u);
    EXPECT_EQ(view->player.y, 11u);
    host.Advance(TimerMs::Flight);
    EXPECT_EQ(view->player.x, 21u);
    EXPECT_EQ(view->endingTick, 10);
}
