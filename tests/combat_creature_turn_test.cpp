// The creatures' turn: reach, stepping, moving, appearing, casting, stealing
// and striking, and the era gate. Where draws matter, the expected outcome is
// worked out from a copy of the generator in the order the rules take them.

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "combat_test_support.h"
#include "data/era_gate.h"

namespace {

constexpr int Land = TileByte(Tile::OpenLand);
constexpr int Sea = TileByte(Tile::SeaCreature);
constexpr int Wizard = TileByte(Tile::Wizard);
constexpr int Thief = TileByte(Tile::Thief);
constexpr int Vezur = TileByte(Tile::Vezur);

}  // namespace

// ---- Reach ----

struct ReachCase {
    const char* code;
    int px, py, x, y, range;
    bool within;
};

class ReachTest : public CombatTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, MeasuresAsTheMapDoes) {
    const ReachCase& c = GetParam();
    view->player.location = c.code;
    view->player.x = static_cast<uint32_t>(c.px);
    view->player.y = static_cast<uint32_t>(c.py);
    EXPECT_EQ(view->WithinReach(c.x, c.y, c.range), c.within);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ReachTest,
    ::testing::Values(ReachCase{"20", 0, 10, 63, 10, 1, true},  // round the world
                      ReachCase{"20", 0, 0, 63, 63, 1, true},   // the corner, diagonally
                      ReachCase{"20", 10, 10, 12, 12, 1, false},
                      ReachCase{"20", 10, 10, 12, 12, 2, true},
                      ReachCase{"22", 0, 10, 63, 10, 1, false},  // a town does not wrap
                      ReachCase{"22", 10, 10, 11, 11, 1, true},  // diagonal in a town
                      ReachCase{"25", 5, 5, 6, 6, 1, false},     // diagonal below ground
                      ReachCase{"25", 5, 5, 5, 7, 2, true},      // along a column
                      ReachCase{"25", 5, 5, 5, 8, 2, false}));

// ---- Stepping ----

TEST_F(CombatTest, BelowFifteenHitPointsACreatureFleesAtFifteenItChases) {
    struct Case {
        int hp;
        Square to;
    } cases[] = {{14, {16, 20}}, {15, {18, 20}}, {16, {18, 20}}};
    OnMap("20", 20, 20);
    for (const Case& c : cases)
        EXPECT_EQ(view->StepTowardsPlayer(Walker, c.hp, 17, 20), c.to) << c.hp;
}

TEST_F(CombatTest, ADiagonalNeighbourStopsOutdoorsAndStepsBelowGround) {
    OnMap("20", 20, 20);
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 21, 21), (Square{21, 21}));
    OnMap("22", 20, 20);
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 19, 19), (Square{19, 19}));
    InDungeon(0, 5, 5);
    const Square to = view->StepTowardsPlayer(1, 16, 6, 6);
    EXPECT_TRUE(to == (Square{5, 6}) || to == (Square{6, 5})) << to.x << "," << to.y;
}

TEST_F(CombatTest, ChasersGoRoundTheWorldTheShorterWay) {
    OnMap("20", 0, 10);
    // 40 columns east of the player, 24 round the other way: it steps east.
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 40, 10), (Square{41, 10}));
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 63, 10), (Square{63, 10}));  // already next
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 0, 50), (Square{0, 51}));
    // A town is no globe: its chasers take the straight way, and a step off
    // one edge comes in at the other, as on every 64 x 64 map.
    OnMap("22", 0, 10);
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 40, 10), (Square{39, 10}));
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 5, 0, 20), (Square{0, 21}));
    OnMap("22", 10, 10);
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 5, 0, 10), (Square{63, 10}));
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 5, 10, 63), (Square{10, 0}));
}

TEST_F(CombatTest, ABlockedStepTriesAlongYThenAlongX) {
    OnMap("20", 20, 20);
    view->mapGrid[SurfaceCell(16, 16)] = TileByte(Tile::Closed);
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 15, 15), (Square{15, 16}));
    view->mapGrid[SurfaceCell(15, 16)] = TileByte(Tile::Closed);
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 15, 15), (Square{16, 15}));
    view->mapGrid[SurfaceCell(16, 15)] = TileByte(Tile::Closed);
    EXPECT_EQ(view->StepTowardsPlayer(Walker, 16, 15, 15), (Square{15, 15}));
}

