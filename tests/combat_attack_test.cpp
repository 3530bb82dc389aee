// The player's side of a fight: readying, the blow and its damage, the town
// alarm, the cannon, the spoils, Vezur's escape and death, and the ending.


#include "combat_test_support.h"
#include "title/ending.h"

namespace {

using Lines = std::array<std::string, 4>;
constexpr int VezurTile = TileByte(Tile::Vezur);

}  // namespace

class AttackTest : public CombatTest {
protected:
    // Answers the open question `prompt` with `key` on a fresh prompt line.
    void Answer(Prompt prompt, int key) { PlayKey(key, prompt); }
    bool TurnEnded() const { return view->horseStepPending == 1; }
};

// ---- Readying ----

TEST(ReadinessTest, WeaponsAndArmourNeedMoreThanTheirThreshold) {
    const int64_t thresholds[] = {0, 8, 10, 18, 20, 28, 30, 38, 40, 48};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(ReadinessRequirement(c), thresholds[c]) << c;
}

TEST_F(AttackTest, ReadyingAWeaponOwnedAndWithinReachOfTheAgility) {
    struct Case {
        uint32_t agility;
        int digit;
        uint32_t owned;
        Lines lines;
        uint32_t weapon;
    } cases[] = {
        {30, 6, 1, {Cmd + "6", "GREAT SWORD <-THOU ART NOT", "AGILE ENOUGH TO WIELD!", Cmd}, 2},
        {31, 6, 1, {Cmd + "6", "GREAT SWORD READY.", Cmd, ""}, 6},
        {99, 6, 0, {Cmd + "6", "GREAT SWORD NOT OWNED!", Cmd, ""}, 2},
        {1, 0, 0, {Cmd + "0", "HANDS READY.", Cmd, ""}, 0},  // hands need nothing owned
    };
    for (const Case& c : cases) {
        view->player.weapon = 2;
        view->player.agility = c.agility;
        view->player.weapons.fill(0);
        view->player.weapons[static_cast<size_t>(c.digit)] = c.owned;
        Answer(Prompt::WeaponNumber, Key::Digit(c.digit));
        EXPECT_EQ(view->messageLines, c.lines) << c.agility << " " << c.digit;
        EXPECT_EQ(view->player.weapon, c.weapon);
        EXPECT_TRUE(TurnEnded());
        EXPECT_EQ(view->PromptState, Prompt::Command);
    }
}

TEST_F(AttackTest, WearingArmourAndReadyingASpell) {
    view->player.strength = 18;
    view->player.armours[3] = 1;
    Answer(Prompt::ArmourNumber, Key::Digit(3));
    EXPECT_EQ(view->messageLines,
              (Lines{Cmd + "3", "CHAIN <-THOU ART NOT", "STRONG ENOUGH TO WEAR!", Cmd}));
    view->player.strength = 19;
    view->player.armours[2] = 1;
    Answer(Prompt::ArmourNumber, Key::Digit(2));
    EXPECT_EQ(view->messageLines, (Lines{Cmd + "2", "LEATHER READY.", Cmd, ""}));
    EXPECT_EQ(view->player.armour, 2u);

    Answer(Prompt::SpellNumber, Key::Digit(7));  // not owned: no check is made
    EXPECT_EQ(view->messageLines, (Lines{Cmd + "7", "SPELL READY => MAGIC MISSILE", Cmd, ""}));
    EXPECT_EQ(view->player.spell, 7u);
}

TEST_F(AttackTest, KeysThatAreNoDigitOfThePromptKeepItOpen) {
    const struct {
        Prompt prompt;
        int key;
    } cases[] = {{Prompt::WeaponNumber, 'A'},
                 {Prompt::SpellNumber, Key::Enter},
                 {Prompt::ArmourNumber, Key::Digit(7)},
                 {Prompt::ArmourNumber, Key::Left}};
    for (const auto& c : cases) {
        Answer(c.prompt, c.key);
        EXPECT_EQ(view->PromptState, c.prompt);
        EXPECT_FALSE(TurnEnded());
        EXPECT_EQ(view->messageLines, (Lines{Cmd, "", "", ""}));
    }
}

// ---- The blow ----

