// Space: turning, climbing and diving, the drift and the fuel of the space
// timer, hyperwarp, the orbit report and landing requests.

#include <tuple>

#include "core/tiles.h"
#include "data/location.h"
#include "test_support.h"

namespace {
}  // namespace

// Fixture that launches a rocket from "20" with armour 6 and 50 tri-lithium, so each test starts
// at the Space prompt orbiting Earth with fuel to spare.
class SpaceTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        view->player.name = "ADA";
        view->player.location = "20";
        view->vehicle = Vehicle::Rocket;
        view->player.armour = 6;
        view->player.items[Item::TriLithium] = 50;
        // Launching through the key keeps the timers and tick count as a real launch leaves them;
        // the ASSERT stops a test that would otherwise run outside Space.
        view->OnKeyDown('L');  // launch from Earth's sector
        ASSERT_EQ(view->PromptState, Prompt::Space);
        ClearLines();
    }
    void ClearLines() {
        view->messageLines = {Cmd, "", "", ""};
        view->currentLine = 0;
    }
    // Sets the three sector coordinates; the tests use 0..9 on each axis.
    void Sector(int x, int y, int z) {
        view->xeno = x;
        view->yako = y;
        view->zabo = z;
    }
    const std::string& LastLine() const {
        return view->messageLines[static_cast<size_t>(view->currentLine - 1)];
    }
};

// A left turn takes the next heading in round and a right turn the one three on (one back), e.g.
// from east (1, 0) left gives north (0, -1) and right gives south (0, 1); each turn also sets
// hyperwarpFlash and resets spaceTicks.
TEST_F(SpaceTest, TurnsGoAQuarterRoundAndScatterTheStars) {
    struct Heading {
        int vx, vy;
    };
    // East, north, west, south: each a quarter turn left of the one before.
    const Heading round[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        for (bool left : {true, false}) {
            view->velocityX = round[i].vx;
            view->velocityY = round[i].vy;
            view->hyperwarpFlash = 0;
            // Starting from 33 shows that the turn resets the count to 1 rather than just counting
            // on.
            view->spaceTicks = 33;
            view->SpaceControl(left ? Key::Left : Key::Right);
            const Heading& want = round[(i + (left ? 1 : 3)) % 4];
            EXPECT_EQ(view->velocityX, want.vx) << i << left;
            EXPECT_EQ(view->velocityY, want.vy) << i << left;
            EXPECT_EQ(LastLine(), Cmd + (left ? "LEFT" : "RIGHT"));
            EXPECT_EQ(view->hyperwarpFlash, 1);
            EXPECT_EQ(view->spaceTicks, 1);
        }
    }
}

// Up dives (zabo - 1) and Down climbs (zabo + 1), wrapping 0 to 9 and 9 to 0, then reports the new
// sector; (6, 6, 6) is Earth, reached from z 5 by a climb and from 7 by a dive.
TEST_F(SpaceTest, DiveAndClimbWrapAndReportTheNewSector) {
    struct Case {
        int key;
        int from, to;
        const char* word;
        const char* report;
    };
    const Case cases[] = {
        {Key::Up, 0, 9, "DIVE", "YOU ARE IN DEEP SPACE."},
        {Key::Down, 9, 0, "CLIMB", "YOU ARE IN DEEP SPACE."},
        {Key::Down, 5, 6, "CLIMB", "YOU ARE ORBITING EARTH."},
        {Key::Up, 7, 6, "DIVE", "YOU ARE ORBITING EARTH."},
    };
    for (const Case& c : cases) {
        Sector(6, 6, c.from);
        ClearLines();
        view->OnKeyDown(c.key);
        EXPECT_EQ(view->zabo, c.to) << c.word << c.from;
        EXPECT_EQ(view->messageLines[0], Cmd + c.word);
        EXPECT_EQ(view->messageLines[1], c.report);
        EXPECT_EQ(view->xeno, 6);
        EXPECT_EQ(view->yako, 6);
        EXPECT_EQ(view->PromptState, Prompt::Space);
    }
}