TEST_F(CombatTest, WhereCreaturesMayStep) {
    OnMap("20", 20, 20);
    view->mapGrid[SurfaceCell(5, 5)] = TileByte(Tile::Water);
    view->mapGrid[SurfaceCell(6, 6)] = TileByte(Tile::ForceField);
    EXPECT_TRUE(view->CreatureCanEnter(4, 4, Walker));
    EXPECT_TRUE(view->CreatureCanEnter(68, 4, Walker));  // taken round the world
    EXPECT_FALSE(view->CreatureCanEnter(5, 5, Walker));
    EXPECT_TRUE(view->CreatureCanEnter(5, 5, Sea));
    EXPECT_FALSE(view->CreatureCanEnter(4, 4, Sea));
    EXPECT_TRUE(view->CreatureCanEnter(6, 6, Walker));
    EXPECT_FALSE(view->CreatureCanEnter(6, 6, TileByte(Tile::Guard)));  // people keep out of fields
    EXPECT_FALSE(view->CreatureCanEnter(20, 20, Walker));               // the player's square
    EXPECT_FALSE(view->CreatureCanEnter(4, 4, Vezur));                  // she never moves
    view->timeStopTurns = 3;
    EXPECT_FALSE(view->CreatureCanEnter(4, 4, Walker));

    InDungeon(2, 5, 5);
    view->timeStopTurns = 0;
    view->mapGrid[DungeonCell(2, 7, 7)] = Cell::Door;
    view->mapGrid[DungeonCell(2, 8, 8)] = Cell::InnerDoor;
    view->mapGrid[DungeonCell(2, 9, 9)] = 1;  // a creature stands there
    EXPECT_TRUE(view->CreatureCanEnter(7, 7, 1));
    EXPECT_FALSE(view->CreatureCanEnter(8, 8, 1));
    EXPECT_FALSE(view->CreatureCanEnter(9, 9, 1));
    EXPECT_FALSE(view->CreatureCanEnter(16, 3, 1));
    EXPECT_FALSE(view->CreatureCanEnter(5, 5, 1));
}

// ---- Moving ----

TEST_F(CombatTest, MovingPutsTheGroundBackAndHealsUpToSixteen) {
    OnMap("20", 20, 20);
    view->mapGrid[SurfaceCell(10, 20)] = TileByte(Tile::DoubleBlows);
    Put(3, 10, 20, Walker, 15);
    view->MoveCreatures();
    EXPECT_EQ(Where(3), (Square{11, 20}));
    EXPECT_EQ(CellAt(10, 20), TileByte(Tile::DoubleBlows));
    EXPECT_EQ(CellAt(11, 20), Walker);
    EXPECT_EQ(Get(3, CreatureColumn::Ground), Land);
    EXPECT_EQ(Get(3, CreatureColumn::HitPoints), 16);
    view->MoveCreatures();
    EXPECT_EQ(Get(3, CreatureColumn::HitPoints), 16);
}

TEST_F(CombatTest, HigherSlotsMoveFirstAndLowerOnesSeeWhereTheyWent) {
    OnMap("20", 20, 20);
    Put(0, 16, 20, Walker, 16);
    Put(1, 17, 20, Walker, 16);
    view->MoveCreatures();
    // Slot 1 stepped to 18 first; slot 0 then followed into the freed cell.
    EXPECT_EQ(Where(1), (Square{18, 20}));
    EXPECT_EQ(Where(0), (Square{17, 20}));
    EXPECT_EQ(CellAt(16, 20), Land);
}

TEST_F(CombatTest, WhileTimeStandsStillNothingMovesButBlowsStillFall) {
    OnMap("20", 20, 20);
    Put(0, 16, 20, Walker, 64);
    Put(1, 21, 20, Walker, 64);
    view->timeStopTurns = 5;
    view->MoveCreatures();
    EXPECT_EQ(Where(0), (Square{16, 20}));
    const uint32_t hpBefore = view->player.hp;
    int blows = 0;
    for (int turn = 0; turn < 20; ++turn) {
        view->CreaturesAct();
        blows += view->player.hp < hpBefore ? 1 : 0;
    }
    EXPECT_GT(blows, 0);
}

TEST_F(CombatTest, SettlementBehaviours) {
    OnMap("22", 20, 20);
    Put(0, 10, 20, Walker, 16, 0);    // stands still
    Put(1, 10, 22, Walker, 16, 1);    // hostile: chases
    Put(2, 10, 24, Walker, 16, 2);    // follows
    Put(3, 10, 26, Walker, 16, 130);  // speaks: stands still
    view->MoveCreatures();
    EXPECT_EQ(Where(0), (Square{10, 20}));
    EXPECT_EQ(Where(1), (Square{11, 21}));
    EXPECT_EQ(Where(2), (Square{11, 23}));
    EXPECT_EQ(Where(3), (Square{10, 26}));
}

// A wanderer draws a = draw mod 3 - 1, then b = draw mod 3 - 1, and steps by
// (a, b) only when a third draw is odd and the square lets it in.
TEST_F(CombatTest, AWandererTakesThreeDrawsAndStepsOnAnOddThird) {
    struct Case {
        uint32_t seed;
        std::optional<Square> wall;
        Square to;  // from (10, 10)
    } cases[] = {
        {4, {}, {9, 11}},          // draws 51, 17945, 27159: -1, 1, odd
        {9, {}, {11, 10}},         // 68, 6151, 18175: 1, 0, odd
        {8, {}, {10, 9}},          // 64, 28170, 311: 0, -1, odd
        {32, {}, {11, 9}},         // 143, 23988, 3067: 1, -1, odd
        {1, {}, {10, 10}},         // 41, 18467, 6334: 1, 1, even: it stays
        {36, {}, {10, 10}},        // 156, 1446, 8988: -1, -1, even
        {6, {}, {10, 10}},         // 58, 6673, 30119: 0, 0, odd: no step
        {4, {{9, 11}}, {10, 10}},  // as seed 4, into a wall: it stays
    };
    for (const Case& c : cases) {
        OnMap("22", 40, 40);
        view->creatureTable.fill(0);
        if (c.wall) view->mapGrid[SurfaceCell(c.wall->x, c.wall->y)] = TileByte(Tile::Closed);
        Put(0, 10, 10, Walker, 16, Behaviour::Wanders);
        view->random.Seed(c.seed);
        view->MoveCreatures();
        EXPECT_EQ(Where(0), c.to) << c.seed;
        EXPECT_EQ(CellAt(c.to.x, c.to.y), Walker) << c.seed;
        if (c.to != Square{10, 10}) {
            EXPECT_EQ(CellAt(10, 10), Land) << c.seed;
        }
        Random drawn;
        drawn.Seed(c.seed);
        for (int i = 0; i < 3; ++i) drawn.Next();
        EXPECT_EQ(view->random.State(), drawn.State()) << c.seed;
    }
}

