// Moving with the arrow keys on surface, settlement and dungeon maps, what the
// square reached does, the era gate's journey, and boarding and leaving the
// vehicles.

#include <filesystem>

#include "core/tiles.h"
#include "data/dungeon_cell.h"
#include "data/era_gate.h"
#include "data/location.h"
#include "test_support.h"

namespace {

using Lines = std::array<std::string, 4>;

constexpr int Ankh = Item::Ankh;
constexpr int SkullKey = Item::SkullKey;
constexpr int BlueTassle = Item::BlueTassle;

}  // namespace

// Every test starts in play with a named player holding 100 food, so the turns that eat during a
// case always have food to take.
class MovementTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        view->player.name = "ALICE";
        view->player.food = 100;
    }

    // The player at (x, y) of location `code`, on a map of `fill` tiles.
    void Place(const char* code, int x, int y, int vehicle = Vehicle::OnFoot,
               int fill = Tile::Closed) {
        // Place overwrites the whole grid with `fill`, closed by default, so any square a case
        // depends on must be set with SetTile after Place, never before.
        view->player.location = code;
        view->player.x = static_cast<uint32_t>(x);
        view->player.y = static_cast<uint32_t>(y);
        view->vehicle = vehicle;
        view->mapGrid.fill(static_cast<uint8_t>(TileByte(fill)));
    }
    void SetTile(int x, int y, int tile) {
        // SetTile and CellAt index through SurfaceCell, so they only address surface and
        // settlement grids; the dungeon tests index with DungeonCell or raw level offsets instead.
        view->mapGrid[SurfaceCell(x, y)] = static_cast<uint8_t>(TileByte(tile));
    }
    uint8_t CellAt(int x, int y) const { return view->mapGrid[SurfaceCell(x, y)]; }

    // Converts the player's unsigned coordinates so they compare directly against the Square
    // values in the cases.
    Square Position() const {
        return {static_cast<int>(view->player.x), static_cast<int>(view->player.y)};
    }
};