// Climbing from (4, 4, 3) enters (4, 4, 4), body 10, which gives YOU HIT THE SUN!!, kills the
// player and stops the space timer.
TEST_F(SpaceTest, ClimbingIntoTheSunIsFatal) {
    Sector(4, 4, 3);
    view->OnKeyDown(Key::Down);
    EXPECT_EQ(view->zabo, 4);
    EXPECT_EQ(view->messageLines[0], Cmd + "CLIMB");
    EXPECT_EQ(view->messageLines[1], "YOU HIT THE SUN!!");
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_FALSE(host.TimerRunning(Timer::Space));
}

// The ship moves one sector along its velocity on the 50th space tick and wraps at the edges: east
// from x 9 to 0, north from y 0 to 9, west from 0 to 9, south from 9 to 0.
TEST_F(SpaceTest, TheShipDriftsASectorEveryFiftyTicksAndWrapsAtTheEdges) {
    struct Case {
        int vx, vy;
        int x, y;
        int toX, toY;
    };
    const Case cases[] = {
        {1, 0, 9, 2, 0, 2},   // east from 9
        {0, -1, 3, 0, 3, 9},  // north from 0
        {-1, 0, 0, 7, 9, 7}, {0, 1, 5, 9, 5, 0}, {1, 0, 5, 4, 6, 4},
    };
    for (const Case& c : cases) {
        Sector(c.x, c.y, 0);
        view->velocityX = c.vx;
        view->velocityY = c.vy;
        view->OnKeyDown(Key::Space);  // any key counts the ticks afresh
        // 49 ticks after the count was reset the sector is unchanged; the next tick moves it.
        host.Advance(49 * TimerMs::Space);
        EXPECT_EQ(view->xeno, c.x);
        EXPECT_EQ(view->yako, c.y);
        host.Advance(TimerMs::Space);
        EXPECT_EQ(view->xeno, c.toX) << c.x << "," << c.y;
        EXPECT_EQ(view->yako, c.toY) << c.x << "," << c.y;
        EXPECT_EQ(view->messageLines[0], Cmd + "ENTERING NEXT SECTOR...");
        // rfind from position 0 only matches at the start, so this checks the report line begins
        // with YOU ARE.
        EXPECT_EQ(view->messageLines[1].rfind("YOU ARE ", 0), 0u) << view->messageLines[1];
        ClearLines();
    }
}

// Outside Mode::Play the drift still moves xeno from 1 to 2 after 50 ticks, but no line is
// written.
TEST_F(SpaceTest, OutsidePlayTheShipDriftsSilently) {
    Sector(1, 1, 1);
    view->velocityX = 1;
    view->GameMode = Mode::Statistics;
    const auto lines = view->messageLines;
    host.Advance(50 * TimerMs::Space);
    EXPECT_EQ(view->xeno, 2);
    EXPECT_EQ(view->messageLines, lines);
}

// With 2 units, 149 ticks burn nothing, tick 150 burns one, and the burn at tick 300 leaves 0,
// which kills the player with OUT OF FUEL!.
TEST_F(SpaceTest, FuelBurnsEveryHundredAndFiftyTicksAndTheLastUnitKills) {
    view->player.items[Item::TriLithium] = 2;
    view->OnKeyDown(Key::Space);
    host.Advance(149 * TimerMs::Space);
    EXPECT_EQ(view->player.items[Item::TriLithium], 2u);
    host.Advance(TimerMs::Space);
    EXPECT_EQ(view->player.items[Item::TriLithium], 1u);
    EXPECT_EQ(view->GameMode, Mode::Play);
    host.Advance(150 * TimerMs::Space);
    EXPECT_EQ(view->player.items[Item::TriLithium], 0u);
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_EQ(view->messageLines[2], "OUT OF FUEL!");
    EXPECT_EQ(view->messageLines[3], "ADA IS DEAD!");
    // The timer ticks on while dead; the fuel goes below 0 with no second
    // announcement.
    view->messageLines[2] = "";
    host.Advance(150 * TimerMs::Space);
    // Cast to int so the count taken below zero by the burn at tick 450 reads as -1.
    EXPECT_EQ(static_cast<int>(view->player.items[Item::TriLithium]), -1);
    EXPECT_EQ(view->messageLines[2], "");
}