TEST_F(CombatTest, AWandererAtATownsCornerStepsInAtTheOtherSide) {
    OnMap("22", 40, 40);
    // The first seed whose three draws make a step north-west.
    uint32_t seed = 1;
    for (; seed < 1000; ++seed) {
        Random r;
        r.Seed(seed);
        if (r.Below(3) == 0 && r.Below(3) == 0 && r.Next() % 2 != 0) break;
    }
    ASSERT_LT(seed, 1000u) << "no seed below 1000 steps north-west";
    view->random.Seed(seed);
    Put(0, 0, 0, Walker, 16, 3);
    view->MoveCreatures();
    EXPECT_EQ(Where(0), (Square{63, 63}));
}

TEST_F(CombatTest, DamagedSlotsStayInsideTheMap) {
    // A settlement creature at column 64 puts its ground back through the
    // wrapped cell; a dungeon creature's type is masked into its cell.
    OnMap("22", 20, 20);
    Put(0, 64, 20, Walker, 16, 1);
    view->mapGrid[SurfaceCell(0, 20)] = Walker;
    Set(0, CreatureColumn::Ground, TileByte(Tile::Ground));
    view->MoveCreatures();
    EXPECT_EQ(CellAt(0, 20), TileByte(Tile::Ground));

    InDungeon(3, 5, 5);
    PutBelow(0, 3, 7, 5, 0xF3, 16);
    view->MoveCreatures();
    EXPECT_EQ(Where(0), (Square{6, 5}));
    EXPECT_EQ(view->mapGrid[DungeonCell(3, 6, 5)], 0x03);
    EXPECT_EQ(view->mapGrid[DungeonCell(3, 7, 5)], Cell::Floor);
}

TEST_F(CombatTest, BelowGroundOnlyTheCurrentLevelMoves) {
    InDungeon(1, 5, 5);
    PutBelow(2, 1, 5, 9, 1, 16);
    PutBelow(4, 2, 5, 9, 1, 16);
    view->MoveCreatures();
    EXPECT_EQ(Where(2), (Square{5, 8}));
    EXPECT_EQ(view->mapGrid[DungeonCell(1, 5, 8)], 1);
    EXPECT_EQ(Where(4), (Square{5, 9}));
}

// ---- Appearing ----

TEST(SurfaceNewcomerTest, ChosenByTheLowestSetBitAndTheGround) {
    constexpr int Water = TileByte(Tile::Water);
    struct Case {
        int c, ground;
        std::optional<Newcomer> who;
    } cases[] = {
        {1, Land, Newcomer{48, 16}},     {3, Land, Newcomer{48, 16}},
        {2, Land, Newcomer{252, 32}},    {4, Land, Newcomer{52, 64}},
        {8, Water, Newcomer{44, 64}},    {24, Water, Newcomer{44, 64}},
        {16, Land, Newcomer{240, 96}},   {32, Water, Newcomer{72, 160}},
        {64, Land, Newcomer{56, 192}},   {128, Land, Newcomer{248, 224}},
        {0, Land, Newcomer{60, 255}},    {256, Land, Newcomer{60, 255}},
        {1, Water, std::nullopt},        {8, Land, std::nullopt},
        {32, Land, std::nullopt},        {1, TileByte(Tile::Closed), std::nullopt},
        {1, Land + 1, Newcomer{48, 16}},  // any byte of tile 2 is land
    };
    for (const Case& k : cases) EXPECT_EQ(SurfaceNewcomer(k.c, k.ground), k.who) << k.c;
}

