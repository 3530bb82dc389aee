// The first-person view: the corridor's lines in the canvas, the figure of a
// creature ahead in the buffer, and both in the composed frame.

#include <set>
#include <tuple>

#include "data/dungeon_cell.h"
#include "data/location.h"
#include "test_support.h"

namespace {

using Segment = std::tuple<int, int, int, int>;

}  // namespace

// A lit dungeon, level 3, every cell solid until a test opens it.
class FirstPersonTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        view->player.location = "25";
        view->dungeonLevel = 3;
        view->torchTurns = 9;
        view->mapGrid.fill(Cell::Solid);
        host.clientWidth = 320;
        host.clientHeight = 200;
    }
    void Stand(int x, int y, int facing) {
        view->player.x = static_cast<uint32_t>(x);
        view->player.y = static_cast<uint32_t>(y);
        view->facing = facing;
    }
    uint8_t& At(int x, int y) { return view->mapGrid[DungeonCell(3, x, y)]; }
    // The view's lines at 320 x 200, as (x0, y0, x1, y1).
    std::vector<Segment> Lines() {
        view->RedrawMapView();
        view->Present();
        std::vector<Segment> out;
        for (const CanvasOp& op : view->lineViews.Ops())
            if (op.kind == CanvasOp::Kind::Line) out.emplace_back(op.x0, op.y0, op.x1, op.y1);
        return out;
    }
    static std::vector<Segment> Rectangle(int left, int top, int right, int bottom) {
        return {{left, top, right, top},
                {right, top, right, bottom},
                {right, bottom, left, bottom},
                {left, bottom, left, top}};
    }
};

TEST_F(FirstPersonTest, AWallInTheNextCellEndsTheCorridorAtDepthOne) {
    Stand(5, 5, 0);  // facing east; the own cell open, walls all round
    At(5, 5) = Cell::Floor;
    std::vector<Segment> expected = Rectangle(32, 16, 287, 144);  // the frame
    // The own cell's side walls, from the corners of depth 0 to those of depth 1.
    expected.insert(
        expected.end(),
        {{32, 16, 96, 48}, {32, 144, 96, 112}, {287, 16, 223, 48}, {287, 144, 223, 112}});
    const auto face = Rectangle(96, 48, 224, 112);
    expected.insert(expected.end(), face.begin(), face.end());
    EXPECT_EQ(Lines(), expected);
}

TEST_F(FirstPersonTest, StandingInADoorwayDrawsALargeDoorAndTheCorridorGoesOn) {
    Stand(5, 5, 2);  // facing west, down an open corridor
    At(5, 5) = Cell::Door;
    for (int x = 0; x < 5; ++x) At(x, 5) = Cell::Floor;
    const std::vector<Segment> lines = Lines();
    std::vector<Segment> start = Rectangle(32, 16, 287, 144);
    const auto face = Rectangle(32, 16, 288, 144);
    start.insert(start.end(), face.begin(), face.end());
    start.insert(start.end(), {{96, 144, 96, 48}, {96, 48, 224, 48}, {224, 48, 224, 144}});
    ASSERT_GT(lines.size(), start.size());
    EXPECT_EQ(std::vector<Segment>(lines.begin(), lines.begin() + start.size()), start);
    // Depth 1 follows with its side walls, not the own cell's.
    EXPECT_EQ(lines[start.size()], (Segment{96, 48, 128, 64}));
}

TEST_F(FirstPersonTest, ALongCorridorEndsInTheTinyFaceAtDepthSeven) {
    Stand(0, 5, 0);
    for (int x = 0; x < 16; ++x) At(x, 5) = Cell::Floor;
    const std::vector<Segment> lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    const auto tiny = Rectangle(159, 79, 161, 80);
    EXPECT_EQ(std::vector<Segment>(lines.end() - 4, lines.end()), tiny);
}

TEST_F(FirstPersonTest, TheLevelsEdgeIsAPlainWallAndItsOutsideSideCellsAreWalls) {
    Stand(15, 0, 0);         // the north-east corner, facing east
    At(15, 0) = Cell::Door;  // no door is drawn for the edge, only for the own cell
    const std::vector<Segment> lines = Lines();
    // Frame, the own cell's door face, and the face of depth 1 at the edge.
    std::vector<Segment> expected = Rectangle(32, 16, 287, 144);
    const auto own = Rectangle(32, 16, 288, 144);
    expected.insert(expected.end(), own.begin(), own.end());
    expected.insert(expected.end(), {{96, 144, 96, 48}, {96, 48, 224, 48}, {224, 48, 224, 144}});
    const auto edge = Rectangle(96, 48, 224, 112);
    expected.insert(expected.end(), edge.begin(), edge.end());
    EXPECT_EQ(lines, expected);

    // In an open corner cell, the side beyond the level is a wall.
    At(15, 0) = Cell::Floor;
    const std::vector<Segment> open = Lines();
    EXPECT_EQ(open[4], (Segment{32, 16, 96, 48}));  // the left (north) wall
}

