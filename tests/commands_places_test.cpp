// Entering places from the surface, the era signs, and the ladders of towers
// and dungeons, by key and by the ladder spells.

#include <filesystem>

#include "commands/places.h"
#include "core/format.h"
#include "data/dungeon_cell.h"
#include "data/file_io.h"
#include "data/location.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Lines = std::array<std::string, 4>;


// Each byte is seed + 7·i truncated to eight bits, so the values wrap modulo 256. For example,
// seed 9 gives 9, 16, 23, … and at i = 37 it gives 268 − 256 = 12. Different seeds give contents
// that the code under test never produces, so a file read back can be told apart from one it
// rewrote.
Bytes FilePattern(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

// This is the surface square that StandOnSurface puts the player on and that StandInDungeon stores
// as the return square. Tests that enter or leave a place check that the player comes back to
// exactly these coordinates.
constexpr int EntranceX = 40;
constexpr int EntranceY = 17;

}  // namespace

// The fixture builds on ViewTest and starts every test in play. Its helpers put the player on a
// surface or on a dungeon level, drive the ladder spell, and build map files that can be
// recognised.
class PlacesTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        view->torchTurns = 100;  // no "IT'S DARK!" line in towers and dungeons
        view->player.name = "HERO";
    }

    // The ladder spells' call on a fresh prompt line: Prompt::LadderSpell,
    // then the command's code.
    void CastLadder(int key) {
        view->messageLines = {Cmd, "", "", ""};
        view->currentLine = 0;
        view->horseStepPending = 0;  // EndTurn would set it
        view->PromptState = Prompt::LadderSpell;
        // InterpretCommand is called directly, not through PlayKey, so the key is read under the
        // LadderSpell prompt. The spell test then checks that this prompt state is still set
        // afterwards.
        view->InterpretCommand(key);
    }

    // The player on foot at the entrance square of a surface of open land that
    // holds `tile` there.
    void StandOnSurface(const std::string& code, int tile) {
        view->player.location = code;
        view->player.x = EntranceX;
        view->player.y = EntranceY;
        view->vehicle = Vehicle::OnFoot;
        // Every cell except the entrance is open land, so a command that looks for a place can
        // find one only under the player.
        view->mapGrid.fill(static_cast<uint8_t>(TileByte(Tile::OpenLand)));
        view->mapGrid[SurfaceCell(EntranceX, EntranceY)] = static_cast<uint8_t>(TileByte(tile));
        view->creatureTable.fill(0);
        // The table is cleared and then given one non-zero byte. The saved creature file therefore
        // differs from an all-zero one, and the test can tell that the live table was written
        // back.
        view->creatureTable[0] = 0x2C;  // something to see written back
    }

    // A tower or dungeon level of floor, with `cell` under the player.
    void StandInDungeon(const std::string& code, int level, int cell) {
        view->player.location = code;
        // The player stands at (7, 9) on the chosen level, and DungeonCell(level, 7, 9) is the
        // index of that square. returnX/returnY say where leaving by ladder puts the player, which
        // the tests compare with EntranceX/EntranceY.
        view->player.x = 7;
        view->player.y = 9;
        view->dungeonLevel = level;
        view->returnX = EntranceX;
        view->returnY = EntranceY;
        // Every cell is floor, so only the one cell under the player decides whether a ladder is
        // found.
        view->mapGrid.fill(Cell::Floor);
        view->creatureTable.fill(0);
        view->mapGrid[DungeonCell(level, 7, 9)] = static_cast<uint8_t>(cell);
    }

    // Map files of closed ground (or solid rock below the surface) with a
    // mark of their own, so that no creature can come to stand on them.
    static Bytes PlaceMap(const PlaceEntrance& place) {
        // `<<` binds tighter than `&`, and `&` tighter than `|`, so a dungeon's byte is Solid |
        // ((tile << 4) & 0x70). Tile 2 adds 0x20, and tile 9 adds 0x90 & 0x70 = 0x10. Other places
        // use the tile byte of 30 + tile. Either way the map is 4096 bytes of one value that each
        // place makes its own.
        const int fill =
            place.dungeon ? Cell::Solid | (place.tile << 4 & 0x70) : TileByte(30 + place.tile);
        return Bytes(4096, static_cast<uint8_t>(fill));
    }
};