// A surface spawn draws x = draw mod 256, then y = draw mod 256; a column of
// 64 or more, or a row of 128 or more, makes nothing, and a row of 64..127
// is taken mod 64.
TEST_F(CombatTest, ASurfaceSpawnTakesTwoDrawsAndTheHighestFreeSlot) {
    struct Case {
        uint32_t seed;
        bool made;
        Square at;
    } cases[] = {
        {1, true, {41, 35}},     // draws 41, 18467: 41 and 35
        {777, true, {15, 63}},   // 2575, 3391: 15 and 63
        {5336, true, {55, 0}},   // 17463, 17216: 55 and 64, the row 64 mod 64
        {1262, true, {63, 48}},  // 4159, 6256: 63 and 112, the row 112 mod 64
        {8, false, {}},          // 64, 28170: column 64
        {474, false, {}},        // 1586, 23424: 50 and row 128
    };
    for (const Case& c : cases) {
        OnMap("20", 20, 20);
        view->creatureTable.fill(0);
        Put(31, 1, 1, Walker, 16);
        view->player.spawnCounter = 0;  // the next is 1: tile 12 on land
        view->random.Seed(c.seed);
        view->SpawnSurfaceCreature();
        Random drawn;
        drawn.Seed(c.seed);
        drawn.Next();
        drawn.Next();
        EXPECT_EQ(view->random.State(), drawn.State()) << c.seed;
        ASSERT_EQ(Get(30, CreatureColumn::Tile) != 0, c.made) << c.seed;
        int walkers = 0;
        for (uint8_t cell : view->mapGrid) walkers += cell == Walker ? 1 : 0;
        EXPECT_EQ(walkers, c.made ? 2 : 1) << c.seed;  // slot 31's and the newcomer's
        if (!c.made) {
            EXPECT_EQ(view->player.spawnCounter, 0) << c.seed;
            continue;
        }
        EXPECT_EQ(Where(30), c.at) << c.seed;
        EXPECT_EQ(Get(30, CreatureColumn::Tile), Walker);
        EXPECT_EQ(Get(30, CreatureColumn::HitPoints), 16);
        EXPECT_EQ(Get(30, CreatureColumn::Ground), Land);
        EXPECT_EQ(Get(30, CreatureColumn::Behaviour), 0);
        EXPECT_EQ(CellAt(c.at.x, c.at.y), Walker) << c.seed;
        EXPECT_EQ(view->player.spawnCounter, 1);
    }
}

TEST_F(CombatTest, ASeaCreatureOnLandIsNotMadeAndTheCounterWaits) {
    OnMap("20", 20, 20);
    view->player.spawnCounter = 7;  // next 8: a sea creature, only on water
    for (int turn = 0; turn < 100; ++turn) view->SpawnSurfaceCreature();
    EXPECT_EQ(Get(31, CreatureColumn::Tile), 0);
    EXPECT_EQ(view->player.spawnCounter, 7);
    view->mapGrid.fill(TileByte(Tile::Water));
    for (int turn = 0; turn < 100 && Get(31, CreatureColumn::Tile) == 0; ++turn)
        view->SpawnSurfaceCreature();
    EXPECT_EQ(Get(31, CreatureColumn::Tile), Sea);
    EXPECT_EQ(view->player.spawnCounter, 8);
}

TEST_F(CombatTest, NothingAppearsUnderThePlayerOrWithoutAFreeSlot) {
    OnMap("20", 20, 20, Tile::Closed);
    view->mapGrid[SurfaceCell(20, 20)] = Land;  // the one cell a newcomer could take
    for (int turn = 0; turn < 500; ++turn) view->SpawnSurfaceCreature();
    EXPECT_EQ(Get(31, CreatureColumn::Tile), 0);
    OnMap("20", 20, 20);
    for (int s = 0; s < CreatureSlots; ++s) Put(s, s, 0, Walker, 16);
    const uint32_t before = view->random.State();
    view->SpawnSurfaceCreature();
    EXPECT_EQ(view->random.State(), before);  // no draw without a free slot
}

TEST(DungeonSpawnTableTest, LevelsAllowTypesAndHitPoints) {
    struct Case {
        int level, strongest, hp;
    } cases[] = {{0, 1, 16},   {1, 1, 24},   {2, 2, 16},   {3, 2, 24},  {4, 3, 48},  {5, 3, 56},
                 {6, 4, 48},   {7, 4, 56},   {8, 5, 80},   {9, 5, 88},  {10, 6, 80}, {11, 6, 88},
                 {12, 7, 112}, {13, 7, 120}, {14, 7, 112}, {15, 7, 120}};
    for (const Case& c : cases) {
        int strongest = 0;
        for (int k = 0; k < 8; ++k)
            if (DungeonDrawMakesCreature(k, c.level)) strongest = k + 1;
        EXPECT_EQ(strongest, c.strongest) << c.level;
        EXPECT_EQ(DungeonSpawnHitPoints(c.level), c.hp) << c.level;
    }
    EXPECT_EQ(DungeonLevelOfSlot(0), 0);
    EXPECT_EQ(DungeonLevelOfSlot(31), 15);
}

