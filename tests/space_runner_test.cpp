// Whole flights through the runner on fixture worlds: a plane bought in a
// town flies off its edge, and a rocket hyperwarps to planet X and lands.

#include <QImage>
#include <sstream>

#include "core/tiles.h"
#include "data/location.h"
#include "runner/runner.h"
#include "space/space_rules.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* NewCharacter =
    "seed 2\n"
    "set setting.Settings.FirstTime 0\n"
    "press Esc\n"
    "dialog \"Ada\" 15 15 15 15 15 15 female elf wizard\n"
    "press C P\n";

class SpaceRunnerTest : public ::testing::Test {
protected:
    SpaceRunnerTest() { fs::create_directories(Data()); }
    fs::path Data() const { return dir.Path() / "data"; }
    // A map file of the fixture world, every cell open land unless changed.
    std::vector<uint8_t> OpenLand() const {
        return std::vector<uint8_t>(4096, static_cast<uint8_t>(TileByte(Tile::OpenLand)));
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteFile((Data() / name).string(), bytes);
    }
    int Run(const std::string& script, std::string& report) {
        runner::RunOptions options;
        options.dataDir = Data();
        options.outputDir = dir.Path();
        std::ostringstream out, err;
        const int code = runner::RunScriptText(script, "t.t2s", options, out, err);
        report = out.str() + err.str();
        return code;
    }
    ScratchDir dir;
};

}  // namespace

// A plane got in a town (as its transport shop gives one) flies north and
// comes down over the town's entrance when it reaches the town's edge.
TEST_F(SpaceRunnerTest, APlaneLeavesATownAtItsEdge) {
    auto surface = OpenLand();
    surface[SurfaceCell(21, 20)] = static_cast<uint8_t>(TileByte(Tile::Town));
    Write("mapx20", surface);
    Write("mapx22", OpenLand());
    std::string report;
    const int code = Run(std::string(NewCharacter) +
                             "press Right E\n"
                             "expect location \"22\"\n"
                             "expect y 62\n"
                             "set vehicle 3\n"
                             "set items.11 1\n"
                             "press L\n"
                             "expect PromptState Flight\n"
                             "wait 15250\n"  // 61 squares north: row 1
                             "expect location \"22\"\n"
                             "expect y 1\n"
                             "set foodTick 0\n"
                             "wait 250\n"  // row 0: the edge
                             "expect location \"20\"\n"
                             "expect x 21\nexpect y 20\n"
                             "expect PromptState Command\n"
                             "expect timer.103 0\n"
                             "expect timer.102 1\n"
                             "expect foodTick 1\n"
                             "expect vehicle 3\n",
                         report);
    EXPECT_EQ(code, runner::ExitPassed) << report;
}

// A rocket leaves Earth, hyperwarps to planet X's sector, lands over its
// surface and comes down on open land; the Earth it left was saved.
TEST_F(SpaceRunnerTest, ARocketHyperwarpsToPlanetXAndLandsThere) {
    Write("mapx20", OpenLand());
    auto planetX = OpenLand();
    planetX[SurfaceCell(20, 19)] = static_cast<uint8_t>(TileByte(Tile::Water));
    Write("mapx90", planetX);
    std::string report;
    const int code = Run(std::string(NewCharacter) +
                             "set vehicle 4\n"
                             "set items.15 4\n"
                             "set armour 6\n"
                             "set map.5.5 0\n"  // a change to Earth's map, saved on launch
                             "press L\n"
                             "expect PromptState Space\n"
                             // open land with (5, 5) water
                             "expect-file mapx20 "
                             "8a37b0dec015ffb61e8f1ec5b644df4437da8489bcb4f804d04c4943802aa2ce\n"
                             "press H 9 9 9\n"
                             "expect line.2 \"YOU ARE ORBITING X.\"\n"
                             "expect items.15 3\n"
                             "press L\n"
                             "expect location \"90\"\n"
                             "expect planet 9\n"
                             "expect map.20.19 0\n"  // planet X's own map
                             "expect PromptState Flight\n"
                             "expect timer.104 0\n"
                             "expect timer.103 1\n"
                             "expect x 20\nexpect y 20\n"
                             "wait 250\n"  // north, over the water
                             "press L\n"
                             "expect line.2 \"CMD: LAND--NOT HERE!!!!!\"\n"
                             "wait 250\n"
                             "press L\n"
                             "expect line.2 \"CMD: LAND ROCKET.\"\n"
                             "expect PromptState Command\n"
                             "expect y 18\n"
                             "expect vehicle 4\n",
                         report);
    EXPECT_EQ(code, runner::ExitPassed) << report;
}

// Scripts reach the star field by star.N.x and star.N.y, and may place a
// star only where a drawing could leave one. A star placed on the centre row
// is drawn five units further out at the next drawing (a shot draws); every
// other star scatters alike in both runs, so the other run's spot stays dark.
TEST_F(SpaceRunnerTest, ScriptsPlaceAndCheckStarsInsideTheField) {
    using namespace SpaceView;
    const struct {
        int x, drawnX;
    } placed[] = {{200, 205}, {60, 55}};  // east and west of the centre, on its row
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(placed[i].x);
        std::ostringstream script;
        script << "seed 2\nset setting.Settings.FirstTime 0\npress Esc\n"
               << "set GameMode Play\nset location \"20\"\nset PromptState Space\n"
               << "set star.99.x " << placed[i].x << "\nset star.99.y " << CentreY << "\n"
               << "shot stars.png\n"
               << "expect star.99.x " << placed[i].drawnX << "\nexpect star.99.y " << CentreY
               << "\n";
        std::string report;
        ASSERT_EQ(Run(script.str(), report), runner::ExitPassed) << report;
        const QImage shot(QString::fromStdString(dir.File("stars.png").string()));
        ASSERT_EQ(shot.width(), 640);  // the runner's size: two pixels a screen pixel
        const auto at = [&](int viewX, int viewY) {
            return shot.pixel(2 * (viewX + Left), 2 * (viewY + Top)) & 0xFFFFFFu;
        };
        const QRgb frame = at(MaxX / 2, 0);  // the frame's top edge, in the stars' colour
        ASSERT_NE(frame, 0u);
        EXPECT_EQ(at(placed[i].drawnX, CentreY), frame) << "the star placed";
        EXPECT_EQ(at(placed[1 - i].drawnX, CentreY), 0u) << "the other run's star";
    }

    std::string report;
    EXPECT_EQ(Run("set star.99.x 255\nset star.99.y 128\nexpect star.0.x 0\n", report),
              runner::ExitPassed)
        << report;
    for (const char* bad : {"set star.0.x 256\n", "set star.0.y 129\n", "set star.0.x -1\n",
                            "expect star.100.x 0\n", "expect star.0.z 0\n"}) {
        EXPECT_EQ(Run(bad, report), runner::ExitError) << bad << report;
    }
}