TEST_F(FirstPersonTest, CreaturesAheadShowCloseUpOrDistantUnlessSomethingSolidStandsBetween) {
    // One point in each place a figure can come from: block 0 point 64 for
    // two cells away, block 4 point 0 for a type-4 creature next door.
    auto setPoint = [&](int block, int k, int column, int row, int pattern) {
        view->figureTable[static_cast<size_t>(block * 256 + 2 * k)] = static_cast<uint8_t>(column);
        view->figureTable[static_cast<size_t>(block * 256 + 2 * k + 1)] =
            static_cast<uint8_t>(pattern << 5 | row);
    };
    setPoint(0, 64, 10, 5, 2);  // distant: column 10, row 5, pattern 0x88
    setPoint(4, 0, 20, 7, 0);   // close up: column 20, row 7, pattern 0xFF
    struct Case {
        const char* what;
        uint8_t between;  // the cell one ahead when the creature is two ahead
        int distance;
        bool drawn;
        int column, row;
        uint8_t pattern;
    };
    const Case cases[] = {
        {"next door, close up", 0, 1, true, 20, 7, 0xFF},
        {"two ahead, distant", Cell::Floor, 2, true, 10, 5, 0x88},
        {"behind a door", Cell::Door, 2, false, 10, 5, 0},
        {"behind a wall", Cell::Solid, 2, false, 10, 5, 0},
    };
    for (const Case& c : cases) {
        view->mapGrid.fill(Cell::Solid);
        Stand(5, 5, 1);  // facing south
        At(5, 5) = Cell::Floor;
        if (c.distance == 2) {
            At(5, 6) = c.between;
            At(5, 7) = Cell::Floor | 4;
        } else {
            At(5, 6) = Cell::Floor | 4;
        }
        Lines();
        int fills = 0;
        for (const CanvasOp& op : view->lineViews.Ops()) fills += op.kind == CanvasOp::Kind::Fill;
        EXPECT_EQ(fills, c.drawn ? 1 : 0) << c.what;
        for (int i = 0; i < 4; ++i) {
            const int line = 4 * c.row + 16 + i;
            EXPECT_EQ(view->screen[static_cast<size_t>(LineOffset(line) + c.column + 8)],
                      c.drawn ? c.pattern : 0)
                << c.what << " line " << line;
        }
    }
}

TEST_F(FirstPersonTest, At640x400ThePenIsTwoPixelsAndAPointAnEightPixelSquare) {
    host.clientWidth = 640;
    host.clientHeight = 400;
    Stand(5, 5, 0);
    At(5, 5) = Cell::Floor;
    At(6, 5) = Cell::Floor | 1;  // a type-1 creature next door
    for (int k = 0; k < 128; ++k) view->figureTable[static_cast<size_t>(256 + 2 * k)] = 0;
    view->figureTable[256] = 1;           // point 0: column 1,
    view->figureTable[257] = 0 << 5 | 1;  // row 1, pattern 0xFF
    view->RedrawMapView();
    view->Present();
    const CapturedFrame& f = host.lastFrame;
    ASSERT_EQ(f.width, 640);
    const uint32_t grey = 0xFFC0C0C0u;  // colour 3 of the first scheme
    // The frame's top edge at y = 16 is 2 pixels thick at 32.
    int thick = 0;
    for (int y = 28; y < 38; ++y) thick += f.At(320, y) == grey;
    EXPECT_EQ(thick, 2);
    // The point covers (4 + 32, 4 + 16) to (40, 24) of the screen: 72..79, 40..47.
    for (int y = 40; y < 48; ++y)
        for (int x = 72; x < 80; ++x) ASSERT_EQ(f.At(x, y), grey) << x << "," << y;
    EXPECT_NE(f.At(80, 44), grey);  // beside and below the square, clear of the lines
    EXPECT_NE(f.At(72, 48), grey);
}

TEST_F(FirstPersonTest, NothingIsDrawnInTheDarkOrOutsideATowerOrDungeon) {
    Stand(5, 5, 0);
    At(5, 5) = Cell::Floor;
    for (auto [location, torch] : {std::pair{"25", 0}, std::pair{"20", 9}, std::pair{"23", 9}}) {
        view->player.location = location;
        view->torchTurns = torch;
        EXPECT_TRUE(Lines().empty()) << location << " torch " << torch;
    }
}