// Each free slot, from 31 down, draws x = 2 (draw mod 8) + 1, y the same,
// then k = draw mod 8; slot s is of level L = s / 2, and makes type k + 1 with
// (L | 2) x 8 hit points unless k is 7, 2k > L, the cell is not empty, or it
// is the player's square on the player's level. Occupied slots draw nothing.
//
// Seed 3595 draws 11778 14768 17654 | 2530 29142 5383 | 23738 27260 26769 |
// 13941 31186 22608. Slot 31 (level 15): mods 2, 0, 6: type 7 on (5, 1) with
// 120. Slot 30: k = 7, nothing. Slot 1 (level 0): k = 1, and 2 > 0: nothing.
// Slot 0: mods 5, 2, 0: type 1 on (11, 5) with 16.
//
// Seed 493 draws 1648 31035 13682 | 3634 14900 14363 | 2707 30931 24200.
// Slot 9 (level 4): mods 0, 3, 2: type 3 on (1, 7), as 4 <= 4, with 48. Slot
// 8: k = 3, and 6 > 4: nothing. Slot 3 (level 1): mods 3, 3, 0: type 1 on
// (7, 7) with 24.
TEST_F(CombatTest, DungeonSlotsFillTheirOwnLevelsOnOddSquares) {
    struct Made {
        int slot, level;
        Square at;
        int type, hp;
    };
    struct Spot {
        int level;
        Square at;
    };
    struct Case {
        const char* what;
        uint32_t seed;
        std::vector<int> free;  // every other slot holds a creature
        Spot player;
        std::optional<Spot> chest;
        int draws;
        std::vector<Made> made;
    };
    const std::vector<int> edges{31, 30, 1, 0}, middle{9, 8, 3};
    const Made deepest{31, 15, {5, 1}, 7, 120}, shallowest{0, 0, {11, 5}, 1, 16};
    const std::vector<Made> both{deepest, shallowest}, deepestOnly{deepest},
        middleMade{{9, 4, {1, 7}, 3, 48}, {3, 1, {7, 7}, 1, 24}};
    const Spot away{2, {2, 2}};
    const Case cases[] = {
        {"the deepest and the shallowest levels", 3595, edges, away, {}, 12, both},
        {"the middle levels", 493, middle, away, {}, 9, middleMade},
        {"the player's square", 3595, edges, {0, {11, 5}}, {}, 12, deepestOnly},
        {"the player's square on another level", 3595, edges, {1, {11, 5}}, {}, 12, both},
        {"a chest on the square", 3595, edges, away, Spot{0, {11, 5}}, 12, deepestOnly},
    };
    for (const Case& c : cases) {
        InDungeon(c.player.level, c.player.at.x, c.player.at.y, 0);
        view->creatureTable.fill(0);
        std::set<int> free(c.free.begin(), c.free.end());
        // The others stand on an even square, where nobody is ever made.
        for (int s = 0; s < CreatureSlots; ++s)
            if (free.count(s) == 0) PutBelow(s, s / 2, 0, 0, 1, 16);
        if (c.chest)
            view->mapGrid[DungeonCell(c.chest->level, c.chest->at.x, c.chest->at.y)] = Cell::Chest;
        MapGrid expectedMap = view->mapGrid;
        for (const Made& m : c.made)
            expectedMap[DungeonCell(m.level, m.at.x, m.at.y)] = static_cast<uint8_t>(m.type);

        view->random.Seed(c.seed);
        view->SpawnDungeonCreatures();

        Random drawn;
        drawn.Seed(c.seed);
        for (int i = 0; i < c.draws; ++i) drawn.Next();
        EXPECT_EQ(view->random.State(), drawn.State()) << c.what;
        EXPECT_EQ(view->mapGrid, expectedMap) << c.what;
        for (int s : c.free) {
            const auto m = std::find_if(c.made.begin(), c.made.end(),
                                        [s](const Made& made) { return made.slot == s; });
            if (m == c.made.end()) {
                for (int col = 0; col < CreatureColumnCount; ++col)
                    EXPECT_EQ(Get(s, static_cast<CreatureColumn>(col)), 0) << c.what << " " << s;
                continue;
            }
            EXPECT_EQ(Where(s), m->at) << c.what << " " << s;
            EXPECT_EQ(Get(s, CreatureColumn::Tile), m->type) << c.what << " " << s;
            EXPECT_EQ(Get(s, CreatureColumn::Level), m->level) << c.what << " " << s;
            EXPECT_EQ(Get(s, CreatureColumn::HitPoints), m->hp) << c.what << " " << s;
        }
    }
}

// ---- Acting ----

// The damage a turn's total D deals with the next draw.
int DamageOf(Random& r, int total) {
    return TurnDamage(total, r.Next());
}

TEST_F(CombatTest, ALoneBlowOfSixteenHitPointsDealsOneOrFive) {
    OnMap("20", 20, 20);
    Put(0, 21, 20, Walker, 16);
    std::set<int> seen;
    for (int turn = 0; turn < 200; ++turn) {
        view->player.hp = 400;
        Random r = Draws();
        r.Next();  // r1 and r2: a land walker casts nothing
        r.Next();
        int total = 0;
        if (r.Next() % 2 != 0) {
            (void)r.Below(8);  // the armour draw, consumed: without armour every blow lands
            total = 4;
        }
        const int damage = total > 0 ? DamageOf(r, total) : 0;
        view->CreaturesAct();
        EXPECT_EQ(view->random.State(), r.State());
        EXPECT_EQ(view->player.hp, 400u - static_cast<uint32_t>(damage));
        seen.insert(damage);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 5}));
}

// 40 is 32 + 8, and the mask 0x77 lets only the 32 through.
TEST_F(CombatTest, ALoneMagicMissileDealsOneOrThirtyThree) {
    OnMap("20", 20, 20);
    Put(0, 22, 22, Wizard, 224);  // within 2, not next: it casts, it does not strike
    std::set<int> seen;
    for (int turn = 0; turn < 400; ++turn) {
        view->player.hp = 400;
        view->messageLines = {Cmd, "", "", ""};
        view->currentLine = 0;
        const size_t flashes = host.flashes.size();
        Random r = Draws();
        r.Next();
        const bool casts = r.Below(256) < SpellChance;
        const int damage = casts ? DamageOf(r, MagicMissileWeight) : 0;
        view->CreaturesAct();
        EXPECT_EQ(view->random.State(), r.State());
        EXPECT_EQ(view->player.hp, 400u - static_cast<uint32_t>(damage));
        // The spell is told on a line of its own and flashes the window once;
        // outdoors the wound itself is a mark on the map, not a flash.
        EXPECT_EQ(view->messageLines[0], casts ? "MAGIC MISSILE!" : Cmd);
        EXPECT_EQ(host.flashes.size(), flashes + (casts ? 1 : 0));
        if (casts) seen.insert(damage);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 33}));
}