TEST_F(PlacesTest, EnteringEachPlaceFromAnEarthSurface) {
    // For every entrance, the place's map and creature files are written as "mapx2<kind>" and
    // "monx2<kind>", and the player enters from surface "20" on Earth.
    for (const PlaceEntrance& place : PlaceEntrances) {
        SCOPED_TRACE(place.message);
        // The player file is removed on every pass, so the exists check below proves that this
        // entry wrote it.
        fs::remove(File("player"));
        const std::string code = std::string("2") + place.kind;
        const Bytes placeMap = PlaceMap(place);
        WriteFile(File("mapx" + code), placeMap);
        WriteFile(File("monx" + code), Bytes(256, 0));
        StandOnSurface("20", place.tile);
        const Bytes surface = Table(view->mapGrid), creatures = Table(view->creatureTable);
        // Both are set to non-zero values first. This shows that entering a dungeon resets the
        // level and facing to 0, while any other place leaves them as they were.
        view->dungeonLevel = 6;
        view->facing = 3;

        EXPECT_TRUE(PlayKey('E'));
        EXPECT_EQ(view->messageLines,
                  (Lines{"CMD: " + std::string(place.message), "CMD: ", "", ""}));
        EXPECT_EQ(ReadFile(File("mapx20")), surface);
        EXPECT_EQ(ReadFile(File("monx20")), creatures);
        EXPECT_EQ(view->player.location, code);
        EXPECT_EQ(view->player.x, static_cast<uint32_t>(place.arrival.x));
        EXPECT_EQ(view->player.y, static_cast<uint32_t>(place.arrival.y));
        EXPECT_EQ(view->returnX, EntranceX);
        EXPECT_EQ(view->returnY, EntranceY);
        EXPECT_EQ(view->dungeonLevel, place.dungeon ? 0 : 6);
        EXPECT_EQ(view->facing, place.dungeon ? 0 : 3);
        EXPECT_EQ(Table(view->mapGrid), placeMap);

        // The player file holds the character as it stood at the entrance.
        ASSERT_TRUE(fs::exists(File("player")));
        // Loading the file overwrites view->player, so the record as it stood inside is kept and
        // put back once the saved fields have been checked.
        const PlayerRecord inside = view->player;
        ASSERT_TRUE(view->LoadPlayerFile());
        EXPECT_EQ(view->player.location, "20");
        EXPECT_EQ(view->player.x, static_cast<uint32_t>(EntranceX));
        EXPECT_EQ(view->player.y, static_cast<uint32_t>(EntranceY));
        view->player = inside;
    }
}

TEST_F(PlacesTest, EnteringOnAnotherPlanetWritesItsSurfaceButNoPlayerFile) {
    struct Case {
        int planet;
        const char* letter;  // planets 1 to 4 keep apart from Earth's eras
    };
    // Planets 1 to 4 use the letter "g" in their file names. Planets 5 and 9 use "x", as Earth
    // does, and the planet digit alone tells them apart.
    const Case cases[] = {{1, "g"}, {2, "g"}, {3, "g"}, {4, "g"}, {5, "x"}, {9, "x"}};
    const PlaceEntrance& town = *EntranceOf(Tile::Town);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planet);
        const std::string digit = std::to_string(c.planet);
        const Bytes placeMap = PlaceMap(town);
        // The place file is map<letter><planet>2, and entering must also save the surface as
        // map<letter><planet>0 and create a creature file beside it.
        WriteFile(File("map" + std::string(c.letter) + digit + "2"), placeMap);
        view->planet = c.planet;
        StandOnSurface(digit + "0", Tile::Town);
        const Bytes surface = Table(view->mapGrid);

        EXPECT_TRUE(PlayKey('E'));
        EXPECT_EQ(ReadFile(File("map" + std::string(c.letter) + digit + "0")), surface);
        EXPECT_TRUE(fs::exists(File("mon" + std::string(c.letter) + digit + "0")));
        EXPECT_EQ(view->player.location, digit + "2");
        EXPECT_EQ(Table(view->mapGrid), placeMap);
    }
    // The check runs once after the loop, and the directory is shared by all six cases, so it
    // shows that no planet-based entry wrote the player file.
    EXPECT_FALSE(fs::exists(File("player")));
}

