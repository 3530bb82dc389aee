// Launching a plane or a rocket, and the keys of a flight over a map.

#include "core/tiles.h"
#include "data/location.h"
#include "test_support.h"

namespace {
}  // namespace

// Fixture that enters play at location "20", square (20, 20), on a map that is open land in every
// cell, so a landing on the start square succeeds unless a case writes another byte there.
class FlightTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        view->player.location = "20";
        view->player.x = 20;
        view->player.y = 20;
        view->mapGrid.fill(static_cast<uint8_t>(TileByte(Tile::OpenLand)));
    }
    // Returns a copy of the four message lines, so a test can compare a snapshot taken before
    // later keys with the lines afterwards.
    std::array<std::string, 4> Lines() const { return view->messageLines; }
};

// Launching with the needed item at zero is refused: both vehicles must leave the prompt at
// Command, end no turn, start neither the flight nor the space timer, and leave the idle timer
// running.
TEST_F(FlightTest, LaunchRefusalsLeaveThePlayerOnTheGroundWithoutEndingTheTurn) {
    struct Case {
        int vehicle;
        std::array<std::string, 4> lines;
    };
    const Case cases[] = {
        {Vehicle::Plane,
         {Cmd + "LAUNCH--PLANE", "FUNNY THIS PLANE IS", "MISSING A BRASS BUTTON!", Cmd}},
        {Vehicle::Rocket,
         {Cmd + "LAUNCH--ROCKET", "A METALLIC VOICE SAYS:", "SHIP INCAPABLE OF LAUNCH!", Cmd}},
    };
    for (const Case& c : cases) {
        view->messageLines = {Cmd, "", "", ""};
        view->currentLine = 0;
        view->vehicle = c.vehicle;
        // Both items are zeroed, so the plane lacks its brass button and the rocket has no
        // tri-lithium.
        view->player.items[Item::BrassButton] = 0;
        view->player.items[Item::TriLithium] = 0;
        view->foodTick = 0;
        view->OnKeyDown('L');
        EXPECT_EQ(Lines(), c.lines) << c.vehicle;
        EXPECT_EQ(view->PromptState, Prompt::Command);
        // foodTick goes from 0 to 1 when a turn ends, as the landing test shows, so 0 here means
        // the refusal took no turn.
        EXPECT_EQ(view->foodTick, 0) << "no turn ended";
        EXPECT_FALSE(host.TimerRunning(Timer::Flight));
        EXPECT_FALSE(host.TimerRunning(Timer::Space));
        EXPECT_TRUE(host.TimerRunning(Timer::Idle));
    }
}

// With the brass button held the plane takes off heading north, velocity (0, -1), on the flight
// timer, and the idle timer is stopped.
TEST_F(FlightTest, APlaneTakesOffNorthAndStopsTheIdlePass) {
    view->vehicle = Vehicle::Plane;
    view->player.items[Item::BrassButton] = 1;
    view->OnKeyDown('L');
    EXPECT_EQ(view->messageLines[0], Cmd + "LAUNCH--PLANE");
    EXPECT_EQ(view->PromptState, Prompt::Flight);
    EXPECT_EQ(view->velocityX, 0);
    EXPECT_EQ(view->velocityY, -1);
    EXPECT_EQ(host.TimerPeriod(Timer::Flight), TimerMs::Flight);
    EXPECT_FALSE(host.TimerRunning(Timer::Idle));
    // It flies on by itself: no pass comes while it is in the air.
    host.Advance(10 * TimerMs::Idle);
    EXPECT_EQ(view->PromptState, Prompt::Flight);
    EXPECT_EQ(view->vehicle, Vehicle::Plane);
    EXPECT_EQ(view->player.x, 20u);
    EXPECT_EQ(view->player.y, static_cast<uint32_t>((20 - 200) & 63));
}

TEST_F(FlightTest, ArrowsSteerAndOtherKeysChangeNothing) {
    view->vehicle = Vehicle::Plane;
    view->player.items[Item::BrassButton] = 1;
    view->OnKeyDown('L');
    // Each arrow sets the velocity to one unit vector and echoes its direction word on the last
    // written line.
    const struct {
        int key;
        const char* word;
        int vx, vy;
    } arrows[] = {{Key::Left, "WEST", -1, 0},
                  {Key::Up, "NORTH", 0, -1},
                  {Key::Right, "EAST", 1, 0},
                  {Key::Down, "SOUTH", 0, 1}};
    for (const auto& a : arrows) {
        view->OnKeyDown(a.key);
        // currentLine is the next line to write, so currentLine - 1 is the line just written.
        EXPECT_EQ(view->messageLines[view->currentLine - 1], Cmd + a.word);
        EXPECT_EQ(view->velocityX, a.vx) << a.word;
        EXPECT_EQ(view->velocityY, a.vy) << a.word;
        EXPECT_EQ(view->PromptState, Prompt::Flight);
    }
    // After the arrows the heading is south from the last Down; every other key must leave the
    // lines, that heading and the Flight prompt as they were.
    const auto lines = Lines();
    for (int key : {static_cast<int>('A'), static_cast<int>(Key::Enter), 108, 0, 255}) {
        view->OnKeyDown(key);
        EXPECT_EQ(Lines(), lines) << key;
        EXPECT_EQ(view->velocityY, 1) << key;
        EXPECT_EQ(view->PromptState, Prompt::Flight) << key;
    }
}

