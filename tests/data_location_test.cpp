// Location files: names, loading, saving of surface maps, talk strings.

#include <filesystem>

#include "data/file_io.h"
#include "data/location.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// Byte i is seed + 13i cut to 8 bits; seed 1 gives 1, 14, 27 and so on. Different seeds give files
// that can be told apart.
Bytes Pattern(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i * 13);
    return b;
}


}  // namespace

using LocationTest = ViewTest;

// Each file name is its kind (map, mon or tlk), a letter and the two-digit code. As the cases
// show, planets 1 to 4 use g, while planet 0 and planets past 4 use x.
TEST_F(LocationTest, LoadReadsTheFilesOfThePlanetOrEra) {
    struct Case {
        int planet;
        const char* code;
        const char* suffix;
    };
    const Case cases[] = {
        {0, "20", "x20"},  // the era-2 surface
        {0, "30", "x30"},  // era 3 of Earth
        {3, "30", "g30"},  // planet 3 keeps apart from era 3
        {5, "50", "x50"},  // planets past 4 need no letter of their own
        {1, "12", "g12"}, {0, "45", "x45"}, {9, "93", "x93"},
    };
    uint8_t seed = 1;
    for (const auto& c : cases) {
        const std::string suffix = c.suffix;
        const Bytes map = Pattern(4096, seed), creatures = Pattern(256, seed + 1),
                    talk = Pattern(256, seed + 2);
        // Advancing the seed gives each case new contents, so a table left over from the last case
        // cannot pass.
        seed = static_cast<uint8_t>(seed + 3);
        WriteFile(File("map" + suffix), map);
        WriteFile(File("mon" + suffix), creatures);
        WriteFile(File("tlk" + suffix), talk);
        view->planet = c.planet;
        view->LoadLocation(c.code);
        EXPECT_EQ(Table(view->mapGrid), map) << suffix;
        EXPECT_EQ(Table(view->creatureTable), creatures) << suffix;
        EXPECT_EQ(Table(view->talkTable), talk) << suffix;
    }
}

// A file shorter than its table overwrites only its start. The map keeps 0xAA past byte 1000, the
// creature table is zeroed past byte 100, and a missing talk file leaves the talk table whole.
TEST_F(LocationTest, ShortAndMissingFilesKeepWhatTheTablesHeld) {
    view->mapGrid.fill(0xAA);
    view->creatureTable.fill(0xBB);
    view->talkTable.fill(0xCC);
    WriteFile(File("mapx22"), Bytes(1000, 8));
    WriteFile(File("monx22"), Pattern(100, 5));
    // No talk file.
    view->LoadLocation("22");
    for (size_t i = 0; i < 4096; ++i) ASSERT_EQ(view->mapGrid[i], i < 1000 ? 8 : 0xAA) << i;
    const Bytes creatures = Pattern(100, 5);
    for (size_t i = 0; i < 256; ++i)
        ASSERT_EQ(view->creatureTable[i], i < 100 ? creatures[i] : 0) << i;
    EXPECT_EQ(Table(view->talkTable), Bytes(256, 0xCC));

    // A place with no files at all keeps the map and talk; its creatures are gone.
    view->creatureTable.fill(0xBB);
    // With no files at all, only the creature table changes, to all zeros.
    view->LoadLocation("24");
    EXPECT_EQ(view->mapGrid[0], 8);
    EXPECT_EQ(view->mapGrid[4095], 0xAA);
    EXPECT_EQ(Table(view->creatureTable), Bytes(256, 0));
    EXPECT_EQ(Table(view->talkTable), Bytes(256, 0xCC));

    // Long files fill their table and no more.
    WriteFile(File("mapx23"), Pattern(5000, 9));
    WriteFile(File("monx23"), Pattern(400, 2));
    view->LoadLocation("23");
    EXPECT_EQ(Table(view->mapGrid), Pattern(4096, 9));
    EXPECT_EQ(Table(view->creatureTable), Pattern(256, 2));
}

// A code must be exactly two digits to name a file. Anything else loads no map, clears the
// creature table, and saves nothing while still reporting success.
TEST_F(LocationTest, ACodeThatIsNotTwoDigitsNamesNoFile) {
    // Files that a careless name builder could reach.
    WriteFile(File("mapx2"), Bytes(4096, 1));
    WriteFile(File("mapx:0"), Bytes(4096, 1));
    WriteFile(File("monx2"), Bytes(256, 1));
    // The cases cover a single digit, empty text, a non-digit, three digits, an embedded zero byte
    // and a path separator.
    const std::string codes[] = {"2", "", ":0", "200", std::string({'2', '\0'}), "/0"};
    for (const auto& code : codes) {
        view->mapGrid.fill(0x55);
        view->creatureTable.fill(0x66);
        view->LoadLocation(code);
        EXPECT_EQ(Table(view->mapGrid), Bytes(4096, 0x55)) << code;
        EXPECT_EQ(Table(view->creatureTable), Bytes(256, 0)) << code;
        EXPECT_TRUE(view->SaveLocation(code)) << code << ": nothing to write";
    }
    // The planted file keeps its contents, and no creature file appears beside it.
    EXPECT_EQ(ReadFile(File("mapx:0")), Bytes(4096, 1));
    EXPECT_FALSE(fs::exists(File("monx:0")));
}