// H stops the space timer and asks for three digits; at each of the three prompts any non-digit
// key, including the codes just below Digit0 and just above its ten digits, changes neither prompt
// nor lines.
TEST_F(SpaceTest, HyperwarpTakesThreeDigitsAndIgnoresEverythingElse) {
    view->OnKeyDown('H');
    EXPECT_EQ(view->messageLines[0], Cmd + "HYPERWARP TO:");
    EXPECT_EQ(view->messageLines[1], "XENO=");
    EXPECT_EQ(view->PromptState, Prompt::HyperwarpXeno);
    EXPECT_FALSE(host.TimerRunning(Timer::Space));

    const int others[] = {'A', 'H', 'L', Key::Left, Key::Enter, Key::Digit0 - 1, Key::Digit0 + 10,
                          0,   255};
    // Each digit moves the prompt on: Xeno, then Yako, then Zabo, and back to Space after the
    // third.
    const std::pair<int, Prompt> digits[] = {
        {'6', Prompt::HyperwarpYako}, {'2', Prompt::HyperwarpZabo}, {'3', Prompt::Space}};
    const char* echoed[] = {"XENO=6 YAKO=", "XENO=6 YAKO=2 ZABO=", ""};
    for (int i = 0; i < 3; ++i) {
        const Prompt prompt = view->PromptState;
        const auto lines = view->messageLines;
        for (int key : others) {
            view->OnKeyDown(key);
            EXPECT_EQ(view->PromptState, prompt) << key;
            EXPECT_EQ(view->messageLines, lines) << key;
        }
        view->OnKeyDown(digits[i].first);
        EXPECT_EQ(view->PromptState, digits[i].second);
        if (i < 2) {
            EXPECT_EQ(view->messageLines[1], echoed[i]);
        }
    }
    EXPECT_EQ(view->xeno, 6);
    EXPECT_EQ(view->yako, 2);
    EXPECT_EQ(view->zabo, 3);
    // The HYPERWARP TO: echo has scrolled off; the warp to (6, 2, 3) lands in Mars's orbit, burns
    // one unit (50 to 49), flashes once, resets spaceTicks and restarts the space timer.
    EXPECT_EQ(view->messageLines,
              (std::array<std::string, 4>{"XENO=6 YAKO=2 ZABO=3", "HYPERWARP ENGAGED!",
                                          "YOU ARE ORBITING MARS.", Cmd}));
    EXPECT_EQ(view->player.items[Item::TriLithium], 49u);
    EXPECT_EQ(host.flashes.size(), 1u);
    EXPECT_EQ(view->spaceTicks, 1);
    EXPECT_EQ(host.TimerPeriod(Timer::Space), TimerMs::Space);
    EXPECT_EQ(view->GameMode, Mode::Play);
}

// With one unit, a warp to deep space (0, 0, 0) still reports the sector, then the burn leaves 0
// and the player dies of fuel.
TEST_F(SpaceTest, AHyperwarpOnTheLastUnitReportsTheSectorThenRunsOutOfFuel) {
    view->player.items[Item::TriLithium] = 1;
    for (int key : {'H', '0', '0', '0'}) view->OnKeyDown(key);
    EXPECT_EQ(view->messageLines[1], "YOU ARE IN DEEP SPACE.");
    EXPECT_EQ(view->messageLines[2], "OUT OF FUEL!");
    EXPECT_EQ(view->messageLines[3], "ADA IS DEAD!");
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_EQ(view->player.items[Item::TriLithium], 0u);
}