TEST_F(CombatTest, ArmourTakesItsSecondDrawOnlyAfterAnOddFirst) {
    OnMap("22", 20, 20);  // a hostile townsman: r1 and r2, then the blow
    for (int armour : {0, 6}) {
        view->player.armour = static_cast<uint32_t>(armour);
        view->creatureTable.fill(0);
        Put(0, 21, 20, Walker, 16, 1);
        for (int turn = 0; turn < 100; ++turn) {
            view->player.hp = 400;
            Random r = Draws();
            r.Next();  // r1, r2
            r.Next();
            const bool odd = r.Next() % 2 != 0;
            const bool lands = odd && r.Below(8) >= armour;
            if (lands) r.Next();
            view->CreaturesAct();
            EXPECT_EQ(view->random.State(), r.State()) << armour << " " << turn;
            EXPECT_EQ(view->player.hp < 400u, lands);
        }
    }
}

TEST_F(CombatTest, TileThreeUnderThePlayerDoublesTheBlowsSoFar) {
    OnMap("20", 20, 20);
    view->mapGrid[SurfaceCell(20, 20)] = TileByte(Tile::DoubleBlows);
    Put(0, 21, 20, TileByte(Tile::Fighter), 64);  // weight 16, doubled to 32
    for (int turn = 0; turn < 100; ++turn) {
        view->player.hp = 400;
        Random r = Draws();
        r.Next();
        r.Next();
        const bool lands = r.Next() % 2 != 0;
        if (lands) (void)r.Below(8);  // the armour draw, consumed: no armour stops the blow
        const int damage = lands ? DamageOf(r, 32) : 0;
        view->CreaturesAct();
        EXPECT_EQ(view->player.hp, 400u - static_cast<uint32_t>(damage));
    }
}

struct SpellCase {
    int tile;
    int item;
    const char* message;
    const char* saved;
    int CTellur2View::*turns;
};

class SpellTest : public CombatTest, public ::testing::WithParamInterface<SpellCase> {};