// Only the square the key points at gets the case's tile; every other square stays closed. A
// refused step leaves the position unchanged and appends "--INVALID MOVE!" to the direction word,
// and no case changes the vehicle.
TEST_F(MovementTest, SurfaceStepsWrapAtTheEdgesAndKeepEachVehicleOnItsGround) {
    struct Case {
        const char* what;
        Square from;
        int key;
        int vehicle;
        int tileAhead;
        Square expected;
        std::string line;
    };
    const Case cases[] = {
        {"west of column 0", {0, 5}, Key::Left, Vehicle::OnFoot, Tile::OpenLand, {63, 5}, "WEST"},
        {"west onto closed",
         {0, 5},
         Key::Left,
         Vehicle::OnFoot,
         Tile::Closed,
         {0, 5},
         "WEST--INVALID MOVE!"},
        {"north of row 0", {5, 0}, Key::Up, Vehicle::OnFoot, Tile::Ground, {5, 63}, "NORTH"},
        {"east of column 63", {63, 5}, Key::Right, Vehicle::OnFoot, Tile::EraSign, {0, 5}, "EAST"},
        {"south of row 63", {5, 63}, Key::Down, Vehicle::OnFoot, Tile::Town, {5, 0}, "SOUTH"},
        {"on foot onto water",
         {5, 5},
         Key::Right,
         Vehicle::OnFoot,
         Tile::Water,
         {5, 5},
         "EAST--INVALID MOVE!"},
        {"on foot onto a guard",
         {5, 5},
         Key::Right,
         Vehicle::OnFoot,
         Tile::Guard,
         {5, 5},
         "EAST--INVALID MOVE!"},
        {"horse onto rubble", {5, 5}, Key::Down, Vehicle::Horse, Tile::Rubble, {5, 6}, "SOUTH"},
        {"frigate onto water", {5, 5}, Key::Up, Vehicle::Frigate, Tile::Water, {5, 4}, "NORTH"},
        {"frigate onto land",
         {5, 5},
         Key::Up,
         Vehicle::Frigate,
         Tile::OpenLand,
         {5, 5},
         "NORTH--INVALID MOVE!"},
        {"plane on the ground",
         {5, 5},
         Key::Left,
         Vehicle::Plane,
         Tile::OpenLand,
         {5, 5},
         "WEST--INVALID MOVE!"},
        {"rocket on the ground",
         {5, 5},
         Key::Left,
         Vehicle::Rocket,
         Tile::Water,
         {5, 5},
         "WEST--INVALID MOVE!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place("20", c.from.x, c.from.y, c.vehicle);
        // Boolean subtraction gives the step offset: Right yields dx 1, Left yields -1, and Up or
        // Down yields dx 0; dy works the same way with Down as +1.
        const int dx = (c.key == Key::Right) - (c.key == Key::Left);
        const int dy = (c.key == Key::Down) - (c.key == Key::Up);
        // Masking with 63 wraps the target into the 64-square map, matching the expected wrap.
        // West from (0, 5) gives (0 - 1) & 63 = 63, so the tile lands on (63, 5), which is the
        // square the first case expects to reach.
        SetTile((c.from.x + dx) & 63, (c.from.y + dy) & 63, c.tileAhead);
        // Movement keys return true from PlayKey whether the step is taken or refused.
        EXPECT_TRUE(PlayKey(c.key));
        EXPECT_EQ(Position(), c.expected);
        // A finished move leaves the command line with its direction word, then a fresh prompt and
        // two blank lines.
        EXPECT_EQ(view->messageLines, (Lines{Cmd + c.line, Cmd, "", ""}));
        EXPECT_EQ(view->vehicle, c.vehicle);
    }
}

TEST_F(MovementTest, ParalysedLegsRefuseEveryDirectionAndStillEndTheTurn) {
    const std::pair<int, const char*> cases[] = {{Key::Left, "WEST--PARALIZED!"},
                                                 {Key::Up, "NORTH--PARALIZED!"},
                                                 {Key::Right, "EAST--PARALIZED!"},
                                                 {Key::Down, "SOUTH--PARALIZED!"}};
    for (const auto& [key, line] : cases) {
        // At (0, 0) in settlement "21", a west or north step would normally leave the settlement.
        // The expected unchanged location shows that paralysis is checked before the edge rule.
        Place("21", 0, 0, Vehicle::OnFoot, Tile::OpenLand);  // even on a settlement's edge
        // Reset on every pass so each key starts from 3 turns; the refused key still counts it
        // down to 2.
        view->legsParalysisTurns = 3;
        EXPECT_TRUE(PlayKey(key));
        EXPECT_EQ(Position(), (Square{0, 0}));
        EXPECT_EQ(view->player.location, "21");
        EXPECT_EQ(view->messageLines[0], Cmd + line);
        EXPECT_EQ(view->legsParalysisTurns, 2);
    }
}

// The settlement is exited through each of its four edges. Each exit reloads the surface from the
// saved file and puts the player on the stored return square.
TEST_F(MovementTest, LeavingASettlementAtItsEdgeReturnsToTheSavedSurface) {
    // The surface as saved on entering: hurting ground on the return square,
    // which takes nothing because leaving is not a landing.
    MapGrid surface{};
    // Closed ground elsewhere: no newcomer appears in the turn that follows.
    surface.fill(static_cast<uint8_t>(TileByte(Tile::Closed)));
    // The only non-closed square is the return square itself. An hp of 100 afterwards shows that
    // arriving there applies no ground damage.
    surface[SurfaceCell(10, 12)] = static_cast<uint8_t>(TileByte(Tile::Hurting));
    // The saved file for location "20" is what the test expects to be loaded when the player steps
    // off the edge of "21".
    WriteFile(File("mapx20"), std::vector<uint8_t>(surface.begin(), surface.end()));

    struct Case {
        Square from;
        int key;
        int vehicle;
        std::string word;
    };
    const Case cases[] = {
        {{0, 30}, Key::Left, Vehicle::OnFoot, "WEST"},
        {{30, 0}, Key::Up, Vehicle::OnFoot, "NORTH"},
        {{63, 30}, Key::Right, Vehicle::Horse, "EAST"},
        {{30, 63}, Key::Down, Vehicle::Plane, "SOUTH"},  // the edge rule comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Place("21", c.from.x, c.from.y, c.vehicle);  // the settlement is all closed
        // Set on every pass because each exit sends the player to these coordinates. The saved
        // surface is reread each time, so the grid comparison stays valid after earlier cases.
        view->returnX = 10;
        view->returnY = 12;
        view->player.hp = 100;
        PlayKey(c.key);
        EXPECT_EQ(view->player.location, "20");
        EXPECT_EQ(Position(), (Square{10, 12}));
        EXPECT_EQ(view->mapGrid, surface);
        EXPECT_EQ(view->player.hp, 100u);
        // The vehicle is carried across the exit unchanged, including the plane, which cannot step
        // on ground.
        EXPECT_EQ(view->vehicle, c.vehicle);
        EXPECT_EQ(view->messageLines[0], Cmd + c.word);
    }

    // One square inside the edge the same key is an ordinary step.
    Place("21", 30, 1, Vehicle::OnFoot, Tile::OpenLand);
    // From row 1, Up reaches row 0 and stays in the settlement; only a step taken from the edge
    // row itself leaves.
    PlayKey(Key::Up);
    EXPECT_EQ(view->player.location, "21");
    EXPECT_EQ(Position(), (Square{30, 0}));
}

// With the horse, the first key of a pair is a free step that sets horseStepPending, and the
// second ends the turn. Every key counts toward the pair, whether the step is taken or refused.
TEST_F(MovementTest, AHorseTakesTwoStepsPerTurnRefusedStepsIncluded) {
    Place("20", 10, 10, Vehicle::Horse, Tile::OpenLand);
    // The closed square at column 13 blocks the third and fourth steps, so the horse stops at
    // column 12.
    SetTile(13, 10, Tile::Closed);
    view->horseStepPending = 0;
    view->foodTick = 0;
    // The free step pending carries from one key to the next, so these keys go
    // straight to the view, not through PlayKey's fresh line (which clears it).
    const int keys[] = {Key::Right, Key::Right, Key::Right, Key::Right};
    // The pending flag toggles 1, 0, 1, 0; foodTick advances only on the keys that clear it.
    const int pendingAfter[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        view->OnKeyDown(keys[i]);
        EXPECT_EQ(view->horseStepPending, pendingAfter[i]) << "key " << i;
    }
    EXPECT_EQ(Position(), (Square{12, 10}));  // the third step was refused
    // foodTick counts completed turns here: the second and fourth keys each ended one.
    EXPECT_EQ(view->foodTick, 2);             // two turns for four keys

    // On foot every key is a turn.
    view->vehicle = Vehicle::OnFoot;
    // On foot, each of these two keys ends a turn, raising foodTick from 2 to 4.
    PlayKey(Key::Left);
    PlayKey(Key::Left);
    EXPECT_EQ(view->foodTick, 4);
}

// The facing codes follow from the offset formulas below: 0 is east (+x), 1 south (+y), 2 west and
// 3 north (-y). Turning right takes 3 to 0 and turning left takes 0 to 3.
TEST_F(MovementTest, DungeonKeysTurnAdvanceAndRetreat) {
    constexpr int level = 2;
    struct Case {
        const char* what;
        Square from;
        int facing;
        int key;
        int cellAhead;  // the cell the step tries, when it is on the level
        Square expected;
        int expectedFacing;
        std::string line;
    };
    const Case cases[] = {
        {"advance north", {5, 5}, 3, Key::Up, Cell::Floor, {5, 4}, 3, "ADVANCE"},
        {"retreat facing north", {5, 5}, 3, Key::Down, Cell::LadderUp, {5, 6}, 3, "RETREAT"},
        {"advance east onto a door", {5, 5}, 0, Key::Up, Cell::Door, {6, 5}, 0, "ADVANCE"},
        {"advance west onto a chest", {5, 5}, 2, Key::Up, Cell::Chest, {4, 5}, 2, "ADVANCE"},
        {"turn right from north", {5, 5}, 3, Key::Right, Cell::Floor, {5, 5}, 0, "TURN RIGHT"},
        {"turn left from east", {5, 5}, 0, Key::Left, Cell::Floor, {5, 5}, 3, "TURN LEFT"},
        {"into a wall", {5, 5}, 0, Key::Up, Cell::Solid, {5, 5}, 0, "ADVANCE-BLOCKED!"},
        {"into a creature", {5, 5}, 1, Key::Up, Cell::Floor | 3, {5, 5}, 1, "ADVANCE-BLOCKED!"},
        {"off the east side", {15, 5}, 0, Key::Up, Cell::Floor, {15, 5}, 0, "ADVANCE-BLOCKED!"},
        {"off the north side", {5, 0}, 1, Key::Down, Cell::Floor, {5, 0}, 1, "RETREAT-BLOCKED!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fill value is irrelevant because the next line overwrites the grid with rock.
        Place("25", c.from.x, c.from.y, Vehicle::OnFoot, 0);
        view->mapGrid.fill(Cell::Solid);  // every other level is rock
        // Each dungeon level occupies 256 bytes starting at level * 256, a 16 by 16 block, so only
        // level 2 becomes floor.
        for (int i = 0; i < 256; ++i) view->mapGrid[level * 256 + i] = Cell::Floor;
        view->dungeonLevel = level;
        view->facing = c.facing;
        view->legsParalysisTurns = 2;  // no paralysis test below ground
        // Down retreats, which reverses the facing's offset. Facing 3 from (5, 5) gives ay = 5 +
        // (-1)(-1) = 6, the (5, 6) expected by the retreat case.
        const int sign = c.key == Key::Down ? -1 : 1;
        const int ax = c.from.x + sign * (c.facing == 0 ? 1 : c.facing == 2 ? -1 : 0);
        const int ay = c.from.y + sign * (c.facing == 1 ? 1 : c.facing == 3 ? -1 : 0);
        // The target is written only when it lies inside 0..15. From (15, 5) facing east, ax is
        // 16, so nothing is written and the level's edge alone blocks the step.
        if (ax >= 0 && ax < 16 && ay >= 0 && ay < 16)
            view->mapGrid[DungeonCell(level, ax, ay)] = static_cast<uint8_t>(c.cellAhead);
        view->random.Seed(1);  // first draw 41: no trap on level 2
        EXPECT_TRUE(PlayKey(c.key));
        EXPECT_EQ(Position(), c.expected);
        EXPECT_EQ(view->facing, c.expectedFacing);
        // A floor cell with 3 in its low bits is blocked like solid rock, while plain floor and
        // the ladder, door and chest cells are entered.
        EXPECT_EQ(view->messageLines[0], Cmd + c.line);
    }
}

// The cases straddle the rule: level 14 with draw 14 is safe because 14 is not below 14. Level 15
// with the same draw springs the trap, and draw 41 on level 15 stays safe.
TEST_F(MovementTest, DungeonTrapsSpringByLevelAndToolsSave) {
    // A trap springs when the step's draw (0..255) is below the level.
    struct Case {
        int level;
        uint32_t seed;
        int draw;  // the seed's first draw below 256
        uint32_t tools;
        bool trap;
        uint32_t toolsAfter;
        bool dies;
    };
    const Case cases[] = {
        {0, 145, 0, 0, false, 0, false},  // level 0 holds none, even for the lowest draw
        {1, 145, 0, 0, true, 0, true},    // no tools: the trap kills
        {14, 71, 14, 2, false, 2, false},
        {15, 71, 14, 2, true, 1, false},  // the tools save, and one is used up
        {15, 1, 41, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << c.seed);
        Random generator;
        generator.Seed(c.seed);
        // A separate generator with the same seed checks the draw each case relies on. The cases
        // assume the trap roll is the view's first Below(256) after seeding.
        ASSERT_EQ(generator.Below(256), c.draw) << "the case's premise";
        Place("45", 5, 5, Vehicle::OnFoot, 0);
        // Reset on every pass because a killing trap in an earlier case leaves the mode at Dead.
        view->GameMode = Mode::Play;
        view->dungeonLevel = c.level;
        view->facing = 0;
        view->player.tools = c.tools;
        view->player.hp = 100;
        view->player.food = 100;  // a death took it all
        view->torchTurns = 10;    // no "IT'S DARK!" after the turn
        view->random.Seed(c.seed);
        PlayKey(Key::Up);
        EXPECT_EQ(Position(), (Square{6, 5}));
        EXPECT_EQ(view->messageLines[1] == "ARGH! A TRAP!", c.trap);
        if (c.trap && !c.dies) {
            EXPECT_EQ(view->messageLines[2], "ESCAPED! BY USE OF TOOLS!");
        }
        // Escaping spends one tool, 2 becoming 1. A fatal trap with no tools leaves the count at
        // 0.
        EXPECT_EQ(view->player.tools, c.toolsAfter);
        EXPECT_EQ(view->GameMode, c.dies ? Mode::Dead : Mode::Play);
    }
}

// The cases pin the damage amounts. Hurting ground takes 5, so 6 leaves 1 and 5 leaves 0. The
// field takes 1000 unless the ring is held. Reaching exactly 0 hp is death.
TEST_F(MovementTest, HarmfulGroundAndTheForceField) {
    struct Case {
        const char* what;
        int tile;
        uint32_t hp;
        uint32_t ring;
        uint32_t hpAfter;
        const char* message;  // own line after the step, or nullptr
    };
    const Case cases[] = {
        {"ground with 6", Tile::Hurting, 6, 0, 1, nullptr},
        {"ground with 5", Tile::Hurting, 5, 0, 0, nullptr},
        {"field with 1001", Tile::ForceField, 1001, 0, 1, "FIELD CAUSES 1000 DAMAGE!"},
        {"field with 1000", Tile::ForceField, 1000, 0, 0, "FIELD CAUSES 1000 DAMAGE!"},
        {"field with the ring", Tile::ForceField, 50, 1, 50, "RING PROTECTS FROM FIELD!"},
        {"plain ground", Tile::Ground, 50, 0, 50, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place("22", 5, 5);
        SetTile(6, 5, c.tile);
        view->GameMode = Mode::Play;
        view->player.hp = c.hp;
        view->player.items[Item::Ring] = c.ring;
        view->player.food = 100;
        view->foodTick = 4;  // this turn eats
        PlayKey(Key::Right);
        // The step onto harmful ground or the field is always taken; the damage follows the move.
        EXPECT_EQ(Position(), (Square{6, 5}));
        EXPECT_EQ(view->player.hp, c.hpAfter);
        const bool dead = c.hpAfter == 0;
        EXPECT_EQ(view->GameMode, dead ? Mode::Dead : Mode::Play);
        // A death in the step leaves no food, even though the turn then eats.
        EXPECT_EQ(view->player.food, dead ? 0u : 99u);
        EXPECT_EQ(view->messageLines[0], Cmd + "EAST");
        if (c.message) {
            EXPECT_EQ(view->messageLines[1], c.message);
        } else if (!dead) {
            EXPECT_EQ(view->messageLines[1], Cmd);
        }
    }
}

// Each case maps a starting era and gate phase to a target era and an arrival slot in
// EraGatePositions. The phase itself is kept unchanged across the journey.
TEST_F(MovementTest, TheEraGateLeadsToAnotherEraByItsPhase) {
    struct Case {
        int era;
        uint32_t phase;
        int target;
        int slot;
    };
    const Case cases[] = {
        {2, 4, 3, 2}, {0, 4, 3, 2}, {4, 4, 2, 2},  {2, 0, 0, 0}, {0, 0, 1, 0},
        {3, 6, 4, 3}, {1, 2, 2, 1}, {2, 13, 3, 2},  // a damaged phase still names a slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "era " << c.era << " phase " << c.phase);
        // Surface location codes are the era digit followed by "0", and the map file name is
        // "mapx" plus that code.
        const std::string from = std::to_string(c.era) + "0";
        const std::string to = std::to_string(c.target) + "0";
        // Removing the old era's file first means its presence afterwards proves that the journey
        // wrote it.
        std::filesystem::remove(File("mapx" + from));
        // An all-Ground target map lets a single byte of the new grid confirm that the target file
        // was loaded.
        std::vector<uint8_t> targetMap(4096, static_cast<uint8_t>(TileByte(Tile::Ground)));
        WriteFile(File("mapx" + to), targetMap);

        Place(from.c_str(), 30, 30, Vehicle::OnFoot, Tile::OpenLand);
        SetTile(30, 29, Tile::EraGate);
        view->player.gatePhase = c.phase;
        view->player.gateCountdown = 5;
        // gateCovered holds the tile byte the gate stands on. The saved old map shows that byte
        // restored at the gate square (30, 29).
        view->player.gateCovered = TileByte(Tile::Rubble);
        PlayKey(Key::Up);

        EXPECT_EQ(view->player.location, to);
        EXPECT_EQ(Position(), EraGatePositions[c.target][c.slot]);
        EXPECT_EQ(view->mapGrid[0], TileByte(Tile::Ground));  // the new era's map
        EXPECT_EQ(view->player.gatePhase, c.phase);
        EXPECT_EQ(view->player.gateCountdown, 4u);  // the turn's end counts it down
        EXPECT_EQ(view->player.gateCovered, static_cast<uint32_t>(TileByte(Tile::Rubble)));
        // The old era was saved with the gate taken off its square.
        const auto saved = ReadFile(File("mapx" + from));
        ASSERT_EQ(saved.size(), 4096u);
        EXPECT_EQ(saved[SurfaceCell(30, 29)], TileByte(Tile::Rubble));
        // The journey also writes the player record, expected to be 256 bytes.
        EXPECT_EQ(ReadFile(File("player")).size(), 256u);
    }
}

TEST_F(MovementTest, TheEraGateTravelsOnWhenSavingFails) {
    // A directory at the player file's path makes its write fail.
    std::filesystem::create_directory(File("player"));  // the player file cannot be written
    Place("20", 30, 30, Vehicle::OnFoot, Tile::OpenLand);
    SetTile(29, 30, Tile::EraGate);
    view->player.gatePhase = 0;
    // With phase 0 from era 2, the journey still completes to era 0, slot 0, with "SAVE FAILED!"
    // added after the move line.
    PlayKey(Key::Left);
    EXPECT_EQ(view->messageLines[0], Cmd + "WEST");
    EXPECT_EQ(view->messageLines[1], "SAVE FAILED!");
    EXPECT_EQ(view->player.location, "00");
    EXPECT_EQ(Position(), EraGatePositions[0][0]);
}

// Boarding acts on the square the player stands on. The horse needs nothing, the frigate needs
// BlueTassle, the plane SkullKey and the rocket Ankh. A boarded frigate leaves water behind and
// the others leave open land. A refusal leaves both the square and the vehicle as they were.
TEST_F(MovementTest, BoardingEachVehicleNeedsItsItem) {
    struct Case {
        const char* what;
        int tile;
        int item;  // the item held, or -1
        int vehicleAfter;
        int cellAfter;
        Lines lines;
    };
    const Case cases[] = {
        {"horse",
         Tile::Horse,
         -1,
         Vehicle::Horse,
         TileByte(Tile::OpenLand),
         {Cmd + "BOARD HORSE", Cmd, "", ""}},
        {"ship without the tassle",
         Tile::Frigate,
         -1,
         Vehicle::OnFoot,
         TileByte(Tile::Frigate),
         {Cmd + "BOARD SHIP", "THE CREW OF THIS SHIP", "WILL NOT LET YOU BOARD!", Cmd}},
        {"frigate",
         Tile::Frigate,
         BlueTassle,
         Vehicle::Frigate,
         TileByte(Tile::Water),
         {Cmd + "BOARD FRIGATE", Cmd, "", ""}},
        {"plane without the key",
         Tile::Plane,
         Ankh,
         Vehicle::OnFoot,
         TileByte(Tile::Plane),
         {Cmd + "BOARD PLANE", "STRANGE YOU CAN'T GET IN!", Cmd, ""}},
        {"plane",
         Tile::Plane,
         SkullKey,
         Vehicle::Plane,
         TileByte(Tile::OpenLand),
         {Cmd + "BOARD PLANE", Cmd, "", ""}},
        {"rocket without the ankh",
         Tile::Rocket,
         SkullKey,
         Vehicle::OnFoot,
         TileByte(Tile::Rocket),
         {Cmd + "BOARD ROCKET", "A METALIC VOICE COMMANDS:", "YOU MUST HAVE AN ANKH!", Cmd}},
        {"rocket",
         Tile::Rocket,
         Ankh,
         Vehicle::Rocket,
         TileByte(Tile::OpenLand),
         {Cmd + "BOARD ROCKET", Cmd, "", ""}},
        {"nothing",
         Tile::OpenLand,
         -1,
         Vehicle::OnFoot,
         TileByte(Tile::OpenLand),
         {Cmd + "BOARD WHAT?", Cmd, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place("20", 7, 8);
        SetTile(7, 8, c.tile);
        // Items are cleared on every pass so that only the case's item is held; a plane case
        // holding Ankh and a rocket case holding SkullKey show that the wrong item is refused.
        view->player.items.fill(0);
        if (c.item >= 0) view->player.items[static_cast<size_t>(c.item)] = 1;
        // B returns false from PlayKey, whether boarding succeeds or is refused.
        EXPECT_FALSE(PlayKey('B'));
        EXPECT_EQ(view->vehicle, c.vehicleAfter);
        EXPECT_EQ(CellAt(7, 8), c.cellAfter);
        EXPECT_EQ(view->messageLines, c.lines);
        if (c.item >= 0) {
            EXPECT_EQ(view->player.items[static_cast<size_t>(c.item)], 1u);  // not used up
        }
    }
}

// Boarding a horse square is refused with the same lines both while already on a horse and at
// location "24".
TEST_F(MovementTest, BoardingIsRefusedWhileRidingOrBelowGround) {
    const std::pair<const char*, int> cases[] = {{"20", Vehicle::Horse}, {"24", Vehicle::OnFoot}};
    for (const auto& [code, vehicle] : cases) {
        SCOPED_TRACE(code);
        Place(code, 7, 8, vehicle);
        SetTile(7, 8, Tile::Horse);
        EXPECT_FALSE(PlayKey('B'));
        EXPECT_EQ(view->vehicle, vehicle);
        EXPECT_EQ(CellAt(7, 8), TileByte(Tile::Horse));
        EXPECT_EQ(view->messageLines, (Lines{Cmd + "BOARD", "THINK AGAIN", Cmd, ""}));
    }
}

// Exiting writes the vehicle's tile onto the current square and sets the player on foot. A horse
// accepts only the exact open-land byte, while a frigate is left even on land. A plane is refused
// on water.
TEST_F(MovementTest, ExitingLeavesTheVehicleOnOpenLandOrAFrigateOnWater) {
    struct Case {
        const char* what;
        int vehicle;
        int cell;
        int vehicleAfter;
        int cellAfter;
        std::string line;
    };
    // The raw bytes are taken from TileByte so the cases compare grid contents directly; land + 1
    // is a neighbouring byte that the horse exit refuses.
    const int land = TileByte(Tile::OpenLand);
    const int water = TileByte(Tile::Water);
    const int rough = TileByte(Tile::DoubleBlows);
    const Case cases[] = {
        {"on foot", Vehicle::OnFoot, land, Vehicle::OnFoot, land, "X-IT WHAT?"},
        {"horse on land", Vehicle::Horse, land, Vehicle::OnFoot, TileByte(Tile::Horse), "X-IT"},
        {"horse on tile 3", Vehicle::Horse, rough, Vehicle::Horse, rough, "X-IT-NOT HERE!"},
        {"horse on tile 2 byte 9", Vehicle::Horse, land + 1, Vehicle::Horse, land + 1,
         "X-IT-NOT HERE!"},
        {"frigate on water", Vehicle::Frigate, water, Vehicle::OnFoot, TileByte(Tile::Frigate),
         "X-IT"},
        {"frigate on land", Vehicle::Frigate, land, Vehicle::OnFoot, TileByte(Tile::Frigate),
         "X-IT"},
        {"plane on water", Vehicle::Plane, water, Vehicle::Plane, water, "X-IT-NOT HERE!"},
        {"plane on land", Vehicle::Plane, land, Vehicle::OnFoot, TileByte(Tile::Plane), "X-IT"},
        {"rocket on land", Vehicle::Rocket, land, Vehicle::OnFoot, TileByte(Tile::Rocket), "X-IT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place("20", 7, 8, c.vehicle);
        view->mapGrid[SurfaceCell(7, 8)] = static_cast<uint8_t>(c.cell);
        EXPECT_FALSE(PlayKey('X'));
        EXPECT_EQ(view->vehicle, c.vehicleAfter);
        EXPECT_EQ(CellAt(7, 8), c.cellAfter);
        EXPECT_EQ(view->messageLines, (Lines{Cmd + c.line, Cmd, "", ""}));
    }
}
