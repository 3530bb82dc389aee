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
    using Segments = std::vector<Segment>;
    static Segments Join(std::initializer_list<Segments> parts) {
        Segments out;
        for (const Segments& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    }
    // The view's frame, and the walls on both sides of the own cell, from the
    // corners of depth 0 to those of depth 1.
    static Segments Frame() { return Rectangle(32, 16, 287, 144); }
    static Segments OwnSideWalls() {
        return {{32, 16, 96, 48}, {32, 144, 96, 112}, {287, 16, 223, 48}, {287, 144, 223, 112}};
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

// What stands in an open cell is drawn before its side walls: here in the
// player's own cell (depth 0: left 32, top 16, h 128), with a wall ahead.
TEST_F(FirstPersonTest, LaddersInTheOwnCellOpenTheFloorOrTheCeilingWithALadderBetween) {
    const Segments floor = {
        {120, 119, 199, 119}, {199, 119, 215, 135}, {215, 135, 104, 135}, {104, 135, 120, 119}};
    const Segments ceiling = {
        {200, 41, 121, 41}, {121, 41, 105, 25}, {105, 25, 216, 25}, {216, 25, 200, 41}};
    const Segments ladder = {{159, 25, 159, 135}, {160, 25, 160, 135}};
    struct Case {
        const char* what;
        int cell;
        Segments drawn;
    };
    const Case cases[] = {
        {"ladder down", Cell::LadderDown, Join({floor, ladder})},
        {"ladder up", Cell::LadderUp, Join({ceiling, ladder})},
        {"both ladders", Cell::LadderUp | Cell::LadderDown, Join({floor, ceiling, ladder})},
        {"a creature on a ladder", Cell::LadderDown | 3, Join({floor, ladder})},
        // Only the feature 4 alone is a chest; with a ladder's bit it is the ladder.
        {"ladder up and the chest's bit", Cell::LadderUp | Cell::Chest, Join({ceiling, ladder})},
    };
    for (const Case& c : cases) {
        view->mapGrid.fill(Cell::Solid);
        Stand(5, 5, 0);
        At(5, 5) = static_cast<uint8_t>(c.cell);
        EXPECT_EQ(Lines(), Join({Frame(), c.drawn, OwnSideWalls(), Rectangle(96, 48, 224, 112)}))
            << c.what;
    }
}

TEST_F(FirstPersonTest, AChestOneCellAheadIsDrawnOnTheFloorOfDepthOne) {
    Stand(5, 5, 0);
    At(5, 5) = Cell::Floor;
    At(6, 5) = Cell::Chest;
    // Depth 1 (left 96, top 48, h 64): the chest's front, lid and side.
    const Segments chest = {{144, 104, 167, 104}, {167, 104, 167, 108}, {167, 108, 144, 108},
                            {144, 108, 144, 104}, {144, 104, 151, 100}, {151, 100, 175, 100},
                            {175, 100, 167, 104}, {167, 104, 144, 104}, {167, 108, 175, 104},
                            {175, 104, 175, 100}};
    const Segments depth1Walls = {
        {96, 48, 128, 64}, {96, 112, 128, 96}, {223, 48, 191, 64}, {223, 112, 191, 96}};
    EXPECT_EQ(Lines(),
              Join({Frame(), OwnSideWalls(), chest, depth1Walls, Rectangle(128, 64, 192, 96)}));
}

// The sides of the own cell for each facing: an opening, a wall, a door
// (a creature standing in it or not), and the inner door, which beside the
// player is a plain wall.
TEST_F(FirstPersonTest, SideCellsShowAsOpeningsWallsOrDoorsOnTheFacingsLeftAndRight) {
    const Segments leftOpen = {
        {32, 48, 96, 48}, {96, 48, 96, 112}, {96, 112, 32, 112}, {32, 16, 32, 144}};
    const Segments leftWall = {{32, 16, 96, 48}, {32, 144, 96, 112}};
    const Segments leftDoor =
        Join({leftWall, {{48, 136, 48, 48}, {48, 48, 80, 57}, {80, 57, 80, 120}}});
    const Segments rightOpen = {
        {287, 48, 223, 48}, {223, 48, 223, 112}, {223, 112, 287, 112}, {287, 16, 287, 144}};
    const Segments rightWall = {{287, 16, 223, 48}, {287, 144, 223, 112}};
    const Segments rightDoor =
        Join({rightWall, {{272, 136, 272, 48}, {272, 48, 240, 57}, {240, 57, 240, 120}}});
    struct Case {
        const char* what;
        int facing;
        int leftX, leftY, leftCell;
        int rightX, rightY, rightCell;
        Segments left, right;
    };
    // From (5, 5): east's left is north, south's is east, west's south,
    // north's west.
    const Case cases[] = {
        {"east", 0, 5, 4, Cell::Floor, 5, 6, Cell::Door, leftOpen, rightDoor},
        {"south", 1, 6, 5, Cell::Door | 3, 4, 5, Cell::Floor | 2, leftDoor, rightOpen},
        {"west", 2, 5, 6, Cell::Chest, 5, 4, Cell::Solid, leftOpen, rightWall},
        {"north", 3, 4, 5, Cell::InnerDoor, 6, 5, Cell::Door, leftWall, rightDoor},
        {"east, inner door on the right", 0, 5, 4, Cell::Solid, 5, 6, Cell::InnerDoor, leftWall,
         rightWall},
    };
    for (const Case& c : cases) {
        view->mapGrid.fill(Cell::Solid);
        Stand(5, 5, c.facing);
        At(5, 5) = Cell::Floor;
        At(c.leftX, c.leftY) = static_cast<uint8_t>(c.leftCell);
        At(c.rightX, c.rightY) = static_cast<uint8_t>(c.rightCell);
        EXPECT_EQ(Lines(), Join({Frame(), c.left, c.right, Rectangle(96, 48, 224, 112)})) << c.what;
    }
}

// The inner door shows its door only when the player stands in it; ahead it
// is a plain wall, where an ordinary door keeps its outline.
TEST_F(FirstPersonTest, TheInnerDoorIsADoorOnlyInThePlayersOwnCell) {
    // Standing in it: the face of depth 0 and a large door outline.
    const Segments inDoor = Join(
        {Rectangle(32, 16, 288, 144), {{96, 144, 96, 48}, {96, 48, 224, 48}, {224, 48, 224, 144}}});
    const Segments doorAhead = {{128, 112, 128, 64}, {128, 64, 192, 64}, {192, 64, 192, 112}};
    struct Case {
        const char* what;
        int own, ahead;
        Segments depth0, depth1Door;
    };
    const Case cases[] = {
        {"standing in an inner door", Cell::InnerDoor, Cell::Solid, inDoor, {}},
        {"an inner door ahead", Cell::Floor, Cell::InnerDoor, OwnSideWalls(), {}},
        {"a door ahead", Cell::Floor, Cell::Door, OwnSideWalls(), doorAhead},
    };
    for (const Case& c : cases) {
        view->mapGrid.fill(Cell::Solid);
        Stand(5, 5, 0);
        At(5, 5) = static_cast<uint8_t>(c.own);
        At(6, 5) = static_cast<uint8_t>(c.ahead);
        EXPECT_EQ(Lines(), Join({Frame(), c.depth0, Rectangle(96, 48, 224, 112), c.depth1Door}))
            << c.what;
    }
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
