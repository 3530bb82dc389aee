// The commands of possessions: casting every spell, taking caches and
// chests, torches, the strange coin, the helm's overview, and saving.

#include <filesystem>
#include <functional>

#include "core/tiles.h"
#include "data/dungeon_cell.h"
#include "data/file_io.h"
#include "data/file_names.h"
#include "data/location.h"
#include "data/vocabulary.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::array<std::string, 4>;

// Int copies of the Spell values, for the int fields of the case tables and for indexing spells[].
constexpr int SpellNone = Spell::None, SpellLight = Spell::Light, SpellDown = Spell::DownLadder,
              SpellUp = Spell::UpLadder, SpellPasswall = Spell::Passwall,
              SpellSurface = Spell::Surface, SpellPrayer = Spell::Prayer,
              SpellMissile = Spell::MagicMissile, SpellBlink = Spell::Blink,
              SpellKill = Spell::Kill;

// True when any of the four lines holds "-FAILED!", the mark the failing cases expect after the
// spell's name.
bool Failed(const Lines& lines) {
    for (const auto& line : lines)
        if (line.find("-FAILED!") != std::string::npos) return true;
    return false;
}

}  // namespace

// Fixture for the possession commands. Each test starts in play, and the helpers put the player
// below ground or on the surface and put creatures into table slots.
class MagicTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
    }

    // On level `level` of a dungeon ("5") or a tower ("4"), all open floor,
    // at (5, 5) facing east, with a wand and the readied spell counted once.
    void InDungeon(char kind, int level, int spell) {
        // The location is "2" followed by the kind, so '5' gives "25" and '4' gives "24".
        view->player.location = std::string("2") + kind;
        view->mapGrid.fill(Cell::Floor);
        // Cleared so that no creature from an earlier case of the same test stays in the table.
        view->creatureTable.fill(0);
        view->dungeonLevel = level;
        view->player.x = 5;
        view->player.y = 5;
        view->facing = 0;
        view->torchTurns = 100;  // lit, so that no "IT'S DARK!" follows
        // A wand lets the cast go ahead; with neither a wand nor a staff it is refused.
        view->player.items[Item::Wand] = 1;
        view->player.spell = static_cast<uint32_t>(spell);
        // One charge. The tests expect the count at 0 after any cast that gets past the checks,
        // whether it succeeds or fails.
        view->player.spells[static_cast<size_t>(spell)] = 1;
    }

    // Returns a reference, so a test can set a level's cell before a cast and read it afterwards.
    uint8_t& At(int level, int x, int y) { return view->mapGrid[DungeonCell(level, x, y)]; }

    // Writes only the table row and leaves the dungeon cell as it was, so a test that needs the
    // creature bits in the cell sets them through At.
    void PutCreature(int slot, int x, int y, int level, int hp) {
        auto& t = view->creatureTable;
        CreatureAt(t, slot, CreatureColumn::X) = static_cast<uint8_t>(x);
        CreatureAt(t, slot, CreatureColumn::Y) = static_cast<uint8_t>(y);
        CreatureAt(t, slot, CreatureColumn::HitPoints) = static_cast<uint8_t>(hp);
        CreatureAt(t, slot, CreatureColumn::Tile) = 1;  // a type with no special effect
        CreatureAt(t, slot, CreatureColumn::Level) = static_cast<uint8_t>(level);
    }

    // A slot counts as free only when every column is zero, which is how a killed creature leaves
    // it.
    bool SlotFree(int slot) {
        for (int c = 0; c < CreatureColumnCount; ++c)
            if (CreatureAt(view->creatureTable, slot, static_cast<CreatureColumn>(c)) != 0)
                return false;
        return true;
    }

    // On the era 2 surface, on foot on Earth.
    void OnSurface() {
        view->player.location = "20";
        view->planet = 0;
        view->vehicle = Vehicle::OnFoot;
        view->mapGrid.fill(static_cast<uint8_t>(TileByte(Tile::OpenLand)));
        view->player.x = 20;
        view->player.y = 30;
    }
};

// ---- Cast ----