TEST_F(PlacesTest, EnterRefusesOffTheSurfaceInAVehicleAndOnNoPlace) {
    struct Case {
        const char* code;
        int vehicle;
        int tile;
        const char* finished;
    };
    // Inside a town ("22") or a tower ("24") the tile does not matter. On the surface, open land
    // and an era gate cannot be entered. In any vehicle the reply is "ENTER-ONLY ON FOOT!" even on
    // a sign, so the vehicle is checked before the sign is read.
    const Case cases[] = {
        {"22", Vehicle::OnFoot, Tile::Town, "CMD: ENTER WHAT?"},  // in a town
        {"24", Vehicle::OnFoot, Tile::Town, "CMD: ENTER WHAT?"},  // in a tower
        {"20", Vehicle::OnFoot, Tile::OpenLand, "CMD: ENTER WHAT?"},
        {"20", Vehicle::OnFoot, Tile::EraGate, "CMD: ENTER WHAT?"},
        {"20", Vehicle::Horse, Tile::Town, "CMD: ENTER-ONLY ON FOOT!"},
        {"20", Vehicle::Frigate, Tile::Dungeon, "CMD: ENTER-ONLY ON FOOT!"},
        {"20", Vehicle::Plane, Tile::EraSign, "CMD: ENTER-ONLY ON FOOT!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.finished);
        StandOnSurface(c.code, c.tile);
        view->vehicle = c.vehicle;
        const Bytes map = Table(view->mapGrid);
        EXPECT_TRUE(PlayKey('E'));
        EXPECT_EQ(view->messageLines, (Lines{c.finished, "CMD: ", "", ""}));
        EXPECT_EQ(view->player.location, c.code);
        EXPECT_EQ(view->player.x, static_cast<uint32_t>(EntranceX));
        EXPECT_EQ(Table(view->mapGrid), map);
        // The directory stays empty across every case, so a refused enter must not save any file.
        EXPECT_TRUE(fs::is_empty(dir.Path())) << "nothing is saved";
    }
}

TEST_F(PlacesTest, TheSignReadsTheEraOfTheSurface) {
    struct Case {
        const char* code;
        int planet;
        const char* text;
    };
    // On Earth, each first digit from 0 to 4 of the surface code gives its own era line. On planet
    // 7, the surface "70" reads the same as Earth's "40".
    const Case cases[] = {
        {"00", 0, "ANOS: LEGENDS!"},  {"10", 0, "ANOS: 9,000,000 B.C."},
        {"20", 0, "ANOS: 1423 B.C."}, {"30", 0, "ANOS: 1990 A.D."},
        {"40", 0, "ANOS: 2112 A.D."}, {"70", 7, "ANOS: 2112 A.D."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        view->planet = c.planet;
        StandOnSurface(c.code, Tile::EraSign);
        EXPECT_TRUE(PlayKey('E'));
        // The sign's text takes a line of its own, so the fresh prompt moves to the third line.
        EXPECT_EQ(view->messageLines, (Lines{"CMD: ENTER-THE SIGN READS:", c.text, "CMD: ", ""}));
        EXPECT_EQ(view->player.location, c.code);
        EXPECT_TRUE(fs::is_empty(dir.Path())) << "reading saves nothing";
    }
}

namespace {

// -1 is never a level, so it can share the toLevel field with real level numbers.
constexpr int Surface = -1;  // the ladder leads out

struct LadderCase {
    const char* code;
    int level;
    int cell;
    int key;
    int toLevel;  // Surface, or the new level; the old level when refused
    bool refused;
};

// Builds the SCOPED_TRACE label, with the cell printed as a number. For example, {"25", 3, Up,
// 'K', …} gives "25 level 3 cell " followed by Up's value and " key K".
std::string LadderTrace(const LadderCase& c) {
    return std::string(c.code) + " level " + std::to_string(c.level) + " cell " +
           std::to_string(c.cell) + " key " + static_cast<char>(c.key);
}

}  // namespace

TEST_F(PlacesTest, KlimbAndDescendFollowTheLadders) {
    // The ladder kinds are bits of the cell byte, so one cell can hold both. A creature number in
    // the low bits, as in Up | 5, does not hide a ladder.
    constexpr int Up = Cell::LadderUp, Down = Cell::LadderDown, Both = Up | Down;
    const LadderCase cases[] = {
        // A dungeon's levels grow going down.
        {"25", 0, Up, 'K', Surface, false},
        {"25", 3, Up, 'K', 2, false},
        {"25", 3, Up | 5, 'K', 2, false},  // a creature on the ladder
        {"25", 3, Both, 'D', 4, false},
        {"25", 0, Both, 'D', 1, false},
        {"25", 0, Both, 'K', Surface, false},
        // A tower's levels grow going up.
        {"44", 3, Up, 'K', 4, false},
        {"44", 0, Both, 'D', Surface, false},
        {"44", 5, Down, 'D', 4, false},
        {"44", 5, Both, 'K', 6, false},
        // No ladder of the right kind.
        {"25", 2, Cell::Floor, 'K', 2, true},
        {"25", 2, Down, 'K', 2, true},
        {"25", 2, Up, 'D', 2, true},
        {"44", 0, Up, 'D', 0, true},
        {"44", 7, Cell::Chest, 'K', 7, true},
        // Nothing lies past the sixteenth level.
        {"44", 15, Both, 'K', 15, true},
        {"25", 15, Both, 'D', 15, true},
        {"25", 15, Both, 'K', 14, false},
        {"44", 15, Both, 'D', 14, false},
    };
    // Leaving a place loads the surface whose code is the place code's first digit followed by
    // "0". Exits from "25" therefore read "mapx20" and exits from "44" read "mapx40", and both
    // hold the same pattern.
    const Bytes surface = FilePattern(4096, 9);
    WriteFile(File("mapx20"), surface);
    WriteFile(File("mapx40"), surface);
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(LadderTrace(c));
        StandInDungeon(c.code, c.level, c.cell);
        EXPECT_TRUE(PlayKey(c.key));
        // The command word is always echoed on the first line, and a refused command adds "-WHAT?"
        // to it.
        const std::string cmd = std::string("CMD: ") + (c.key == 'K' ? "KLIMB" : "DESCEND");
        if (c.refused) {
            EXPECT_EQ(view->messageLines, (Lines{cmd + "-WHAT?", "CMD: ", "", ""}));
            EXPECT_EQ(view->dungeonLevel, c.level);
            EXPECT_EQ(view->player.location, c.code);
        } else if (c.toLevel == Surface) {
            EXPECT_EQ(view->messageLines, (Lines{cmd, "CMD: ", "", ""}));
            // The place code's first digit plus "0" gives the surface, so "44" leads to "40", at
            // the stored return square.
            EXPECT_EQ(view->player.location, std::string(1, c.code[0]) + "0");
            EXPECT_EQ(view->player.x, static_cast<uint32_t>(EntranceX));
            EXPECT_EQ(view->player.y, static_cast<uint32_t>(EntranceY));
            EXPECT_EQ(Table(view->mapGrid), surface);
        } else {
            EXPECT_EQ(view->messageLines,
                      (Lines{cmd, Format("TO LEVEL %.2d", c.toLevel), "CMD: ", ""}));
            EXPECT_EQ(view->dungeonLevel, c.toLevel);
            EXPECT_EQ(view->player.location, c.code);
            EXPECT_EQ(view->player.x, 7u) << "the same square on the new level";
            EXPECT_EQ(view->player.y, 9u);
        }
    }
}

TEST_F(PlacesTest, KlimbAndDescendOffTheDungeonMapsFindNoLadder) {
    // On each of these codes the whole grid holds ladder bits, yet both keys are refused. The
    // command therefore checks the place code before it reads any cell.
    const char* const codes[] = {"20", "22", "21", "23"};
    for (const char* code : codes) {
        for (const int key : {'K', 'D'}) {
            SCOPED_TRACE(std::string(code) + static_cast<char>(key));
            StandOnSurface(code, Tile::OpenLand);
            // Cell bytes that would read as ladders on a dungeon level.
            view->mapGrid.fill(Cell::LadderUp | Cell::LadderDown);
            EXPECT_TRUE(PlayKey(key));
            const std::string word = key == 'K' ? "KLIMB" : "DESCEND";
            EXPECT_EQ(view->messageLines, (Lines{"CMD: " + word + "-WHAT?", "CMD: ", "", ""}));
            EXPECT_EQ(view->player.location, code);
        }
    }
}

TEST_F(PlacesTest, TheLadderSpellsNeedNoLadderAndLeaveTheTurnToTheSpell) {
    const LadderCase cases[] = {
        {"25", 0, Cell::Floor, 'K', Surface, false},
        {"25", 4, Cell::Floor, 'K', 3, false},
        {"25", 4, Cell::Solid, 'D', 5, false},
        {"44", 0, Cell::Floor, 'D', Surface, false},
        {"44", 9, Cell::Floor, 'K', 10, false},
        {"25", 15, Cell::Floor, 'D', 15, true},
        {"44", 15, Cell::Floor, 'K', 15, true},
        {"20", 0, Cell::Floor, 'K', 0, true},  // only inside a tower or dungeon
        {"22", 0, Cell::Floor, 'D', 0, true},
    };
    // Both surfaces get seed 3, and exits are compared with a freshly built FilePattern(4096, 3).
    WriteFile(File("mapx20"), FilePattern(4096, 3));
    WriteFile(File("mapx40"), FilePattern(4096, 3));
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(LadderTrace(c));
        StandInDungeon(c.code, c.level, c.cell);
        CastLadder(c.key);
        EXPECT_EQ(view->horseStepPending, 0) << "the spell ends the turn itself";
        EXPECT_EQ(view->PromptState, Prompt::LadderSpell);
        if (c.refused) {
            EXPECT_EQ(view->messageLines, (Lines{"CMD: -WHAT?", "CMD: ", "", ""}));
            EXPECT_EQ(view->dungeonLevel, c.level);
            EXPECT_EQ(view->player.location, c.code);
        } else if (c.toLevel == Surface) {
            EXPECT_EQ(view->messageLines, (Lines{"CMD: ", "CMD: ", "", ""}));
            EXPECT_EQ(view->player.location, std::string(1, c.code[0]) + "0");
            EXPECT_EQ(view->player.x, static_cast<uint32_t>(EntranceX));
            EXPECT_EQ(Table(view->mapGrid), FilePattern(4096, 3));
        } else {
            EXPECT_EQ(view->messageLines,
                      (Lines{"CMD: ", Format("TO LEVEL %.2d", c.toLevel), "CMD: ", ""}));
            EXPECT_EQ(view->dungeonLevel, c.toLevel);
        }
    }
}

