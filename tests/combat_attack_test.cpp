// The player's side of a fight: readying, the blow and its damage, the town
// alarm, the cannon, the spoils, Vezur's escape and death, and the ending.

#include <set>

#include "combat_test_support.h"
#include "core/format.h"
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

TEST_F(AttackTest, AnAxeOfStrengthTwentyKillsElevenAndWoundsTwelve) {
    for (int hp : {11, 12}) {
        OnMap("20", 20, 20);
        view->creatureTable.fill(0);
        view->player.strength = 20;
        view->player.weapon = 3;
        view->player.agility = 80;  // never misses
        Put(5, 21, 20, Walker, hp);
        Random r = Draws();
        r.Next();  // the hit roll
        const int exp = hp == 11 ? OutdoorKillExperience(r.Next()) : 0;
        const int gold = hp == 11 ? KillGold(r.Next()) : 0;
        const uint32_t gold0 = view->player.gold, exp0 = view->player.exp;
        Answer(Prompt::AttackDirection, Key::Right);
        EXPECT_EQ(view->messageLines[0], Cmd + "EAST--HIT!!!");
        if (hp == 11) {
            EXPECT_EQ(view->messageLines[1], Format("KILLED--GOLD+%.2d--EXP.+%.2d", gold, exp));
            EXPECT_EQ(view->player.gold, gold0 + static_cast<uint32_t>(gold));
            EXPECT_EQ(view->player.exp, exp0 + static_cast<uint32_t>(exp));
            EXPECT_EQ(CellAt(21, 20), TileByte(Tile::OpenLand));
            for (int col = 0; col < CreatureColumnCount; ++col)
                EXPECT_EQ(Get(5, static_cast<CreatureColumn>(col)), 0);
        } else {
            EXPECT_EQ(view->messageLines[1], Cmd);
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

TEST_F(AttackTest, TheCannonAlwaysLandsWithThirtyTwoToSixtyThree) {
    std::set<int> damages;
    for (int shot = 0; shot < 40; ++shot) {
        OnMap("20", 20, 20, Tile::Water);
        view->creatureTable.fill(0);
        view->player.agility = 0;
        Put(0, 20, 21, TileByte(Tile::SeaCreature), 255);
        Random r = Draws();
        const int damage = CannonDamage(r.Next());
        Answer(Prompt::FireDirection, Key::Down);
        EXPECT_EQ(view->messageLines[0], Cmd + "SOUTH--HIT!!!");
        EXPECT_EQ(Get(0, CreatureColumn::HitPoints), 255 - damage);
        damages.insert(damage);
    }
    EXPECT_GE(*damages.begin(), 32);
    EXPECT_LE(*damages.rbegin(), 63);
    EXPECT_GT(damages.size(), 10u);
}

TEST_F(AttackTest, SpoilsByTheSlainCreaturesTile) {
    struct Case {
        int tile;
    } cases[] = {{Tile::Guard}, {Tile::Fighter}, {Tile::Wizard}, {Tile::Thief}, {12}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            OnMap("22", 20, 20, Tile::Closed);
            view->creatureTable.fill(0);
            view->player.agility = 80;
            view->player.strength = 200;
            view->player.items.fill(0);
            view->player.keys = view->player.torches = view->player.tools = 0;
            Put(0, 20, 21, TileByte(c.tile), 1);
            view->random.Seed(seed);
            Random r = Draws();
            r.Next();  // hit roll
            r.Next();  // experience
            r.Next();  // gold
            std::array<uint32_t, 16> items{};
            uint32_t keys = 0, torches = 0, tools = 0;
            switch (c.tile) {
            case Tile::Guard:
                keys = 2;
                break;
            case Tile::Fighter:
                if (r.Below(100) < 40) ++items[Item::Helm];
                torches = static_cast<uint32_t>(r.Below(4) + 1);
                break;
            case Tile::Wizard:
                ++items[static_cast<size_t>(r.Below(2) + 1)];
                break;
            case Tile::Thief: {
                if (r.Below(100) < 40) tools = 1;
                const int k = r.Below(16);
                if (k > 0) ++items[static_cast<size_t>(k)];
                break;
            }
            default:
                break;
            }
            Answer(Prompt::AttackDirection, Key::Down);
            EXPECT_EQ(view->player.items, items) << c.tile << " " << seed;
            EXPECT_EQ(view->player.keys, keys);
            EXPECT_EQ(view->player.torches, torches);
            EXPECT_EQ(view->player.tools, tools);
        }
    }
}

TEST_F(AttackTest, BelowGroundTheBlowGoesTheWayThePlayerFaces) {
    InDungeon(3, 5, 5);
    view->torchTurns = 100;
    view->facing = 2;  // west
    view->player.agility = 80;
    view->player.strength = 200;
    PutBelow(5, 2, 4, 5, 1, 9);  // the same square on another level
    PutBelow(6, 3, 4, 5, 1, 9);
    view->mapGrid[DungeonCell(3, 4, 5)] |= Cell::Chest;
    Random r = Draws();
    r.Next();
    const int exp = DungeonKillExperience(r.Next());
    const int gold = KillGold(r.Next());
    const uint32_t exp0 = view->player.exp;
    Answer(Prompt::Command, 'A');
    EXPECT_EQ(view->messageLines[0], Cmd + "ATTACK--HIT!!!");
    EXPECT_EQ(view->messageLines[1], Format("KILLED--GOLD+%.2d--EXP.+%.2d", gold, exp));
    EXPECT_EQ(view->player.exp, exp0 + static_cast<uint32_t>(exp));
    EXPECT_EQ(Get(6, CreatureColumn::Tile), 0);
    EXPECT_EQ(Get(5, CreatureColumn::Tile), 1);
    EXPECT_EQ(view->mapGrid[DungeonCell(3, 4, 5)], Cell::Chest);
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
    for (int px : {33, 32}) {
        OnMap("22", px, 10);
        Random r = Draws();
        MapGrid waste{};
        waste.fill(TileByte(Tile::OpenLand));
        for (int i = 0; i < 64; ++i) {
            const int a = r.Below(10), b = r.Below(20);
            waste[px > 32 ? SurfaceCell(a + 54, b) : SurfaceCell(a, b + 44)] =
                TileByte(Tile::Rubble);
        }
        view->planet = 4;  // the era-3 surface is Earth's, wherever she fell
        view->PlayEnding();
        EXPECT_EQ(view->planet, 0);
        EXPECT_EQ(view->mapGrid, waste) << px;
        EXPECT_EQ(view->random.State(), r.State());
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