TEST_F(MagicTest, CastRefusesWithoutAWandOrAStaffOrASpellAndFailsAboveGround) {
    // `count` is the readied spell's charges before the cast, and `countAfter` the charges after
    // it.
    struct Case {
        const char* what;
        std::string location;
        uint32_t wand, staff, spell, count;
        Lines lines;
        uint32_t countAfter;
    };
    // Traced: the surface case starts with 2 charges and ends with 1, so a cast that fails above
    // ground still uses a charge. The refusals keep their charges (3 stays 3), and NONE with a
    // charge keeps it and writes no second line.
    const Case cases[] = {
        {"no wand, no staff",
         "25",
         0,
         0,
         SpellLight,
         3,
         {Cmd + "CAST-LIGHT", "NEED WAND OR STAFF!", Cmd, ""},
         3},
        {"a staff, no such spell",
         "25",
         0,
         1,
         SpellKill,
         0,
         {Cmd + "CAST-KILL", "NO SPELL!", Cmd, ""},
         0},
        {"NONE counted uses nothing",
         "25",
         1,
         0,
         SpellNone,
         1,
         {Cmd + "CAST-NONE", Cmd, "", ""},
         1},
        {"NONE not counted",
         "25",
         1,
         0,
         SpellNone,
         0,
         {Cmd + "CAST-NONE", "NO SPELL!", Cmd, ""},
         0},
        {"on the surface", "20", 1, 0, SpellLight, 2, {Cmd + "CAST-LIGHT-FAILED!", Cmd, "", ""}, 1},
        {"in a town", "22", 0, 1, SpellKill, 1, {Cmd + "CAST-KILL-FAILED!", Cmd, "", ""}, 0},
    };
    // All cases run on one view, so each case sets every field its outcome depends on.
    for (const Case& c : cases) {
        view->player.location = c.location;
        view->player.items[Item::Wand] = c.wand;
        view->player.items[Item::Staff] = c.staff;
        view->player.spell = c.spell;
        view->player.spells[c.spell] = c.count;
        // Five turns of torch: after the turn's burn 4 remain, where a LIGHT that shone would
        // leave 149.
        view->torchTurns = 5;
        EXPECT_TRUE(PlayKey('C')) << c.what;
        EXPECT_EQ(view->messageLines, c.lines) << c.what;
        EXPECT_EQ(view->player.spells[c.spell], c.countAfter) << c.what;
        EXPECT_EQ(view->torchTurns, 4) << c.what;  // LIGHT never shone
    }
}

// A spell number out of range, as a damaged file might hold, is shown as "?" and refused without
// touching any count or item.
TEST_F(MagicTest, AReadiedSpellFromADamagedFileIsNoSpell) {
    InDungeon('5', 3, SpellLight);
    const auto before = view->player;
    view->player.spell = 200;
    EXPECT_TRUE(PlayKey('C'));
    EXPECT_EQ(view->messageLines, (Lines{Cmd + "CAST-?", "NO SPELL!", Cmd, ""}));
    EXPECT_EQ(view->player.spells, before.spells);
    EXPECT_EQ(view->player.items, before.items);
}

// Each case starts from InDungeon at level 3, at (5, 5) facing east, then changes the map. `check`
// looks at the result after the cast and after the turn it ends.
TEST_F(MagicTest, SpellsThatActOnTheMapOrThePlayer) {
    struct Case {
        const char* what;
        int spell;
        std::function<void()> setUp;
        bool fails;
        std::function<void()> check;
    };
    // LIGHT from darkness shows 149 once the end of turn burns one. PASSWALL clears the cell
    // ahead, even a door holding creature bits, and refuses a cell that is no wall, such as a
    // ladder.
    const Case cases[] = {
        {"LIGHT", SpellLight, [&] { view->torchTurns = 0; }, false,
         [&] { EXPECT_EQ(view->torchTurns, 149); }},  // the end of turn burns one
        {"PASSWALL through a wall", SpellPasswall, [&] { At(3, 6, 5) = Cell::Solid; }, false,
         [&] { EXPECT_EQ(At(3, 6, 5), Cell::Floor); }},
        {"PASSWALL through a door with a creature in it", SpellPasswall,
         [&] { At(3, 6, 5) = Cell::Door | 3; }, false,
         [&] { EXPECT_EQ(At(3, 6, 5), Cell::Floor); }},
        {"PASSWALL at open floor", SpellPasswall, [&] { At(3, 6, 5) = Cell::LadderUp; }, true,
         [&] { EXPECT_EQ(At(3, 6, 5), Cell::LadderUp); }},
        {"PASSWALL at column 0", SpellPasswall,
         [&] {
             // From column 1 facing west (facing 2) the target is column 0, which PASSWALL
             // refuses.
             view->player.x = 1;
             view->facing = 2;
             At(3, 0, 5) = Cell::Solid;
         },
         true, [&] { EXPECT_EQ(At(3, 0, 5), Cell::Solid); }},
        {"PASSWALL at column 16, which is 0", SpellPasswall,
         [&] {
             // Facing east from column 15, the target column wraps to 0 and is refused in the same
             // way.
             view->player.x = 15;
             At(3, 0, 5) = Cell::Solid;
         },
         true, [&] { EXPECT_EQ(At(3, 0, 5), Cell::Solid); }},
        {"PASSWALL at row -1, which is 15", SpellPasswall,
         [&] {
             // Facing 3 from row 0, the target row wraps to 15, which PASSWALL does open, unlike
             // column 0.
             view->player.y = 0;
             view->facing = 3;
             At(3, 5, 15) = Cell::Solid;
         },
         false, [&] { EXPECT_EQ(At(3, 5, 15), Cell::Floor); }},
        {"PASSWALL on the player's level only", SpellPasswall, [&] { At(4, 6, 5) = Cell::Solid; },
         true, [&] { EXPECT_EQ(At(4, 6, 5), Cell::Solid); }},
        // Seeded with 1 the draws 41 and 18467 make (9, 3).
        {"BLINK onto floor", SpellBlink,
         [&] {
             // All rock except (9, 3), so BLINK succeeds only by landing where the seeded draws
             // point.
             view->mapGrid.fill(Cell::Solid);
             At(3, 9, 3) = Cell::Floor;
             view->random.Seed(1);
         },
         false,
         [&] {
             EXPECT_EQ(view->player.x, 9u);
             EXPECT_EQ(view->player.y, 3u);
         }},
        {"BLINK into a chest", SpellBlink,
         [&] {
             // The same draws, but a chest stands on the landing square, so the blink fails and
             // the player stays at (5, 5).
             At(3, 9, 3) = Cell::Chest;
             view->random.Seed(1);
         },
         true,
         [&] {
             EXPECT_EQ(view->player.x, 5u);
             EXPECT_EQ(view->player.y, 5u);
         }},
    };
    for (const Case& c : cases) {
        // Fresh dungeon state before each case, so no case sees another's changes.
        InDungeon('5', 3, c.spell);
        c.setUp();
        EXPECT_TRUE(PlayKey('C')) << c.what;
        const std::string name = SpellName(c.spell);
        const Lines expected = c.fails ? Lines{Cmd + "CAST-" + name + "-FAILED!", Cmd, "", ""}
                                       : Lines{Cmd + "CAST-" + name, Cmd, "", ""};
        EXPECT_EQ(view->messageLines, expected) << c.what;
        // The charge is gone whether the spell worked or failed.
        EXPECT_EQ(view->player.spells[static_cast<size_t>(c.spell)], 0u) << c.what;
        c.check();
    }
}