// Landing checks the byte under the craft for an exact match with open land; open land with low
// bits added, a town or water is refused and the flight goes on.
TEST_F(FlightTest, LandingNeedsExactlyTheByteOfOpenLand) {
    struct Case {
        int vehicle;
        int byte;
        const char* word;
        bool landed;
    };
    const int open = TileByte(Tile::OpenLand);
    // A landing returns to Command, swaps the flight timer for the idle timer and ends a turn; a
    // refusal keeps Flight and its timer with no turn taken.
    const Case cases[] = {
        {Vehicle::Plane, open, "LAND PLANE.", true},
        {Vehicle::Rocket, open, "LAND ROCKET.", true},
        {Vehicle::Plane, open + 1, "LAND--NOT HERE!!!!!", false},  // open land, low bits set
        {Vehicle::Plane, open + 3, "LAND--NOT HERE!!!!!", false},
        {Vehicle::Plane, TileByte(Tile::Town), "LAND--NOT HERE!!!!!", false},
        {Vehicle::Rocket, TileByte(Tile::Water), "LAND--NOT HERE!!!!!", false},
    };
    for (const Case& c : cases) {
        view->vehicle = c.vehicle;
        // Puts the view into the state a launch leaves, prompt Flight, idle timer off and flight
        // timer on, without going through a launch.
        view->PromptState = Prompt::Flight;
        host.KillTimer(Timer::Idle);
        host.StartTimer(Timer::Flight, TimerMs::Flight);
        view->foodTick = 0;
        // SurfaceCell(20, 20) is the fixture's start square, the cell under the craft.
        view->mapGrid[SurfaceCell(20, 20)] = static_cast<uint8_t>(c.byte);
        view->OnKeyDown('L');
        EXPECT_EQ(view->messageLines[view->currentLine - 1], Cmd + c.word) << c.byte;
        EXPECT_EQ(view->PromptState, c.landed ? Prompt::Command : Prompt::Flight) << c.byte;
        EXPECT_EQ(host.TimerRunning(Timer::Flight), !c.landed) << c.byte;
        EXPECT_EQ(host.TimerRunning(Timer::Idle), c.landed) << c.byte;
        EXPECT_EQ(view->foodTick, c.landed ? 1 : 0) << "the landing ends the turn";
        EXPECT_EQ(view->vehicle, c.vehicle) << "the craft stays the vehicle";
    }
}

// A rocket with 3 tri-lithium and armour 5 reaches orbit; armour 0 and 4 explode in the last test,
// so 5 is the lowest value tried that survives.
TEST_F(FlightTest, ARocketWithReflectingArmourReachesSpaceAndSavesTheSurface) {
    view->vehicle = Vehicle::Rocket;
    view->player.items[Item::TriLithium] = 3;
    view->player.armour = 5;
    // A marker byte written to the grid before launch, looked for in the saved file to show the
    // grid in memory was written out.
    view->mapGrid[SurfaceCell(7, 9)] = 0x5C;
    view->OnKeyDown('L');
    EXPECT_EQ(Lines(), (std::array<std::string, 4>{Cmd + "LAUNCH--ROCKET", "PREPARE FOR LAUNCH!",
                                                   "YOU ARE ORBITING EARTH.", Cmd}));
    EXPECT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(view->PromptState, Prompt::Space);
    EXPECT_EQ(view->velocityX, 1);
    EXPECT_EQ(view->velocityY, 0);
    // The launch sets spaceTicks to 1, the same value turns and hyperwarps reset it to.
    EXPECT_EQ(view->spaceTicks, 1);
    EXPECT_EQ(host.TimerPeriod(Timer::Space), TimerMs::Space);
    EXPECT_FALSE(host.TimerRunning(Timer::Idle));
    EXPECT_FALSE(host.TimerRunning(Timer::Flight));
    // mapx20 is the surface map of location "20"; 4096 bytes are the 64 x 64 cells that the wrap
    // at 63 implies.
    const auto saved = ReadFile(File("mapx20"));
    ASSERT_EQ(saved.size(), 4096u);
    EXPECT_EQ(saved[SurfaceCell(7, 9)], 0x5C);
    EXPECT_EQ(view->player.items[Item::TriLithium], 3u) << "the launch burns no fuel";
}

TEST_F(FlightTest, ALaunchWhoseSaveFailsSaysSoAndGoesAllTheSame) {
    std::filesystem::create_directories(File("mapx20/inside"));  // the map cannot be replaced
    view->vehicle = Vehicle::Rocket;
    view->player.items[Item::TriLithium] = 3;
    view->player.armour = 6;
    view->OnKeyDown('L');
    // SAVE FAILED! is one extra line, so the command echo LAUNCH--ROCKET has scrolled off the top
    // of the four kept lines.
    EXPECT_EQ(Lines(), (std::array<std::string, 4>{"PREPARE FOR LAUNCH!", "SAVE FAILED!",
                                                   "YOU ARE ORBITING EARTH.", Cmd}));
    EXPECT_EQ(view->PromptState, Prompt::Space);
}

TEST_F(FlightTest, ARocketExplodesUnderAnyLesserArmour) {
    for (uint32_t armour : {0u, 4u}) {
        // A fresh view and play state on each pass, since the previous pass left the game in
        // Mode::Dead.
        MakeView();
        EnterPlay();
        view->player.name = "ADA";
        view->vehicle = Vehicle::Rocket;
        view->player.items[Item::TriLithium] = 2;
        view->player.armour = armour;
        view->OnKeyDown('L');
        EXPECT_EQ(view->messageLines[2], "YOU HAVE EXPLODED!") << armour;
        EXPECT_EQ(view->messageLines[3], "ADA IS DEAD!") << armour;
        EXPECT_EQ(view->GameMode, Mode::Dead) << armour;
        // The space timer was started before the explosion and runs on.
        EXPECT_TRUE(host.TimerRunning(Timer::Space));
    }
}