// (4, 4, 4) is body 10; the player dies, yet the space timer that H stopped is running again.
TEST_F(SpaceTest, AHyperwarpIntoTheSunKillsAndRestartsTheSpaceTimer) {
    for (int key : {'H', '4', '4', '4'}) view->OnKeyDown(key);
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_NE(std::find(view->messageLines.begin(), view->messageLines.end(), "YOU HIT THE SUN!!"),
              view->messageLines.end());
    EXPECT_TRUE(host.TimerRunning(Timer::Space));
}

// Landing in orbit loads the orbited body's surface: Earth loads mapx40 as location "40", Jupiter
// shares code "40" but reads mapg40, and the player enters Flight heading north on the flight
// timer with x and y kept.
TEST_F(SpaceTest, ALandingLoadsTheOrbitedPlanetsSurface) {
    struct Case {
        int x, y, z;
        const char* file;  // the map file that must be loaded
        const char* code;
        int planet;
    };
    const Case cases[] = {
        {6, 6, 6, "mapx40", "40", 0},  // Earth lands in era 4
        {1, 3, 4, "mapg40", "40", 4},  // Jupiter: the same code, the "g" files
        {5, 4, 5, "mapg10", "10", 1}, {4, 0, 5, "mapx70", "70", 7},
        {9, 9, 9, "mapx90", "90", 9},  // planet X
    };
    // Each case writes a different mark, 1 to 5, so a grid left from the case before cannot pass
    // as this file's.
    uint8_t mark = 1;
    for (const Case& c : cases) {
        WriteFile(File(c.file), std::vector<uint8_t>(4096, mark));
        // The previous landing left Flight with the space timer off, so the Space state is rebuilt
        // before every case.
        view->PromptState = Prompt::Space;
        view->player.location = "20";
        view->planet = 0;
        host.StartTimer(Timer::Space, TimerMs::Space);
        Sector(c.x, c.y, c.z);
        view->player.x = 30;
        view->player.y = 31;
        view->OnKeyDown('L');
        EXPECT_EQ(LastLine(), Cmd + "LANDING REQUESTED!");
        EXPECT_EQ(view->player.location, c.code) << c.file;
        EXPECT_EQ(view->planet, c.planet) << c.file;
        EXPECT_EQ(view->mapGrid[SurfaceCell(17, 5)], mark) << c.file;
        EXPECT_EQ(view->PromptState, Prompt::Flight);
        EXPECT_EQ(view->velocityX, 0);
        EXPECT_EQ(view->velocityY, -1);
        EXPECT_EQ(view->player.x, 30u);
        EXPECT_EQ(view->player.y, 31u);
        EXPECT_FALSE(host.TimerRunning(Timer::Space));
        EXPECT_EQ(host.TimerPeriod(Timer::Flight), TimerMs::Flight);
        ++mark;
    }
}

// In deep space the request is refused: still in Space, still location "20", space timer running.
TEST_F(SpaceTest, ALandingRequestInDeepSpaceIsDenied) {
    Sector(0, 0, 0);
    view->OnKeyDown('L');
    EXPECT_EQ(view->messageLines[0], Cmd + "LANDING REQUESTED!");
    EXPECT_EQ(view->messageLines[1], "REQUEST DENIED!");
    EXPECT_EQ(view->PromptState, Prompt::Space);
    EXPECT_EQ(view->player.location, "20");
    EXPECT_TRUE(host.TimerRunning(Timer::Space));
}