// The surface file holds a dungeon tile at (33, 44), the square kept in returnX and returnY.
// SURFACE cast from level 7 must load that file and put the player there.
TEST_F(MagicTest, SurfaceLeavesForTheEntranceSquareAndLoadsTheSurface) {
    MapGrid surface{};
    surface[SurfaceCell(33, 44)] = static_cast<uint8_t>(TileByte(Tile::Dungeon));
    WriteFile(File("mapx20"), std::vector<uint8_t>(surface.begin(), surface.end()));
    InDungeon('5', 7, SpellSurface);
    view->returnX = 33;
    view->returnY = 44;
    EXPECT_TRUE(PlayKey('C'));
    EXPECT_EQ(view->messageLines, (Lines{Cmd + "CAST-SURFACE", Cmd, "", ""}));
    EXPECT_EQ(view->player.location, "20");
    EXPECT_EQ(view->player.x, 33u);
    EXPECT_EQ(view->player.y, 44u);
    EXPECT_EQ(view->mapGrid, surface);
}

// Targeted spells hit the lowest slot among the creatures ahead on the player's level. Here that
// is slot 4: slot 1 stands on level 4, and slot 9 comes later in the table.
TEST_F(MagicTest, TargetedSpellsHitTheLowestCreatureAheadOnThisLevel) {
    struct Case {
        const char* what;
        int spell;
        uint32_t seed;
        // Experience set before the cast; the case names give the missile damage it yields, 34 at
        // 250 and 30 at 99.
        uint32_t exp;
        int hp;
        bool killed;
        int hpAfter;
        std::string killLine;
    };
    // Seeded with 1 a kill draws 41 and 18467: 1 experience, 6 gold. Seeded
    // with 3 prayer draws 48 (heard), then 4 experience and 13 gold.
    const Case cases[] = {
        {"KILL", SpellKill, 1, 0, 200, true, 0, "KILLED--GOLD+06--EXP.+01"},
        {"KILL with two-digit texts", SpellKill, 155, 0, 200, true, 0, "KILLED--GOLD+05--EXP.+00"},
        {"PRAYER heard", SpellPrayer, 3, 0, 200, true, 0, "KILLED--GOLD+13--EXP.+04"},
        {"MAGIC MISSILE, 34 damage on 34", SpellMissile, 1, 250, 34, true, 0,
         "KILLED--GOLD+06--EXP.+01"},
        {"MAGIC MISSILE, 34 damage on 35", SpellMissile, 1, 250, 35, false, 1, ""},
        {"MAGIC MISSILE, 30 damage on 31", SpellMissile, 1, 99, 31, false, 1, ""},
    };
    // The creatures' turn follows the spell: slot 9 (too weak to strike) then
    // flees from the player's side, and level 2 is rock, so that no newcomer
    // takes slot 4 once it is free.
    for (const Case& c : cases) {
        InDungeon('5', 3, c.spell);
        // Offsets 512 to 767, the 256 cells the fill treats as level 2.
        std::fill(view->mapGrid.begin() + 2 * 256, view->mapGrid.begin() + 3 * 256,
                  static_cast<uint8_t>(Cell::Solid));
        view->player.exp = c.exp;
        view->player.gold = 100;
        PutCreature(1, 6, 5, 4, 9);  // the same square on another level
        PutCreature(4, 6, 5, 3, c.hp);
        PutCreature(9, 6, 5, 3, 3);
        // The creature bits 1 in the chest cell mark something standing there. A kill must clear
        // only those bits and keep the chest.
        At(3, 6, 5) = Cell::Chest | 1;
        // Counted before the cast: MAGIC MISSILE adds one flash, and the other spells add none.
        const size_t flashes = host.flashes.size();
        view->random.Seed(c.seed);
        EXPECT_TRUE(PlayKey('C')) << c.what;
        const std::string cast = Cmd + "CAST-" + SpellName(c.spell);
        const Lines lines = c.killed ? Lines{cast, c.killLine, Cmd, ""} : Lines{cast, Cmd, "", ""};
        EXPECT_EQ(view->messageLines, lines) << c.what;
        EXPECT_EQ(host.flashes.size(), flashes + (c.spell == SpellMissile ? 1 : 0)) << c.what;
        // On a kill slot 4 is wiped, and the gold rises above 100 by the amount the line shows.
        if (c.killed) {
            EXPECT_TRUE(SlotFree(4)) << c.what;
            EXPECT_EQ(At(3, 6, 5), Cell::Chest) << c.what;  // the feature stays
            EXPECT_GT(view->player.gold, 100u) << c.what;
        } else {
            // Wounded, then healed one point by its turn; it stays, hemmed in.
            EXPECT_EQ(CreatureAt(view->creatureTable, 4, CreatureColumn::HitPoints), c.hpAfter + 1)
                << c.what;
            EXPECT_EQ(At(3, 6, 5), Cell::Chest | 1) << c.what;
            EXPECT_EQ(view->player.gold, 100u) << c.what;
        }
        // Slot 9, ahead but later in the table, is not hit: it only heals from 3 to 4. Slot 1, on
        // another level, is neither hit nor healed.
        EXPECT_EQ(CreatureAt(view->creatureTable, 9, CreatureColumn::HitPoints), 3 + 1) << c.what;
        EXPECT_EQ(CreatureAt(view->creatureTable, 1, CreatureColumn::HitPoints), 9) << c.what;
    }
    // The gains of the first case's line.
    InDungeon('5', 3, SpellKill);
    view->player.exp = 10;
    view->player.gold = 100;
    PutCreature(0, 6, 5, 3, 50);
    view->random.Seed(1);
    PlayKey('C');
    EXPECT_EQ(view->player.gold, 106u);
    EXPECT_EQ(view->player.exp, 11u);
}