TEST_P(SpellTest, TheItemSavesOnAHighFirstDraw) {
    const SpellCase& c = GetParam();
    OnMap("20", 20, 20);
    Put(0, 22, 20, TileByte(c.tile), 200);
    int cast = 0, saved = 0;
    for (int withItem = 0; withItem < 2; ++withItem) {
        view->player.items[static_cast<size_t>(c.item)] = static_cast<uint32_t>(withItem);
        for (int turn = 0; turn < 300; ++turn) {
            (*view).*c.turns = 99;
            view->messageLines = {"CMD: ", "", "", ""};
            view->currentLine = 0;
            Random r = Draws();
            const int r1 = r.Below(256);
            if (r.Below(256) >= SpellChance) {
                view->CreaturesAct();
                EXPECT_EQ((*view).*c.turns, 99);
                continue;
            }
            ++cast;
            const bool saves = withItem != 0 && r1 >= SaveBelow;
            const int turns = saves ? 99 : r.Below(16);
            view->CreaturesAct();
            EXPECT_EQ(view->random.State(), r.State());
            EXPECT_EQ(view->messageLines[0], c.message);
            EXPECT_EQ((*view).*c.turns, turns);
            if (saves) {
                ++saved;
                EXPECT_EQ(view->messageLines[1], c.saved);
            }
        }
    }
    EXPECT_GT(cast, 0);
    EXPECT_GT(saved, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casters, SpellTest,
    ::testing::Values(SpellCase{13, Item::Boots, "LEGS PARALIZED!", "SAVED BY MAGICAL BOOTS!",
                                &CTellur2View::legsParalysisTurns},
                      SpellCase{14, Item::Cloak, "ARMS PARALIZED!", "SAVED BY MAGICAL CLOAK",
                                &CTellur2View::armsParalysisTurns},
                      SpellCase{15, Item::GreenIdol, "SLEEP SPELL!", "SAVED BY IDOL!",
                                &CTellur2View::sleepTurns}));

TEST_F(CombatTest, TheThiefNeverTakesTheRingNorWhatThePlayerLacks) {
    OnMap("20", 20, 20);
    Put(0, 21, 20, Thief, 200);
    view->player.items.fill(0);
    view->player.items[Item::Ring] = 1;
    view->player.items[Item::Helm] = 1000;
    int stolen = 0;
    for (int turn = 0; turn < 400; ++turn) {
        view->player.hp = 400;
        view->messageLines = {Cmd, "", "", ""};
        view->currentLine = 0;
        const uint32_t helms = view->player.items[Item::Helm];
        view->CreaturesAct();
        const bool took = view->player.items[Item::Helm] != helms;
        stolen += static_cast<int>(helms - view->player.items[Item::Helm]);
        // Only a theft is told; a grab at what the player lacks says nothing.
        EXPECT_EQ(view->messageLines[0], took ? "A THIEF STOLE SOMETHING!" : Cmd) << turn;
        EXPECT_EQ(view->player.items[Item::Ring], 1u);
        for (size_t i = 1; i < view->player.items.size(); ++i)
            if (i != Item::Helm) {
                EXPECT_EQ(view->player.items[i], 0u);
            }
    }
    EXPECT_GT(stolen, 0);
}

TEST_F(CombatTest, TheGremlinEatsAHundredAndKillsWhenThatIsAll) {
    InDungeon(4, 5, 5);
    PutBelow(8, 4, 6, 5, DungeonType::Gremlin, 1);
    view->player.food = 250;
    view->messageLines = {Cmd, "", "", ""};
    view->currentLine = 0;
    ASSERT_TRUE(ActUntil([&] { return view->player.food != 250; })) << "nothing eaten";
    EXPECT_EQ(view->player.food, 150u);
    // Its one-point blows wound nobody: the theft is the only line.
    EXPECT_EQ(view->messageLines,
              (std::array<std::string, 4>{"A GREMLIN STOLE SOME FOOD!", Cmd, "", ""}));
    ASSERT_TRUE(ActUntil([&] { return view->player.food != 150; })) << "nothing eaten";
    EXPECT_EQ(view->player.food, 50u);
    EXPECT_EQ(view->GameMode, Mode::Play);
    ASSERT_TRUE(ActUntil([&] { return view->GameMode != Mode::Play; })) << "nobody died";
    EXPECT_EQ(view->player.food, 0u);
    EXPECT_EQ(view->player.hp, 0u);
    // The same pass's final test killed again: one death line, not two.
    EXPECT_EQ(LinesHolding("ALICE IS DEAD!"), 1);
}

// One draw in four (below 64 of 256) brings the strong magic, and the next
// draw mod 8 is the sleep: 0..7 turns.
TEST_F(CombatTest, TheStrongMagicPutsThePlayerToSleepForUpToSevenTurns) {
    InDungeon(4, 5, 5);
    PutBelow(8, 4, 5, 6, DungeonType::StrongMagic, 1);  // one hit point: its blows weigh 0
    std::set<int> slept;
    int quiet = 0;
    for (int turn = 0; turn < 400; ++turn) {
        view->player.hp = 400;
        view->sleepTurns = 99;
        view->messageLines = {Cmd, "", "", ""};
        view->currentLine = 0;
        Random r = Draws();
        const bool magic = r.Below(256) < 64;
        const int sleep = magic ? r.Below(8) : 99;
        view->CreaturesAct();
        EXPECT_EQ(view->sleepTurns, sleep) << turn;
        EXPECT_EQ(view->messageLines[0], magic ? "YOU FEEL A STRONG MAGIC!" : Cmd) << turn;
        EXPECT_EQ(view->player.hp, 400u);
        if (magic)
            slept.insert(sleep);
        else
            ++quiet;
    }
    EXPECT_EQ(slept, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GT(quiet, 0);

    // Out of reach (diagonal, or on another level) it casts nothing.
    for (auto [level, x, y] : {std::tuple{4, 6, 6}, std::tuple{5, 5, 6}}) {
        view->creatureTable.fill(0);
        InDungeon(4, 5, 5);
        PutBelow(8, level, x, y, DungeonType::StrongMagic, 1);
        view->sleepTurns = 0;
        view->messageLines = {Cmd, "", "", ""};
        view->currentLine = 0;
        for (int turn = 0; turn < 50; ++turn) view->CreaturesAct();
        EXPECT_EQ(view->sleepTurns, 0);
        EXPECT_EQ(LinesHolding("STRONG MAGIC"), 0);
    }
}

TEST_F(CombatTest, DungeonEffectsActOnlyAlongARowOrColumnOfTheLevel) {
    InDungeon(4, 5, 5);
    PutBelow(8, 4, 6, 6, DungeonType::TorchBlower, 1);  // diagonal: out of reach
    PutBelow(9, 5, 6, 5, DungeonType::TorchBlower, 1);  // another level
    view->torchTurns = 100;
    const uint32_t before = view->random.State();
    view->CreaturesAct();
    EXPECT_EQ(view->random.State(), before);
    EXPECT_EQ(view->torchTurns, 100);
    Set(8, CreatureColumn::X, 5);
    ASSERT_TRUE(ActUntil([&] { return view->torchTurns == 0; })) << "the torch still burns";
    EXPECT_EQ(LinesHolding("YOUR TORCH IS BLOWN OUT!"), 1);
}

TEST_F(CombatTest, VezurCriesFromThreeSquaresAway) {
    OnMap("20", 20, 20);
    Put(0, 23, 20, Vezur, 200);
    view->player.hp = 150;
    const uint32_t before = view->random.State();
    view->CreaturesAct();
    EXPECT_EQ(view->random.State(), before);  // no draw for the cry
    EXPECT_EQ(view->player.hp, 50u);
    EXPECT_EQ(view->messageLines[0], "VEZUR CRIES: DIE FOOL!");
    view->CreaturesAct();
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_EQ(view->player.hp, 0u);
}

TEST_F(CombatTest, ADeathInThePassLeavesTheDeadStateWhateverActsAfter) {
    InDungeon(4, 5, 5);
    view->player.food = 50;
    view->player.gold = 77;
    PutBelow(9, 4, 6, 5, DungeonType::Gremlin, 1);
    PutBelow(8, 4, 4, 5, 1, 120);  // acts after the gremlin
    ASSERT_TRUE(ActUntil([&] { return view->GameMode != Mode::Play; })) << "nobody died";
    for (uint32_t v : {view->player.hp, view->player.food, view->player.exp, view->player.gold})
        EXPECT_EQ(v, 0u);
    EXPECT_EQ(LinesHolding("IS DEAD!"), 1);
}

// ---- The era gate ----

TEST_F(CombatTest, TheEraGateWalksItsFourSquaresEveryEightTurns) {
    for (int era = 0; era < EraCount; ++era) {
        const std::string code = std::to_string(era) + "0";
        OnMap(code.c_str(), 0, 0);
        view->player.gatePhase = 0;
        view->player.gateCountdown = EraGateTurns;
        view->player.gateCovered = Land;
        for (int move = 1; move <= 5; ++move) {
            for (uint32_t turn = 1; turn < EraGateTurns; ++turn) view->MoveEraGate();
            const Square before = EraGatePositions[era][(move - 1) % 4];
            view->MoveEraGate();
            const Square at = EraGatePositions[era][move % 4];
            EXPECT_EQ(CellAt(at.x, at.y), TileByte(Tile::EraGate)) << era << " " << move;
            if (move > 1) {
                EXPECT_EQ(CellAt(before.x, before.y), Land) << era << " " << move;
            }
        }
    }
}

TEST_F(CombatTest, TheEraGateKeepsAwayFromThePlayerAndOffOtherMaps) {
    const Square slot1 = EraGatePositions[2][1];
    OnMap("20", slot1.x, slot1.y);
    view->player.gateCountdown = 1;
    view->MoveEraGate();
    EXPECT_EQ(view->player.gatePhase, 2u);
    EXPECT_EQ(CellAt(slot1.x, slot1.y), Land);
    struct Case {
        const char* code;
        int planet;
    } elsewhere[] = {{"22", 0}, {"25", 0}, {"50", 5}, {"20", 3}};
    for (const Case& c : elsewhere) {
        OnMap(c.code, 0, 0);
        view->planet = c.planet;
        view->player.gateCountdown = 1;
        view->MoveEraGate();
        EXPECT_EQ(view->player.gateCountdown, 1u) << c.code << " " << c.planet;
    }
}

TEST_F(CombatTest, AGateCountdownOfZeroFromAFileMovesTheGateAtOnce) {
    OnMap("20", 0, 0);
    view->player.gateCountdown = 0;
    view->player.gatePhase = 0;
    view->MoveEraGate();
    EXPECT_EQ(view->player.gateCountdown, EraGateTurns);
    const Square at = EraGatePositions[2][1];
    EXPECT_EQ(CellAt(at.x, at.y), TileByte(Tile::EraGate));
}

// A dungeon cell holds a type of 0..15, and the figure table has blocks for
// 1..7 only: a damaged type shows no figure rather than reading past it.
TEST_F(CombatTest, ACreatureTypeAboveSevenShowsNoFigure) {
    view->figureTable.fill(0x21);  // every point of every block on screen
    for (int type = 8; type <= 15; ++type) {
        const ScreenBuffer before = view->screen;
        LineCanvas canvas;
        canvas.Reset(ScreenWidth, ScreenHeight);
        view->DrawFigure(canvas, type);
        EXPECT_TRUE(canvas.Ops().empty()) << type;
        EXPECT_EQ(view->screen, before) << type;
    }
    LineCanvas canvas;
    canvas.Reset(ScreenWidth, ScreenHeight);
    view->DrawFigure(canvas, 7);  // the strongest has its figure
    EXPECT_FALSE(canvas.Ops().empty());
}

// A creature's hit during a key shows a picture that the key's own redraw
// replaces. A host whose frames nobody sees leaves that picture out; the game
// must end every key exactly as when the picture is shown.
TEST_F(CombatTest, AHitNobodySeesLeavesTheGameAsAShownOneDoes) {
    struct After {
        ScreenBuffer screen;
        uint32_t hp;
        uint32_t randomState;
        int64_t clock;
        std::array<std::string, 4> lines;
        int frames;
    };
    const auto play = [this](bool seen) {
        MakeView();
        EnterPlay();
        view->creatureTable.fill(0);
        OnMap("20", 20, 20);
        view->player.hp = 5000;
        view->random.Seed(7);
        Put(0, 21, 20, Walker, 200);
        Put(1, 19, 20, Walker, 200);
        host.framesWanted = seen;
        const int framesBefore = host.framesShown;
        const int64_t clockBefore = host.Now();
        for (int i = 0; i < 40; ++i) view->OnKeyDown('P');
        return After{view->screen,
                     view->player.hp,
                     view->random.State(),
                     host.Now() - clockBefore,
                     view->messageLines,
                     host.framesShown - framesBefore};
    };
    const After shown = play(true);
    const After unseen = play(false);
    ASSERT_LT(shown.hp, 5000u) << "the creatures must have struck";
    EXPECT_LT(unseen.frames, shown.frames) << "the hit pictures were left out";
    EXPECT_TRUE(unseen.screen == shown.screen);
    EXPECT_EQ(unseen.hp, shown.hp);
    EXPECT_EQ(unseen.randomState, shown.randomState);
    EXPECT_EQ(unseen.clock, shown.clock) << "the hit's pause still passes";
    EXPECT_EQ(unseen.lines, shown.lines);
}