TEST(WeaponDamageTest, StrengthAndEightPerWeaponIndexOverFour) {
    const struct {
        uint32_t strength, weapon;
        int damage;
    } cases[] = {{20, 3, 11}, {15, 0, 3}, {99, 9, 42}, {3, 0, 0}, {1020, 0, 255}, {1024, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(WeaponDamage(c.strength, c.weapon), c.damage);
    EXPECT_EQ(BlowWeight(16), 4);
}

// An axe (weapon 3) and strength 20 deal (20 + 24) / 4 = 11: a creature of
// 11 hit points dies, one of 12 is left with 1. A kill's draws come after the
// hit roll: experience (draw mod 4, plus 1), then gold (draw mod 17, plus 1).
TEST_F(AttackTest, AnAxeOfStrengthTwentyKillsElevenAndWoundsTwelve) {
    struct Case {
        int hp;
        uint32_t seed;
        std::string line;    // the line after the hit
        uint32_t gold, exp;  // gained
    } cases[] = {
        // Seed 7 draws 61 (the roll), 17422, 15215: 17422 mod 4 = 2 gives 3
        // experience; 15215 mod 17 = 0 gives 1 gold.
        {11, 7, "KILLED--GOLD+01--EXP.+03", 1, 3},
        // Seed 62: 241, 18760, 14704: 0 + 1 = 1 experience, 16 + 1 = 17 gold.
        {11, 62, "KILLED--GOLD+17--EXP.+01", 17, 1},
        // Seed 1: 41, 18467, 6334: 3 + 1 = 4 experience, 10 + 1 = 11 gold.
        {11, 1, "KILLED--GOLD+11--EXP.+04", 11, 4},
        // Seed 5: 54, 28693, 12255: 1 + 1 = 2 experience, 15 + 1 = 16 gold.
        {11, 5, "KILLED--GOLD+16--EXP.+02", 16, 2},
        {12, 1, Cmd, 0, 0},  // wounded: no reward
    };
    for (const Case& c : cases) {
        OnMap("20", 20, 20);
        view->creatureTable.fill(0);
        view->player.strength = 20;
        view->player.weapon = 3;
        view->player.agility = 80;  // never misses
        view->player.gold = 100;
        view->player.exp = 10;
        Put(5, 21, 20, Walker, c.hp);
        view->random.Seed(c.seed);
        Answer(Prompt::AttackDirection, Key::Right);
        EXPECT_EQ(view->messageLines[0], Cmd + "EAST--HIT!!!") << c.seed;
        EXPECT_EQ(view->messageLines[1], c.line) << c.seed;
        EXPECT_EQ(view->player.gold, 100 + c.gold) << c.seed;
        EXPECT_EQ(view->player.exp, 10 + c.exp) << c.seed;
        if (c.hp == 11) {
            EXPECT_EQ(CellAt(21, 20), TileByte(Tile::OpenLand));
            for (int col = 0; col < CreatureColumnCount; ++col)
                EXPECT_EQ(Get(5, static_cast<CreatureColumn>(col)), 0);
        } else {
            EXPECT_EQ(Get(5, CreatureColumn::Tile), Walker);
            EXPECT_EQ(Get(5, CreatureColumn::HitPoints), 1 + 1);  // and healed in its turn
        }
        EXPECT_TRUE(TurnEnded());
    }
}

TEST_F(AttackTest, MissesTakeTheRollOrFindNobody) {
    OnMap("20", 20, 20);
    view->player.agility = 0;  // every roll misses
    Put(0, 20, 19, Walker, 200);
    Answer(Prompt::AttackDirection, Key::Up);
    EXPECT_EQ(view->messageLines[0], Cmd + "NORTH--MISS");
    EXPECT_EQ(Get(0, CreatureColumn::HitPoints), 200);

    view->player.agility = 80;
    view->creatureTable.fill(0);
    view->mapGrid.fill(TileByte(Tile::Closed));  // and no newcomer in the turn after
    Random r = Draws();
    r.Next();  // only the two draws of the turn's spawn attempt: no roll
    r.Next();
    Answer(Prompt::AttackDirection, Key::Down);
    EXPECT_EQ(view->messageLines[0], Cmd + "SOUTH--MISS");
    EXPECT_EQ(view->random.State(), r.State());

    Answer(Prompt::AttackDirection, 'X');
    EXPECT_EQ(view->messageLines[0], Cmd + "PASS");
    EXPECT_TRUE(TurnEnded());
}

TEST_F(AttackTest, OnTheSurfaceColumnSixtyThreeStrikesEastIntoColumnZero) {
    OnMap("20", 63, 10);
    view->player.agility = 80;
    view->player.strength = 200;
    Put(0, 0, 10, Walker, 16);
    Put(1, 62, 10, Walker, 16);  // behind the player: untouched
    Answer(Prompt::AttackDirection, Key::Right);
    EXPECT_EQ(view->messageLines[0], Cmd + "EAST--HIT!!!");
    EXPECT_EQ(Get(0, CreatureColumn::Tile), 0);
    EXPECT_NE(Get(1, CreatureColumn::Tile), 0);
    EXPECT_EQ(host.flashes.size(), 0u);
}

TEST_F(AttackTest, TheLowestSlotOnTheSquareTakesTheBlow) {
    OnMap("22", 20, 20);
    view->player.agility = 80;
    Put(9, 19, 20, Walker, 200, 0);
    Set(3, CreatureColumn::X, 19);
    Set(3, CreatureColumn::Y, 20);
    Set(3, CreatureColumn::Tile, Walker);
    Set(3, CreatureColumn::HitPoints, 200);
    Answer(Prompt::AttackDirection, Key::Left);
    EXPECT_LT(Get(3, CreatureColumn::HitPoints), 200);
    EXPECT_EQ(Get(9, CreatureColumn::HitPoints), 200);
}

TEST_F(AttackTest, AStrikeInTownRaisesTheAlarmAndTheCannonNever) {
    for (bool cannon : {false, true}) {
        OnMap("22", 20, 20);
        view->creatureTable.fill(0);
        view->player.agility = 80;
        view->player.strength = 1;
        Put(12, 21, 20, Walker, 200, 130);
        Put(2, 40, 40, Walker, 200, 0);
        Put(9, 50, 50, Walker, 200, 0);
        Answer(cannon ? Prompt::FireDirection : Prompt::AttackDirection, Key::Right);
        EXPECT_EQ(view->messageLines[0], Cmd + "EAST--HIT!!!");
        const int raised = cannon ? 0 : 1;
        EXPECT_EQ(Get(12, CreatureColumn::Behaviour), cannon ? 130 : 1);
        EXPECT_EQ(Get(2, CreatureColumn::Behaviour), raised);
        EXPECT_EQ(Get(9, CreatureColumn::Behaviour), 0);  // past the first eight slots
    }
}

// The cannon always lands, with one draw: its low six bits, with bit 5 set,
// 32..63. Each row gives the seed's first draw and the blow worked out from it.
TEST_F(AttackTest, TheCannonAlwaysLandsWithThirtyTwoToSixtyThree) {
    const struct {
        uint32_t seed;
        int draw;    // the seed's first draw, for the reader
        int damage;  // draw mod 64, then bit 5 set
    } cases[] = {
        {1, 41, 41},     // 41 already has bit 5
        {8, 64, 32},     // 64 mod 64 = 0: the least blow
        {9, 68, 36},     // 4 + 32
        {11, 74, 42},    // 10 + 32
        {25, 120, 56},   // 56 has bit 5
        {30, 136, 40},   // 8 + 32
        {100, 365, 45},  // 45 has bit 5
    };
    for (const auto& c : cases) {
        OnMap("20", 20, 20, Tile::Water);
        view->creatureTable.fill(0);
        view->player.agility = 0;  // a blow would miss; the cannon does not
        Put(0, 20, 21, TileByte(Tile::SeaCreature), 255);
        view->random.Seed(c.seed);
        Answer(Prompt::FireDirection, Key::Down);
        EXPECT_EQ(view->messageLines[0], Cmd + "SOUTH--HIT!!!") << c.seed;
        EXPECT_EQ(Get(0, CreatureColumn::HitPoints), 255 - c.damage) << c.seed;
    }
}

// Outdoors the spoils follow the kill's three draws (the hit roll, the
// experience, the gold): a guard leaves 2 keys; a fighter a helm (item 5)
// when the fourth draw mod 100 is below 40, and then fifth mod 4 + 1 torches;
// a wizard item (fourth mod 2) + 1, the wand or the staff; a thief tools
// when the fourth mod 100 is below 40, and then item k = fifth mod 16 unless
// k is 0. Anyone else leaves nothing.
TEST_F(AttackTest, SpoilsByTheSlainCreaturesTile) {
    struct Case {
        int tile;
        uint32_t seed;
        int item;  // the one item gained, or -1
        uint32_t keys, torches, tools;
    } cases[] = {
        {Tile::Guard, 1, -1, 2, 0, 0},
        // Seed 8's fourth and fifth draws: 31103, 25835. 3 < 40: a helm;
        // 25835 mod 4 = 3: 4 torches.
        {Tile::Fighter, 8, Item::Helm, 0, 4, 0},
        // Seed 7: 7040, 15521. 40 is not below 40: no helm; 1 + 1 = 2 torches.
        {Tile::Fighter, 7, -1, 0, 2, 0},
        // Seed 5: 24449, 27660. 49: no helm; 0 + 1 = 1 torch.
        {Tile::Fighter, 5, -1, 0, 1, 0},
        // Seed 1: 26500, 19169. 26500 mod 2 = 0: item 1, the wand.
        {Tile::Wizard, 1, Item::Wand, 0, 0, 0},
        // Seed 2: 17795, 29484. 17795 mod 2 = 1: item 2, the staff.
        {Tile::Wizard, 2, Item::Staff, 0, 0, 0},
        // Seed 1: 26500, 19169. 0 < 40: tools; 19169 mod 16 = 1: item 1.
        {Tile::Thief, 1, 1, 0, 0, 1},
        // Seed 30: 3440, 23380. 40: no tools; 23380 mod 16 = 4: item 4.
        {Tile::Thief, 30, 4, 0, 0, 0},
        // Seed 22: 7542, 6399. 42: no tools; 6399 mod 16 = 15: item 15.
        {Tile::Thief, 22, 15, 0, 0, 0},
        // Seed 16: 27002, 10048. 2 < 40: tools; 10048 mod 16 = 0: no item.
        {Tile::Thief, 16, -1, 0, 0, 1},
        {Tile::FirstCreature + 1, 1, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        OnMap("22", 20, 20, Tile::Closed);  // nobody else: no draws after the kill
        view->creatureTable.fill(0);
        view->player.agility = 80;
        view->player.strength = 200;
        view->player.items.fill(0);
        view->player.keys = view->player.torches = view->player.tools = 0;
        Put(0, 20, 21, TileByte(c.tile), 1);
        view->random.Seed(c.seed);
        Answer(Prompt::AttackDirection, Key::Down);
        ASSERT_EQ(Get(0, CreatureColumn::Tile), 0) << c.tile << " " << c.seed;
        std::array<uint32_t, 16> items{};
        if (c.item >= 0) items[static_cast<size_t>(c.item)] = 1;
        EXPECT_EQ(view->player.items, items) << c.tile << " " << c.seed;
        EXPECT_EQ(view->player.keys, c.keys) << c.tile << " " << c.seed;
        EXPECT_EQ(view->player.torches, c.torches) << c.tile << " " << c.seed;
        EXPECT_EQ(view->player.tools, c.tools) << c.tile << " " << c.seed;
    }
}

// Below ground a kill gives 0..7 experience (draw mod 8) and the same gold
// as outdoors, the draws following the hit roll.
TEST_F(AttackTest, BelowGroundTheBlowGoesTheWayThePlayerFaces) {
    struct Case {
        uint32_t seed;
        std::string line;
        uint32_t gold, exp;  // gained
    } cases[] = {
        // Seed 2 draws 45 (the roll), 29216, 24198: 29216 mod 8 = 0
        // experience; 24198 mod 17 = 7 gives 8 gold.
        {2, "KILLED--GOLD+08--EXP.+00", 8, 0},
        // Seed 9: 68, 6151, 18175: 6151 mod 8 = 7 experience, 2 + 1 = 3 gold.
        {9, "KILLED--GOLD+03--EXP.+07", 3, 7},
        // Seed 1: 41, 18467, 6334: 18467 mod 8 = 3 experience, 10 + 1 = 11 gold.
        {1, "KILLED--GOLD+11--EXP.+03", 11, 3},
    };
    for (const Case& c : cases) {
        InDungeon(3, 5, 5);
        view->creatureTable.fill(0);
        view->torchTurns = 100;
        view->facing = 2;  // west
        view->player.agility = 80;
        view->player.strength = 200;
        view->player.gold = 100;
        view->player.exp = 10;
        PutBelow(5, 2, 4, 5, 1, 9);  // the same square on another level
        PutBelow(6, 3, 4, 5, 1, 9);
        view->mapGrid[DungeonCell(3, 4, 5)] |= Cell::Chest;
        view->random.Seed(c.seed);
        Answer(Prompt::Command, 'A');
        EXPECT_EQ(view->messageLines[0], Cmd + "ATTACK--HIT!!!") << c.seed;
        EXPECT_EQ(view->messageLines[1], c.line) << c.seed;
        EXPECT_EQ(view->player.gold, 100 + c.gold) << c.seed;
        EXPECT_EQ(view->player.exp, 10 + c.exp) << c.seed;
        // The slot is freed (a newcomer of the turn that follows may take
        // it, but only on an odd square).
        EXPECT_NE(Where(6), (Square{4, 5})) << c.seed;
        EXPECT_EQ(Get(5, CreatureColumn::Tile), 1);
        EXPECT_EQ(view->mapGrid[DungeonCell(3, 4, 5)], Cell::Chest);
    }
}

// ---- Vezur ----

TEST_F(AttackTest, WoundedVezurEscapesToTheMirroredSquare) {
    OnMap("22", 20, 10);
    view->player.agility = 80;
    view->player.strength = 4;
    view->mapGrid[SurfaceCell(21, 10)] = TileByte(Tile::Ground);
    Put(0, 21, 10, VezurTile, 200, 0);
    Answer(Prompt::AttackDirection, Key::Right);
    EXPECT_EQ(view->messageLines[1], "SHE'S GONE!!!");
    EXPECT_EQ(Where(0), (Square{10, 21}));
    EXPECT_EQ(CellAt(21, 10), TileByte(Tile::Ground));
    EXPECT_EQ(CellAt(10, 21), VezurTile);
    EXPECT_EQ(Get(0, CreatureColumn::Ground), TileByte(Tile::Ground));
    EXPECT_EQ(Get(0, CreatureColumn::Behaviour), 1);  // the alarm, though not for her blow
    EXPECT_EQ(view->GameMode, Mode::Play);
}

TEST_F(AttackTest, KillingVezurStartsTheEnding) {
    // The era-3 surface the ending loads, with one creature far away.
    std::vector<uint8_t> era3(4096, TileByte(Tile::Closed));
    std::vector<uint8_t> era3Creatures(256, 0);
    era3Creatures[CreatureIndex(4, CreatureColumn::X)] = 50;
    era3Creatures[CreatureIndex(4, CreatureColumn::Y)] = 50;
    era3Creatures[CreatureIndex(4, CreatureColumn::HitPoints)] = 30;
    era3Creatures[CreatureIndex(4, CreatureColumn::Tile)] = Walker;
    WriteFile(File("mapx30"), era3);
    WriteFile(File("monx30"), era3Creatures);

    OnMap("22", 40, 10);
    view->player.agility = 80;
    view->player.strength = 200;
    Put(0, 40, 11, VezurTile, 50, 0);
    const size_t flashes = host.flashes.size();
    const int64_t clock = host.Now();
    Answer(Prompt::AttackDirection, Key::Down);
    EXPECT_EQ(view->GameMode, Mode::Ending);
    EXPECT_EQ(host.flashes.size(), flashes + 4);
    EXPECT_GE(host.Now() - clock, 4000);  // the two pauses
    EXPECT_EQ(view->player.location, EndingLocation);
    EXPECT_EQ(view->player.x, static_cast<uint32_t>(EndingSquare.x));
    EXPECT_EQ(view->player.y, static_cast<uint32_t>(EndingSquare.y));
    EXPECT_EQ(view->vehicle, Vehicle::Rocket);
    EXPECT_EQ(view->velocityX, 0);
    EXPECT_EQ(view->velocityY, -1);
    EXPECT_TRUE(host.TimerRunning(Timer::Flight));
    EXPECT_EQ(view->messageLines,
              (Lines{"YOU HAVE SAVED THE UNIVERSE,", "AND COMPLETED TELLUR ][! SEEK",
                     "NOW TO CONQUER WICKED ZURURA,", "FOUND IN TELLUR ]I[!"}));
    EXPECT_EQ(view->player.gold, StartGold);  // no "KILLED" line, no gold, no spoils
    EXPECT_EQ(view->mapGrid[SurfaceCell(0, 0)], TileByte(Tile::Closed));  // the era-3 map
    // The era-3 table as loaded (its creature is walled in by closed ground).
    EXPECT_EQ(Get(4, CreatureColumn::Tile), Walker);
    EXPECT_EQ(Where(4), (Square{50, 50}));

    // Keys do nothing now; the rocket flies north, and east every tenth tick.
    view->OnKeyDown(Key::Left);
    view->OnKeyDown('A');
    EXPECT_EQ(view->player.x, 20u);
    EXPECT_EQ(view->GameMode, Mode::Ending);
    view->endingTick = 0;
    host.Advance(10 * TimerMs::Flight);
    EXPECT_EQ(view->player.y, 10u);
    EXPECT_EQ(view->player.x, 21u);
}

// The waste falls on the side of the map the player stands on. With no era-3
// map to load, the wasted map stays in view.
TEST_F(AttackTest, TheEndingWastesTheSideThePlayerStandsOn) {
    // Seeded with 1: the 10 x 20 block after 64 squares, each a = draw mod 10
    // (its column), then b = draw mod 20 (its row). The first draws, 41 and
    // 18467, give column 1 of row 7; then 6334 and 26500 column 4 of row 0;
    // then 19169 and 15724 column 9 of row 4. Some squares fall twice: 53
    // squares are waste.
    const char* const block[20] = {
        "....#.#...", "...#..#..#", "#.#..#..#.", "......#..#", ".###...#.#",
        ".#...##...", "...#...##.", ".#...#....", ".#.##.....", "#.........",
        "#...#.#...", ".#.#......", "....#..#.#", "..#....#..", "....##....",
        "...#..#.#.", ".#....##..", "..#.......", ".#.....###", "....#..#..",
    };
    const struct {
        int px;
        int left, top;  // where the block lies
    } cases[] = {
        {33, 54, 0},  // right of the middle: the top right
        {32, 0, 44},  // at the middle or left of it: the bottom left
    };
    for (const auto& c : cases) {
        OnMap("22", c.px, 10);
        MapGrid waste{};
        waste.fill(TileByte(Tile::OpenLand));
        int squares = 0;
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 10; ++col)
                if (block[row][col] == '#') {
                    waste[SurfaceCell(c.left + col, c.top + row)] = TileByte(Tile::Rubble);
                    ++squares;
                }
        ASSERT_EQ(squares, 53);
        view->random.Seed(1);
        view->planet = 4;  // the era-3 surface is Earth's, wherever she fell
        view->PlayEnding();
        EXPECT_EQ(view->planet, 0);
        EXPECT_EQ(view->mapGrid, waste) << c.px;
        Random drawn;  // two draws for each of the 64 squares
        drawn.Seed(1);
        for (int i = 0; i < 128; ++i) drawn.Next();
        EXPECT_EQ(view->random.State(), drawn.State());
    }
}

// A host that keeps the last frame presented: what a window would paint
// during a pause.
class FrameKeepingHost : public ScriptHost {
public:
    FrameKeepingHost() {
        fixedTime = 1;
        framesWanted = false;
        SkipFirstRunMessage();
    }
    void ShowFrame(const Frame& frame) override {
        shown = frame.screen;
        ScriptHost::ShowFrame(frame);
    }
    bool FramesSeen() override { return true; }  // it keeps what a window shows
    ScreenBuffer shown{};
};

// The ending's long pauses come after a Present of what they show: a window
// that paints the last frame during a pause shows the waste and the lines.
TEST(EndingPauseTest, EachLongPauseFollowsAPresentOfTheCurrentPicture) {
    class WatchingHost : public FrameKeepingHost {
    public:
        void Pause(int ms) override {
            if (ms >= 1000) {
                ++longPauses;
                upToDate += view != nullptr && shown == view->screen ? 1 : 0;
            }
            ScriptHost::Pause(ms);
        }
        const CTellur2View* view = nullptr;
        int longPauses = 0;
        int upToDate = 0;
    };
    ScratchDir dir;
    WatchingHost host;
    CTellur2View view(host, dir.Path());
    host.view = &view;
    view.GameMode = Mode::Play;
    view.player.location = "22";
    view.player.x = 40;
    view.mapGrid.fill(TileByte(Tile::OpenLand));
    // Solid glyphs and tiles that differ, so that lines and waste show.
    view.fontGlyphs.fill(0xFFFF);
    for (size_t i = 0; i < view.tileSet.size(); ++i) view.tileSet[i] = static_cast<uint8_t>(i / 64);
    view.PlayEnding();
    EXPECT_EQ(host.longPauses, 2);
    EXPECT_EQ(host.upToDate, 2);
}

// The first texts of the ending are overwritten by its last four lines, so
// they are read where a player sees them: during the two long pauses.
TEST(EndingPauseTest, TheFirstTextsShowDuringTheLongPauses) {
    class ReadingHost : public FrameKeepingHost {
    public:
        void Pause(int ms) override {
            if (ms >= 1000 && view != nullptr) seen.push_back(view->messageLines);
            ScriptHost::Pause(ms);
        }
        const CTellur2View* view = nullptr;
        std::vector<Lines> seen;
    };
    ScratchDir dir;
    ReadingHost host;
    CTellur2View view(host, dir.Path());
    host.view = &view;
    view.GameMode = Mode::Play;
    view.player.location = "22";
    view.player.x = 10;
    view.mapGrid.fill(TileByte(Tile::OpenLand));
    view.messageLines = {Cmd + "A", "", "", ""};
    view.currentLine = 0;
    view.PlayEnding();
    ASSERT_EQ(host.seen.size(), 2u);
    // Two empty lines and the news, then the prompt line retitled.
    EXPECT_EQ(host.seen[0], (Lines{"", "", "     VEZUR IS DEAD!!", "ALL HER WORKS SHALL DIE!"}));
    // That line is finished; the next one, scrolled in, is retitled.
    EXPECT_EQ(host.seen[1], (Lines{"", "     VEZUR IS DEAD!!", "ALL HER WORKS SHALL DIE!",
                                   "YOU FEEL A STRANGE FORCE!"}));
}

// The hit mark, shown during the blow's pause, lands on the struck square of
// the map view, round the world's edge too.
TEST(HitMarkTest, TheMarkShowsOnTheStruckSquare) {
    class WatchingHost : public FrameKeepingHost {
    public:
        void Pause(int ms) override {
            if (ms == HitPauseMs && !marked) {
                marked = true;
                atPause = shown;
            }
            ScriptHost::Pause(ms);
        }
        ScreenBuffer atPause{};
        bool marked = false;
    };
    const struct {
        const char* code;
        int px, py, key, cx, cy;  // player, key, the struck creature
        int column, row;          // where the mark must show
    } cases[] = {
        {"20", 63, 10, Key::Right, 0, 10, 10, 5},
        {"20", 5, 0, Key::Up, 5, 63, 9, 4},
        {"22", 30, 30, Key::Left, 29, 30, 8, 5},
        {"22", 30, 30, Key::Down, 30, 31, 9, 6},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        WatchingHost host;
        CTellur2View view(host, dir.Path());
        view.GameMode = Mode::Play;
        view.player.location = c.code;
        view.player.x = static_cast<uint32_t>(c.px);
        view.player.y = static_cast<uint32_t>(c.py);
        view.player.agility = 80;
        view.timeStopTurns = 5;  // nobody moves after the blow
        view.mapGrid.fill(TileByte(Tile::OpenLand));
        view.creatureTable.fill(0);
        CreatureAt(view.creatureTable, 0, CreatureColumn::X) = static_cast<uint8_t>(c.cx);
        CreatureAt(view.creatureTable, 0, CreatureColumn::Y) = static_cast<uint8_t>(c.cy);
        CreatureAt(view.creatureTable, 0, CreatureColumn::HitPoints) = 255;
        CreatureAt(view.creatureTable, 0, CreatureColumn::Tile) = TileByte(Tile::Guard);
        view.PromptState = Prompt::AttackDirection;
        view.Attack(c.key);
        ASSERT_TRUE(host.marked) << c.code << " " << c.key;
        view.RedrawMapView();  // the same map, unmarked
        int inside = 0, outside = 0;
        for (int y = 0; y < MapViewRows * TileSize; ++y)
            for (int b = 0; b < BytesPerLine; ++b) {
                const int at = LineOffset(y) + b;
                if (host.atPause[at] == view.screen[at]) continue;
                const bool inCell =
                    y / TileSize == c.row && b / (TileSize / PixelsPerByte) == c.column;
                (inCell ? inside : outside) += 1;
            }
        EXPECT_GT(inside, 0) << c.code << " " << c.key;
        EXPECT_EQ(outside, 0) << c.code << " " << c.key;
    }
}