TEST_F(MagicTest, TargetedSpellsFailWithNoCreatureAheadOnThisLevel) {
    // Seeded with 3 prayer is heard (48 is even), so only the missing target
    // fails it; seeded with 1 (41) it is not heard, even with a target ahead.
    struct Case {
        const char* what;
        int spell;
        uint32_t seed;
        bool creatureAhead;
    };
    const Case cases[] = {
        {"KILL", SpellKill, 1, false},
        {"MAGIC MISSILE", SpellMissile, 1, false},
        {"PRAYER heard", SpellPrayer, 3, false},
        {"PRAYER not heard", SpellPrayer, 1, true},
    };
    for (const Case& c : cases) {
        InDungeon('5', 3, c.spell);
        view->player.gold = 100;
        // Too weak to strike back in the creatures' turn that follows.
        PutCreature(2, 6, 5, 2, 3);  // another level
        // Behind, at (4, 5) on this level: not hit, only healed to 4.
        PutCreature(3, 4, 5, 3, 3);  // behind the player
        if (c.creatureAhead) PutCreature(5, 6, 5, 3, 3);
        view->random.Seed(c.seed);
        EXPECT_TRUE(PlayKey('C')) << c.what;
        EXPECT_EQ(view->messageLines,
                  (Lines{Cmd + "CAST-" + SpellName(c.spell) + "-FAILED!", Cmd, "", ""}))
            << c.what;
        // Untouched by the spell: only the creatures' own turn healed those
        // on the player's level by one.
        EXPECT_EQ(CreatureAt(view->creatureTable, 2, CreatureColumn::HitPoints), 3) << c.what;
        EXPECT_EQ(CreatureAt(view->creatureTable, 3, CreatureColumn::HitPoints), 4) << c.what;
        if (c.creatureAhead) {
            EXPECT_EQ(CreatureAt(view->creatureTable, 5, CreatureColumn::HitPoints), 4) << c.what;
        }
        EXPECT_EQ(view->player.gold, 100u) << c.what;
        // No missile flies without a target, so there is no flash.
        EXPECT_TRUE(host.flashes.empty()) << c.what;
    }
}