// Only codes ending in 0 write their map and creature file, using the planet's letter. The talk
// file is never written.
TEST_F(LocationTest, OnlySurfaceMapsAreWrittenBack) {
    struct Case {
        int planet;
        const char* code;
        std::vector<const char*> written;
    };
    const Case cases[] = {
        {0, "20", {"mapx20", "monx20"}},
        {3, "30", {"mapg30", "mong30"}},
        {6, "60", {"mapx60", "monx60"}},
        {0, "22", {}},
        {0, "21", {}},
        {0, "45", {}},
        {4, "55", {}},
    };
    for (const auto& c : cases) {
        // The folder is emptied so the listing shows only what this save wrote.
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
        view->planet = c.planet;
        view->mapGrid = {};
        view->mapGrid[5] = 77;
        view->creatureTable = {};
        view->creatureTable[200] = 9;
        EXPECT_TRUE(view->SaveLocation(c.code)) << c.code;
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, std::vector<std::string>(c.written.begin(), c.written.end())) << c.code;
        if (!c.written.empty()) {
            EXPECT_EQ(ReadFile(File(c.written[0])), Table(view->mapGrid)) << c.code;
            EXPECT_EQ(ReadFile(File(c.written[1])), Table(view->creatureTable)) << c.code;
        }
    }
}

// A saved map and creature table load back unchanged.
TEST_F(LocationTest, ASurfaceMapComesBackAsItWasSaved) {
    WriteFile(File("tlkx40"), Pattern(256, 3));
    view->mapGrid = {};
    for (size_t i = 0; i < 4096; ++i) view->mapGrid[i] = static_cast<uint8_t>((i % 64) * 4);
    view->creatureTable.fill(0);
    view->creatureTable[0] = 12;
    view->creatureTable[96] = 48;
    const auto map = view->mapGrid;
    const auto creatures = view->creatureTable;
    ASSERT_TRUE(view->SaveLocation("40"));
    view->mapGrid.fill(0);
    view->creatureTable.fill(1);
    view->LoadLocation("40");
    EXPECT_EQ(view->mapGrid, map);
    EXPECT_EQ(view->creatureTable, creatures);
    EXPECT_EQ(Table(view->talkTable), Pattern(256, 3)) << "the talk file is only read";
    EXPECT_EQ(ReadFile(File("tlkx40")), Pattern(256, 3));
}

// With the map's temporary file blocked, the save reports failure and the old map stays. The
// creature file is written regardless.
TEST_F(LocationTest, AFailedWriteIsReportedAndKeepsTheOldFiles) {
    const Bytes oldMap = Pattern(4096, 1), oldCreatures = Pattern(256, 2);
    WriteFile(File("mapx20"), oldMap);
    WriteFile(File("monx20"), oldCreatures);
    view->mapGrid.fill(0x30);
    view->creatureTable.fill(0x40);
    // Something that is not a file where the map's temporary file goes.
    fs::create_directories(TemporaryFileFor(File("mapx20")) / "inside");
    EXPECT_FALSE(view->SaveLocation("20"));
    EXPECT_EQ(ReadFile(File("mapx20")), oldMap);
    EXPECT_EQ(ReadFile(File("monx20")), Bytes(256, 0x40)) << "the creature file is still written";

    // Once the way is clear the same save succeeds and leaves no temporary file for either table.
    fs::remove_all(TemporaryFileFor(File("mapx20")));
    EXPECT_TRUE(view->SaveLocation("20"));
    EXPECT_EQ(ReadFile(File("mapx20")), Bytes(4096, 0x30));
    EXPECT_FALSE(fs::exists(TemporaryFileFor(File("mapx20"))));
    EXPECT_FALSE(fs::exists(TemporaryFileFor(File("monx20"))));
}

// TalkString(n) returns the text after the n-th zero byte, up to the next one. The table here
// holds AB, CD and EF followed by zeros, so n = 3 and beyond give empty text.
TEST_F(LocationTest, TalkStringsFollowTheZeroBytes) {
    const std::string text("AB\0CD\0EF\0", 9);
    WriteFile(File("tlkx21"), Bytes(text.begin(), text.end()));
    view->talkTable.fill(0);
    view->LoadLocation("21");
    struct Case {
        int n;
        const char* text;
    };
    const Case cases[] = {{0, "AB"}, {1, "CD"}, {2, "EF"}, {3, ""}, {200, ""}};
    for (const auto& c : cases) EXPECT_EQ(TalkString(view->talkTable, c.n), c.text) << c.n;

    // A table with no zero byte at all ends its only string at the table's end.
    view->talkTable.fill('Q');
    EXPECT_EQ(TalkString(view->talkTable, 0), std::string(256, 'Q'));
    EXPECT_EQ(TalkString(view->talkTable, 1), "");
}