TEST_F(PlacesTest, AFailedSaveIsReportedAndThePlayerStillEnters) {
    struct Case {
        int planet;
        bool blockPlayer;
        bool blockMap;
        int failures;  // "SAVE FAILED!" lines
    };
    // Which files a save point writes when one fails is the save point's
    // (data_play_folder_test); here: one line, and the character is saved on
    // Earth only.
    const Case cases[] = {
        {0, true, true, 1},
        {2, true, false, 0},
    };
    // Distinct old contents show, for each file, whether it was replaced.
    const Bytes oldPlayer = FilePattern(256, 1), oldMap = FilePattern(4096, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.planet) + (c.blockPlayer ? " player" : "") +
                     (c.blockMap ? " map" : ""));
        // Earth's surface file uses "x" and planet 2's uses "g", following the same letter rule as
        // the other-planet test.
        const std::string surfaceFile = c.planet == 0 ? "mapx20" : "mapg20";
        WriteFile(File("player"), oldPlayer);
        WriteFile(File(surfaceFile), oldMap);
        // Something that is not a file where the temporary file goes.
        if (c.blockPlayer) fs::create_directories(TemporaryFileFor(File("player")) / "in");
        if (c.blockMap) fs::create_directories(TemporaryFileFor(File(surfaceFile)) / "in");
        view->planet = c.planet;
        StandOnSurface("20", Tile::Castle);

        EXPECT_TRUE(PlayKey('E'));
        Lines expected{"CMD: ENTER-CASTLE", "", "", ""};
        for (int i = 1; i <= c.failures; ++i) expected[static_cast<size_t>(i)] = "SAVE FAILED!";
        expected[static_cast<size_t>(c.failures) + 1] = "CMD: ";
        EXPECT_EQ(view->messageLines, expected);
        EXPECT_EQ(view->player.location, "23");
        EXPECT_EQ(view->player.x, static_cast<uint32_t>(SettlementArrival.x));
        // The player file is rewritten only on Earth and only when its save was not blocked. On
        // planet 2 blocking it adds no failure line, because no player save is attempted.
        if (c.blockPlayer || c.planet != 0) {
            EXPECT_EQ(ReadFile(File("player")), oldPlayer);
        } else {
            EXPECT_NE(ReadFile(File("player")), oldPlayer);
        }
        if (c.blockMap) {
            EXPECT_EQ(ReadFile(File(surfaceFile)), oldMap);
        } else {
            EXPECT_NE(ReadFile(File(surfaceFile)), oldMap);
        }
        // remove_all takes away each blocking directory and its "in" child, so the next case
        // starts with the paths free.
        fs::remove_all(TemporaryFileFor(File("player")));
        fs::remove_all(TemporaryFileFor(File(surfaceFile)));
    }
}