// The ladder spells hand a successful cast to the climb and descend commands,
// which move the player without a ladder; level 0 leads out to the surface.
TEST_F(MagicTest, LadderSpellsFailPastTheTopLevelOrOntoAnythingButFloor) {
    // Traced from the cases: the way away from the surface raises the level number, which is down
    // in a dungeon and up in a tower. Level 15 is the last, and going toward the surface from
    // level 0 leaves for the surface.
    struct Case {
        const char* what;
        char kind;
        int level;
        int spell;
        int blockedLevel;  // where the player's square holds `blocking`, or -1
        int blocking;
        bool fails;
    };
    // The failing cases look at (5, 5) on the level the player would reach. Anything but plain
    // floor there refuses the spell, even a creature's bits alone.
    const Case cases[] = {
        {"down from dungeon level 15", '5', 15, SpellDown, -1, 0, true},
        {"up from tower level 15", '4', 15, SpellUp, -1, 0, true},
        {"down in a dungeon onto a wall", '5', 3, SpellDown, 4, Cell::Solid, true},
        {"up in a dungeon onto a ladder", '5', 3, SpellUp, 2, Cell::LadderDown, true},
        {"down in a tower onto a chest", '4', 3, SpellDown, 2, Cell::Chest, true},
        {"up in a tower onto a creature", '4', 3, SpellUp, 4, 1, true},
        {"down in a dungeon, a wall only above", '5', 3, SpellDown, 2, Cell::Solid, false},
        {"up from tower level 14", '4', 14, SpellUp, -1, 0, false},
        // Level -1 is the surface: level 15's cell is not looked at.
        {"down from tower level 0", '4', 0, SpellDown, 15, Cell::Solid, false},
        {"up from dungeon level 0", '5', 0, SpellUp, 15, Cell::Solid, false},
    };
    for (const Case& c : cases) {
        InDungeon(c.kind, c.level, c.spell);
        // Blocks the player's own square (5, 5) on the named level.
        if (c.blockedLevel >= 0) At(c.blockedLevel, 5, 5) = static_cast<uint8_t>(c.blocking);
        EXPECT_TRUE(PlayKey('C')) << c.what;
        EXPECT_EQ(Failed(view->messageLines), c.fails) << c.what;
        EXPECT_EQ(view->player.spells[static_cast<size_t>(c.spell)], 0u) << c.what;
        EXPECT_EQ(view->PromptState, Prompt::Command) << c.what;
        if (c.fails) continue;
        // LadderLeadsTo gives the level the spell leads to, or a negative number for the surface,
        // where the location's second character becomes '0' as in "20".
        const int to = LadderLeadsTo(c.kind == '4', c.level, c.spell == SpellUp);
        if (to < 0)
            EXPECT_EQ(view->player.location[1], '0') << c.what;
        else
            EXPECT_EQ(view->dungeonLevel, to) << c.what;
    }
}

// ---- Get ----

TEST_F(MagicTest, GetTakesACacheAndLeavesOpenLand) {
    // `byte` is the map byte under the player at (20, 30), and `byteAfter` is what that cell must
    // hold after G.
    struct Case {
        const char* what;
        std::string location;
        int byte;
        uint32_t seed;
        Lines lines;
        int weapon, armour;  // the count that goes up, or 0
        int byteAfter;
    };
    // Seeded with 1 the draw is 41: weapon 1, armour 1. Seeded with 3 it is
    // 48: empty either way.
    const Case cases[] = {
        {"weapon cache", "20", 88, 1, {Cmd + "GET WEAPON", Cmd, "", ""}, 1, 0, 8},
        {"weapon cache, low bits set", "20", 91, 1, {Cmd + "GET WEAPON", Cmd, "", ""}, 1, 0, 8},
        {"empty weapon cache", "20", 88, 3, {Cmd + "GET WEAPON EMPTY!", Cmd, "", ""}, 0, 0, 8},
        {"armour cache", "20", 85, 1, {Cmd + "GET ARMOUR", Cmd, "", ""}, 0, 1, 8},
        {"empty armour cache", "20", 84, 3, {Cmd + "GET ARMOUR EMPTY!", Cmd, "", ""}, 0, 0, 8},
        {"weapon cache in a town", "22", 89, 1, {Cmd + "GET WEAPON", Cmd, "", ""}, 1, 0, 8},
        {"open land", "20", 8, 1, {Cmd + "GET WHAT?", Cmd, "", ""}, 0, 0, 8},
        {"the next tile", "20", 92, 1, {Cmd + "GET WHAT?", Cmd, "", ""}, 0, 0, 92},
    };
    for (const Case& c : cases) {
        OnSurface();
        view->player.location = c.location;
        // Emptied for each case, so the expected arrays below hold only this case's gain.
        view->player.weapons = {};
        view->player.armours = {};
        view->mapGrid[SurfaceCell(20, 30)] = static_cast<uint8_t>(c.byte);
        view->random.Seed(c.seed);
        EXPECT_TRUE(PlayKey('G')) << c.what;
        EXPECT_EQ(view->messageLines, c.lines) << c.what;
        // The expected arrays are all zero, except index 1 when the case gains weapon 1 or armour
        // 1.
        std::array<uint32_t, 10> weapons{};
        std::array<uint32_t, 7> armours{};
        if (c.weapon) weapons[static_cast<size_t>(c.weapon)] = 1;
        if (c.armour) armours[static_cast<size_t>(c.armour)] = 1;
        EXPECT_EQ(view->player.weapons, weapons) << c.what;
        EXPECT_EQ(view->player.armours, armours) << c.what;
        EXPECT_EQ(view->mapGrid[SurfaceCell(20, 30)], c.byteAfter) << c.what;
    }
}

