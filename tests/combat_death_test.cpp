// Death by hunger, by blows and by a trap: the dead state holds until Reset
// Game, and the next game loads the character as it was last saved.

#include <functional>

#include "combat_test_support.h"

namespace {

// One way to die: `what` names the case in failure messages and in the test name, `ready` sets up
// the fatal situation, `key` is pressed once per turn, and `sign` is a further line the death must
// leave.
struct DeathCase {
    const char* what;
    // Readies the fatal situation; each press of `key` then ends one turn.
    std::function<void(CombatTest&, CTellur2View&)> ready;
    int key;
    const char* sign;  // a line the death leaves, or ""
};

}  // namespace

// Makes the fixture's protected helpers public, so the case lambdas, which receive a CombatTest&,
// can call them after a static_cast to DeathTest&. The cast holds because the test body passes
// *this, which is a DeathTest.
class DeathTest : public CombatTest, public ::testing::WithParamInterface<DeathCase> {
public:
    using CombatTest::InDungeon;
    using CombatTest::OnMap;
    using CombatTest::Put;
};

TEST_P(DeathTest, TheDeadStayDeadUntilResetAndTheSaveComesBack) {
    const DeathCase& c = GetParam();
    view->player.name = "WREN";
    view->player.gold = 321;
    // The save comes before `ready` and before the death, so the file holds WREN with 321 gold.
    // The reload at the end must bring those back, not the zeroed values of the dead.
    ASSERT_TRUE(view->SavePlayerFile());
    c.ready(*this, *view);
    // The loop stops as soon as the mode leaves Play. The cap of 500 turns makes a case that never
    // kills fail the assertion below instead of hanging.
    for (int turn = 0; turn < 500 && view->GameMode == Mode::Play; ++turn) {
        view->OnKeyDown(c.key);
        // Walking to and fro below ground: back the other way next time.
        if (c.key == Key::Up) view->facing ^= 2;
    }
    ASSERT_EQ(view->GameMode, Mode::Dead) << c.what;
    // Death empties hit points, food, experience and gold alike.
    for (uint32_t v : {view->player.hp, view->player.food, view->player.exp, view->player.gold})
        EXPECT_EQ(v, 0u) << c.what;
    // Exactly one such line, with the name taken from player.name set above.
    EXPECT_EQ(LinesHolding("WREN IS DEAD!"), 1) << c.what;
    if (*c.sign != 0) {
        EXPECT_EQ(LinesHolding(c.sign), 1) << c.what;
    }

    // Snapshot taken before arrows, a letter, space and three idle periods, none of which may move
    // the player, write a line or leave the dead state.
    const auto lines = view->messageLines;
    const uint32_t x = view->player.x, y = view->player.y;
    for (int key : {Key::Left, Key::Up, static_cast<int>('A'), Key::Space}) view->OnKeyDown(key);
    host.Advance(3 * TimerMs::Idle);
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_EQ(view->messageLines, lines);
    EXPECT_EQ(view->player.x, x);
    EXPECT_EQ(view->player.y, y);

    // Only ResetGame leaves Dead. Esc then 'P' lead from the introduction back into play, and gold
    // 321 shows the character came from the save made at the start.
    view->ResetGame();
    EXPECT_EQ(view->GameMode, Mode::Introduction);
    view->OnKeyDown(Key::Esc);
    view->OnKeyDown('P');
    EXPECT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(view->player.gold, 321u);
    EXPECT_EQ(view->player.hp, StartHitPoints);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DeathTest,
    ::testing::Values(DeathCase{"hunger",
                                [](CombatTest&, CTellur2View& v) {
                                    // With food at 1 and foodTick at 4, the next counted turn eats
                                    // the last food, and the jumps after it starve.
                                    v.player.food = 1;
                                    v.foodTick = 4;
                                },
                                'J', ""},
                      DeathCase{"blows",
                                [](CombatTest& t, CTellur2View& v) {
                                    // Closed ground all round except (21, 20), where a fighter
                                    // with 255 hit points stands beside the player. Each jump
                                    // gives it a turn to strike, until the 30 hit points are gone.
                                    static_cast<DeathTest&>(t).OnMap("20", 20, 20, Tile::Closed);
                                    v.mapGrid[SurfaceCell(21, 20)] = TileByte(Tile::OpenLand);
                                    static_cast<DeathTest&>(t).Put(0, 21, 20,
                                                                   TileByte(Tile::Fighter), 255);
                                    v.player.hp = 30;
                                },
                                'J', ""},
                      DeathCase{"a trap",
                                [](CombatTest& t, CTellur2View& v) {
                                    // Two squares where no creature appears (not both odd).
                                    static_cast<DeathTest&>(t).InDungeon(15, 4, 4, Cell::Solid);
                                    // Only (4, 4) and (5, 4) are open on level 15. Facing 0 walks
                                    // east onto (5, 4), and the flip in the loop turns back west,
                                    // so the player paces between the two squares until the trap
                                    // fires.
                                    v.mapGrid[DungeonCell(15, 4, 4)] = Cell::Floor;
                                    v.mapGrid[DungeonCell(15, 5, 4)] = Cell::Floor;
                                    v.facing = 0;
                                    // Lit for the whole run, so no darkness line is written.
                                    v.torchTurns = 1000;
                                    v.player.tools = 0;
                                },
                                Key::Up, "ARGH! A TRAP!"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "a trap" becomes a_trap.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A second PlayerDies on a player already dead must add no line, keep currentLine and leave the
// gold at zero.
TEST_F(CombatTest, DyingTwiceInOnePassLeavesTheSameStateAndOneLine) {
    OnMap("20", 20, 20);
    view->player.gold = 50;
    view->PlayerDies();
    const auto lines = view->messageLines;
    const int current = view->currentLine;
    view->PlayerDies();
    EXPECT_EQ(view->messageLines, lines);
    EXPECT_EQ(view->currentLine, current);
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_EQ(view->player.gold, 0u);
}