// A ship can reach the Sun unannounced only by drifting there while another
// screen showed; asking to land there is as fatal as flying in.
TEST_F(SpaceTest, ALandingRequestAtTheSunIsFatal) {
    // From (3, 4, 4) heading east the ship drifts into (4, 4, 4) while the statistics screen
    // shows, where the drift writes nothing.
    Sector(3, 4, 4);
    view->velocityX = 1;
    view->velocityY = 0;
    // Space resets the tick count so the drift comes exactly 50 ticks later.
    view->OnKeyDown(Key::Space);
    view->GameMode = Mode::Statistics;
    host.Advance(50 * TimerMs::Space);
    ASSERT_EQ(view->OrbitedPlanet(), 10);
    view->OnKeyDown(Key::Space);  // back to the map
    ASSERT_EQ(view->GameMode, Mode::Play);
    view->OnKeyDown('L');
    EXPECT_EQ(view->messageLines[0], Cmd + "LANDING REQUESTED!");
    EXPECT_EQ(view->messageLines[1], "YOU HIT THE SUN!!");
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_EQ(view->player.location, "20");
    EXPECT_FALSE(host.TimerRunning(Timer::Space));
}

// Scans all 1000 sectors: OrbitedPlanet gives -1 for deep space or a body 0..10, and exactly 11
// sectors hold a body, one per value.
TEST_F(SpaceTest, OrbitedPlanetKnowsEveryBodyAndNothingElse) {
    int bodies = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z) {
                Sector(x, y, z);
                const int body = view->OrbitedPlanet();
                if (body != -1) ++bodies;
                EXPECT_GE(body, -1);
                EXPECT_LE(body, 10);
            }
    EXPECT_EQ(bodies, 11);
    const struct {
        int x, y, z, body;
    } known[] = {{6, 6, 6, 0}, {6, 2, 3, 3}, {9, 9, 9, 9}, {4, 4, 4, 10}, {6, 6, 5, -1}};
    for (const auto& k : known) {
        Sector(k.x, k.y, k.z);
        EXPECT_EQ(view->OrbitedPlanet(), k.body);
    }
}

// Each planet's sector, as the orbit report names it; the sector next to it
// along each axis is deep space.
TEST_F(SpaceTest, EachPlanetsSectorReportsItsOrbit) {
    // Each planet's sector with its body number and report; ReportOrbit writes the line at 0 and
    // the command prompt after it.
    const struct {
        int x, y, z, body;
        const char* line;
    } planets[] = {
        {6, 6, 6, 0, "YOU ARE ORBITING EARTH."},   {5, 4, 5, 1, "YOU ARE ORBITING MERCURY."},
        {3, 3, 4, 2, "YOU ARE ORBITING VENUS."},   {6, 2, 3, 3, "YOU ARE ORBITING MARS."},
        {1, 3, 4, 4, "YOU ARE ORBITING JUPITER."}, {2, 8, 5, 5, "YOU ARE ORBITING SATURN."},
        {9, 4, 6, 6, "YOU ARE ORBITING URANUS."},  {4, 0, 5, 7, "YOU ARE ORBITING NEPTUNE."},
        {0, 1, 4, 8, "YOU ARE ORBITING PLUTO."},   {9, 9, 9, 9, "YOU ARE ORBITING X."},
    };
    for (const auto& p : planets) {
        Sector(p.x, p.y, p.z);
        EXPECT_EQ(view->OrbitedPlanet(), p.body) << p.line;
        ClearLines();
        view->ReportOrbit();
        EXPECT_EQ(view->messageLines, (std::array<std::string, 4>{p.line, Cmd, "", ""}));
        for (const auto& [dx, dy, dz] :
             {std::tuple{1, 0, 0}, std::tuple{0, 1, 0}, std::tuple{0, 0, 1}}) {
            // The % 10 wraps a neighbour past 9, e.g. X at (9, 9, 9) checks (0, 9, 9), (9, 0, 9)
            // and (9, 9, 0).
            Sector((p.x + dx) % 10, (p.y + dy) % 10, (p.z + dz) % 10);
            EXPECT_EQ(view->OrbitedPlanet(), -1) << p.line << " +" << dx << dy << dz;
            ClearLines();
            view->ReportOrbit();
            EXPECT_EQ(view->messageLines[0], "YOU ARE IN DEEP SPACE.") << p.line;
        }
    }
    // None of the reports or lookups left play.
    EXPECT_EQ(view->GameMode, Mode::Play);
}