TEST_F(MagicTest, GetOpensAChestAndLeavesTheCreatureInItsCell) {
    struct Case {
        const char* what;
        int level;
        int cell;
        uint32_t seed;
        std::string contents;  // after "IT CONTAINS ", or "" for "WHAT?"
        uint32_t goldGained;
        int weapon, armour, triLithium;
        int cellAfter;
    };
    // Draws: seed 1 gives 41 (< 64) then 18467 (weapon 3 of 8, armour 3 of
    // 4); seed 2 gives 45 then 5216 (nothing); seed 8 gives 64 (gold) then
    // 28170 (10 of 32); seed 12 gives gold with 28 of 32.
    const Case cases[] = {
        {"level 15", 15, Cell::Chest, 1, "TRI-LITHIUM!", 0, 0, 0, 1, 0},
        {"level 15 with a creature", 15, Cell::Chest | 5, 8, "TRI-LITHIUM!", 0, 0, 0, 1, 5},
        {"gold on level 3", 3, Cell::Chest, 8, "GOLD!", (10 + 6) & 119, 0, 0, 0, 0},
        {"gold on level 14", 14, Cell::Chest | 2, 12, "GOLD!", (28 + 28) & 119, 0, 0, 0, 2},
        {"a weapon on level 0", 0, Cell::Chest, 1, "A WEAPON", 0, 3, 0, 0, 0},
        {"nothing on level 0", 0, Cell::Chest, 2, "NOTHING!", 0, 0, 0, 0, 0},
        {"armour on level 5", 5, Cell::Chest, 1, "ARMOUR", 0, 0, 3, 0, 0},
        {"nothing on level 5", 5, Cell::Chest, 2, "NOTHING!", 0, 0, 0, 0, 0},
        {"a ladder", 3, Cell::LadderDown, 1, "", 0, 0, 0, 0, Cell::LadderDown},
        {"a ladder up beside a chest's bit", 3, Cell::Chest | Cell::LadderUp, 1, "", 0, 0, 0, 0,
         Cell::Chest | Cell::LadderUp},
    };
    for (const Case& c : cases) {
        InDungeon('5', c.level, SpellNone);
        view->player.gold = 100;
        view->player.weapons = {};
        view->player.armours = {};
        view->player.items[Item::TriLithium] = 0;
        // Writes the player's own square, which is where G looks.
        At(c.level, 5, 5) = static_cast<uint8_t>(c.cell);
        view->random.Seed(c.seed);
        EXPECT_TRUE(PlayKey('G')) << c.what;
        const Lines lines = c.contents.empty()
                                ? Lines{Cmd + "GET WHAT?", Cmd, "", ""}
                                : Lines{Cmd + "GET CHEST!", "IT CONTAINS " + c.contents, Cmd, ""};
        EXPECT_EQ(view->messageLines, lines) << c.what;
        EXPECT_EQ(view->player.gold, 100 + c.goldGained) << c.what;
        EXPECT_EQ(view->player.weapons[3], c.weapon ? 1u : 0u) << c.what;
        EXPECT_EQ(view->player.armours[3], c.armour ? 1u : 0u) << c.what;
        EXPECT_EQ(view->player.items[Item::TriLithium], static_cast<uint32_t>(c.triLithium))
            << c.what;
        // The chest bit goes and the creature bits stay: Chest | 5 leaves 5, and Chest | 2 leaves
        // 2. A cell that is no chest stays whole.
        EXPECT_EQ(At(c.level, 5, 5), c.cellAfter) << c.what;
    }
}

// ---- Torch and time ----

TEST_F(MagicTest, IgniteTorchAndNegateTime) {
    // `owned` counts torches for 'I' and strange coins for 'N'.
    struct Case {
        const char* what;
        std::string location;
        int key;
        uint32_t owned;  // torches or strange coins
        Lines lines;
        uint32_t ownedAfter;
        int torchTurns, timeStopTurns;  // after the end of turn
    };
    // Turns are read after the end of turn: a new torch shows 149, and the coin's time stop shows
    // 19.
    const Case cases[] = {
        {"a torch", "20", 'I', 2, {Cmd + "IGNITE TORCH", Cmd, "", ""}, 1, 149, 0},
        {"a torch in a dungeon", "25", 'I', 1, {Cmd + "IGNITE TORCH", Cmd, "", ""}, 0, 149, 0},
        {"no torch", "20", 'I', 0, {Cmd + "IGNITE TORCH", "NONE OWNED!", Cmd, ""}, 0, 0, 0},
        {"a coin", "20", 'N', 1, {Cmd + "NEGATE TIME", "YOU RUN A COIN...", Cmd, ""}, 0, 0, 19},
        {"no coin",
         "20",
         'N',
         0,
         {Cmd + "NEGATE TIME HOW?", "YOU'RE NOT EINSTEIN", Cmd, ""},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        view->player.location = c.location;
        view->torchTurns = 0;
        view->timeStopTurns = 0;
        // A reference into whichever count the key uses, so one check covers both keys.
        uint32_t& owned =
            c.key == 'I' ? view->player.torches : view->player.items[Item::StrangeCoin];
        owned = c.owned;
        EXPECT_TRUE(PlayKey(c.key)) << c.what;
        EXPECT_EQ(view->messageLines, c.lines) << c.what;
        EXPECT_EQ(owned, c.ownedAfter) << c.what;
        EXPECT_EQ(view->torchTurns, c.torchTurns) << c.what;
        EXPECT_EQ(view->timeStopTurns, c.timeStopTurns) << c.what;
    }
}

// ---- View ----

TEST_F(MagicTest, TheHelmShowsEveryTileAsItsPatternAndAnyKeyLeaves) {
    // Two helms, so the look can be seen using one.
    OnSurface();
    view->player.items[Item::Helm] = 2;
    // Tile t at column t of row 10, its byte's low bits set on odd tiles.
    for (int t = 0; t < 64; ++t)
        view->mapGrid[SurfaceCell(t, 10)] = static_cast<uint8_t>(TileByte(t) + (t % 2) * 3);
    // A closed tile in row 63, the last map row, checks the bottom of the overview.
    view->mapGrid[SurfaceCell(5, 63)] = static_cast<uint8_t>(TileByte(Tile::Closed));

    // V switches to the overview and reports no end of turn.
    EXPECT_FALSE(PlayKey('V'));
    EXPECT_EQ(view->GameMode, Mode::Overview);
    EXPECT_EQ(view->player.items[Item::Helm], 1u);
    EXPECT_EQ(view->messageLines, (Lines{Cmd + "VIEW", "WITH MAGICAL HELM!", "", ""}));

    // Each tile is drawn as a pair of bytes, one on each of the two screen lines of its map row.
    // Odd tiles carry extra low bits yet expect the same pair, so those bits are ignored.
    const auto pattern = [](int t) -> std::pair<int, int> {
        if (t == 0) return {0x00, 0x00};
        if (t == 1) return {0xCC, 0x00};
        if (t == 2) return {0xC0, 0x0C};
        if (t == 3) return {0xCC, 0xCC};
        if (t == 9 || t == 23 || t == 48) return {0x3C, 0x3C};
        if (t == 28) return {0x33, 0x33};
        if (t == 4 || (t >= 30 && t <= 59)) return {0xFF, 0xFF};
        return {0xF0, 0xF0};
    };
    const auto& s = view->screen;
    for (int t = 0; t < 64; ++t) {
        EXPECT_EQ(s[LineOffset(16 + 2 * 10) + 8 + t], pattern(t).first) << "tile " << t;
        EXPECT_EQ(s[LineOffset(17 + 2 * 10) + 8 + t], pattern(t).second) << "tile " << t;
    }
    // The corners of the map: open land at (0, 0) and a closed tile at (5, 63).
    EXPECT_EQ(s[LineOffset(16) + 8], 0xC0);
    EXPECT_EQ(s[LineOffset(17) + 8], 0x0C);
    EXPECT_EQ(s[LineOffset(16 + 126) + 8 + 5], 0xFF);
    EXPECT_EQ(s[LineOffset(17 + 126) + 8 + 5], 0xFF);
    // Nothing beside the map: the columns left and right of it stay clear.
    for (int line = 16; line < 144; ++line) {
        EXPECT_EQ(s[LineOffset(line) + 7], 0) << line;
        EXPECT_EQ(s[LineOffset(line) + 72], 0) << line;
    }

    // A command key only returns to the map: no pass, no turn.
    view->horseStepPending = 0;
    view->OnKeyDown('P');
    EXPECT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(view->horseStepPending, 0);
    // The key only closes the overview and writes the command prompt on the next line.
    EXPECT_EQ(view->messageLines, (Lines{Cmd + "VIEW", "WITH MAGICAL HELM!", Cmd, ""}));
}

// Without a helm, or with one below ground in a dungeon or a tower, V answers VIEW WHAT?, keeps
// the helm and ends no turn.
TEST_F(MagicTest, ViewWithoutAHelmOrBelowGroundKeepsTheHelmAndTheTurn) {
    struct Case {
        const char* what;
        std::string location;
        uint32_t helms;
    };
    const Case cases[] = {{"no helm", "20", 0}, {"in a dungeon", "25", 1}, {"in a tower", "24", 1}};
    for (const Case& c : cases) {
        view->player.location = c.location;
        view->player.items[Item::Helm] = c.helms;
        EXPECT_FALSE(PlayKey('V')) << c.what;
        EXPECT_EQ(view->messageLines, (Lines{Cmd + "VIEW WHAT?", Cmd, "", ""})) << c.what;
        EXPECT_EQ(view->player.items[Item::Helm], c.helms) << c.what;
        EXPECT_EQ(view->GameMode, Mode::Play) << c.what;
    }
}

// ---- Quit or save ----

TEST_F(MagicTest, QuitOrSaveRefusesOffFootBelowGroundOrAwayFromEarth) {
    // Each case breaks exactly one condition. On horseback in a town both the vehicle and the
    // location are wrong, and the vehicle's refusal is the one shown.
    struct Case {
        const char* what;
        int vehicle;
        std::string location;
        int planet;
        std::string refusal;
    };
    const Case cases[] = {
        {"in a frigate", Vehicle::Frigate, "20", 0, "ONLY ON FOOT!"},
        {"on horseback in a town", Vehicle::Horse, "22", 0, "ONLY ON FOOT!"},
        {"in a town", Vehicle::OnFoot, "22", 0, "ONLY OUTDOORS!"},
        {"in a dungeon", Vehicle::OnFoot, "25", 0, "ONLY OUTDOORS!"},
        {"on Mars", Vehicle::OnFoot, "20", 4, "ONLY ON EARTH!"},
    };
    for (const Case& c : cases) {
        OnSurface();
        view->vehicle = c.vehicle;
        view->player.location = c.location;
        view->planet = c.planet;
        view->torchTurns = 100;  // lit, so that no "IT'S DARK!" follows below
        EXPECT_TRUE(PlayKey('Q')) << c.what;
        EXPECT_EQ(view->messageLines, (Lines{Cmd + "QUIT OR SAVE GAME.", c.refusal, Cmd, ""}))
            << c.what;
        // A refusal writes no file into the test's directory.
        EXPECT_TRUE(fs::is_empty(dir.Path())) << c.what;
    }
}

// The save writes the map to mapx20, the creature table to monx20 and the player to the player
// file, and play carries on.
TEST_F(MagicTest, QuitOrSaveWritesThePlayerAndTheSurface) {
    OnSurface();
    view->player.name = "ZED";
    // Closed ground, so that no newcomer appears in the turn after the save.
    view->mapGrid.fill(static_cast<uint8_t>(TileByte(Tile::Closed)));
    view->mapGrid[SurfaceCell(1, 2)] = static_cast<uint8_t>(TileByte(Tile::Castle));
    // A non-zero table byte, so the monx20 comparison checks the table's contents and not just
    // zeros.
    view->creatureTable[7] = 42;
    EXPECT_TRUE(PlayKey('Q'));
    EXPECT_EQ(view->messageLines,
              (Lines{Cmd + "QUIT OR SAVE GAME.", "ONE MOMENT PLEASE!", Cmd, ""}));
    EXPECT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(ReadFile(File("mapx20")),
              std::vector<uint8_t>(view->mapGrid.begin(), view->mapGrid.end()));
    EXPECT_EQ(ReadFile(File("monx20")),
              std::vector<uint8_t>(view->creatureTable.begin(), view->creatureTable.end()));
    // Renamed after the save, so a load that brings back ZED must have read the file.
    const auto saved = view->player;
    view->player.name = "OTHER";
    ASSERT_TRUE(view->LoadPlayerFile());
    EXPECT_EQ(view->player.name, saved.name);
    EXPECT_EQ(view->player.x, saved.x);
}

// What a save point writes when a file cannot be written is the save
// point's (data_play_folder_test); Q says so and play goes on.
TEST_F(MagicTest, AFailedSaveSaysSoAndThePlayGoesOn) {
    // A directory standing where the file goes stops its replacement.
    fs::create_directories(File(PlayerFileName) / "inside");
    // With the player file blocked, Q writes SAVE FAILED! on the third line, and the prompt
    // follows on the fourth.
    OnSurface();
    EXPECT_TRUE(PlayKey('Q'));
    EXPECT_EQ(view->messageLines,
              (Lines{Cmd + "QUIT OR SAVE GAME.", "ONE MOMENT PLEASE!", "SAVE FAILED!", Cmd}));
    EXPECT_EQ(view->GameMode, Mode::Play);
}

// Saving writes temporary files first. Directories in their places stop both writes, and the files
// saved earlier must stay byte for byte.
TEST_F(MagicTest, ASaveThatCannotWriteFailsAndKeepsTheOldFiles) {
    OnSurface();
    ASSERT_TRUE(view->SavePlayerFile());
    ASSERT_TRUE(view->SaveLocation("20"));
    const auto player = ReadFile(File(PlayerFileName));
    const auto map = ReadFile(File("mapx20"));
    // Directories standing where the new files are written first stop both
    // writes, whoever runs the test.
    fs::create_directories(TemporaryFileFor(File(PlayerFileName)) / "in");
    fs::create_directories(TemporaryFileFor(File("mapx20")) / "in");
    // Changed values, so any write that did get through would differ from the files read above.
    view->player.gold = 9999;
    view->mapGrid[0] = static_cast<uint8_t>(TileByte(Tile::Castle));
    EXPECT_TRUE(PlayKey('Q'));
    EXPECT_EQ(view->messageLines[2], "SAVE FAILED!");
    EXPECT_EQ(ReadFile(File(PlayerFileName)), player);
    EXPECT_EQ(ReadFile(File("mapx20")), map);
}
