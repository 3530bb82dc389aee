// The player file: packed-decimal layout, carried-through bytes, failures.

#include <filesystem>
#include <functional>
#include <map>

#include "data/bcd.h"
#include "data/file_io.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

using Image = std::vector<uint8_t>;

// A whole, valid record: every BCD byte valid, "M" at 16, zeros after the
// name, and a recognisable pattern in every byte the layout does not map.
Image ValidImage() {
    // Every byte starts as 7i + 3 cut to 8 bits, so a byte the layout does not map keeps a value
    // the test can recognise.
    Image b(256, 0);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::string name = "ODA";
    // Name bytes 0 to 15 hold the three letters, then zeros.
    for (size_t i = 0; i < 16; ++i) b[i] = i < name.size() ? static_cast<uint8_t>(name[i]) : 0;
    b[16] = 'M';
    b[17] = 2;  // wizard
    b[18] = 3;  // hobbit
    // The location bytes hold digit values, 3 and 0, which load as the text "30".
    b[19] = 3;
    b[20] = 0;  // "30"
    // Attributes at bytes 21 to 26 are BCD: 18, 20, 15, 11, 9 and 5.
    const uint8_t attributes[] = {0x18, 0x20, 0x15, 0x11, 0x09, 0x05};
    for (size_t i = 0; i < 6; ++i) b[21 + i] = attributes[i];
    // Two BCD bytes make a four-digit value: 0x12 then 0x34 gives 12 x 100 + 34.
    b[27] = 0x12;
    b[28] = 0x34;  // hit points 1234
    b[29] = 0x00;
    b[30] = 0x99;  // food 99
    b[32] = 0x01;
    b[33] = 0x50;  // experience 150
    b[34] = 0x99;
    b[35] = 0x99;  // gold 9999
    // The position at bytes 36 and 37 is kept as raw bytes, 33 and 44.
    b[36] = 33;
    b[37] = 44;
    b[42] = 200;  // spawn counter
    // The readied weapon, armour and spell at bytes 43 to 45 are raw table indices: 5, 3 and 9.
    b[43] = 5;
    b[44] = 3;
    b[45] = 9;
    // Torches, keys and tools at bytes 46 to 48 are single BCD bytes: 25, 7 and 10.
    b[46] = 0x25;
    b[47] = 0x07;
    b[48] = 0x10;
    // The ring is at byte 54. The era gate bytes at 56 to 58 are raw: phase 4, countdown 6,
    // covered 92.
    b[54] = 1;
    b[56] = 4;
    b[57] = 6;
    b[58] = 92;
    // The count tables are BCD. Weapons at 64 load as 10 to 19, armours at 96 as 20 to 26, and
    // spells at 128 as 30 to 39.
    for (size_t i = 0; i < 10; ++i) b[64 + i] = static_cast<uint8_t>(0x10 + i);
    for (size_t i = 0; i < 7; ++i) b[96 + i] = static_cast<uint8_t>(0x20 + i);
    for (size_t i = 0; i < 10; ++i) b[128 + i] = static_cast<uint8_t>(0x30 + i);
    // Items at bytes 160 to 175 run 0x40 to 0x49 and then 0x50 to 0x55, which decode to 40 to 55.
    for (size_t i = 0; i < 16; ++i)
        b[160 + i] = static_cast<uint8_t>(i < 10 ? 0x40 + i : 0x50 + i - 10);
    return b;
}

// The byte ranges the layout leaves alone.
bool Unmapped(size_t i) {
    // Each pair is an inclusive range between or after the mapped fields. Examples are byte 31,
    // between food and experience, and bytes 176 to 255, after the items.
    const std::pair<size_t, size_t> ranges[] = {{31, 31},   {38, 41},   {49, 53},
                                                {55, 55},   {59, 63},   {74, 95},
                                                {103, 127}, {138, 159}, {176, 255}};
    for (auto [first, last] : ranges)
        if (i >= first && i <= last) return true;
    return false;
}

}  // namespace

// EncodeBcd keeps the value's low byte, then stores tens x 16 + units, cut to a byte. 256 keeps 0
// and gives 0x00. 255 gives 25 x 16 + 5 = 405, which is cut to 149 = 0x95.
TEST(BcdTest, EncodesAndDecodesByTheTruncatingRules) {
    struct Case {
        uint32_t value;
        uint8_t byte;
    };
    const Case cases[] = {{0, 0x00},
                          {7, 0x07},
                          {25, 0x25},
                          {99, 0x99},
                          // Larger values keep only their low byte: 123 gives 12 x 16 + 3.
                          {123, 0xC3},
                          {255, 0x95},
                          {256, 0x00}};
    for (const auto& c : cases) EXPECT_EQ(EncodeBcd(c.value), c.byte) << c.value;
    for (uint32_t v = 0; v <= 99; ++v) EXPECT_EQ(DecodeBcd(EncodeBcd(v)), v);
    // DecodeBcd takes high nibble x 10 + low nibble, even for nibbles above 9: 0xFF gives 165 and
    // 0x9A gives 100. DecodeBcdPair multiplies its first byte's value by 100.
    EXPECT_EQ(DecodeBcd(0xFF), 165u);
    EXPECT_EQ(DecodeBcd(0x9A), 100u);
    EXPECT_EQ(DecodeBcdPair(0x12, 0x34), 1234u);
}

using PlayerFileTest = ViewTest;

// Each case changes one field of a default record and checks only that field's bytes. Neighbouring
// defaults show up too, such as attributes of 15 written as 0x15 and the sex byte written as M.
TEST_F(PlayerFileTest, SaveWritesEachFieldInItsPlace) {
    struct Case {
        const char* what;
        std::function<void(PlayerRecord&)> set;
        size_t offset;
        Image bytes;
    };
    const Case cases[] = {
        {"hit points 1234", [](PlayerRecord& p) { p.hp = 1234; }, 27, {0x12, 0x34}},
        {"gold 7", [](PlayerRecord& p) { p.gold = 7; }, 34, {0x00, 0x07}},
        {"food 400", [](PlayerRecord& p) { p.food = 400; }, 29, {0x04, 0x00}},
        {"experience 9999", [](PlayerRecord& p) { p.exp = 9999; }, 32, {0x99, 0x99}},
        {"torches 25", [](PlayerRecord& p) { p.torches = 25; }, 46, {0x25}},
        {"keys and tools",
         [](PlayerRecord& p) {
             p.keys = 3;
             p.tools = 41;
         },
         47,
         {0x03, 0x41}},
        {"location 41", [](PlayerRecord& p) { p.location = "41"; }, 19, {4, 1}},
        {"12-character name",
         [](PlayerRecord& p) { p.name = "ABCDEFGHIJKL"; },
         0,
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 0, 0, 0, 0}},
        {"a name past its field keeps 16 characters and the sex byte",
         [](PlayerRecord& p) { p.name = "ABCDEFGHIJKLMNOPQRST"; },
         0,
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'M'}},
        {"female", [](PlayerRecord& p) { p.male = 0; }, 16, {'F'}},
        {"male", [](PlayerRecord& p) { p.male = 1; }, 16, {'M'}},
        {"class and race truncated to a byte",
         [](PlayerRecord& p) {
             p.playerClass = 3;
             p.race = 258;
         },
         17,
         {3, 2}},
        {"attributes",
         [](PlayerRecord& p) {
             p.strength = 18;
             p.intelligence = 5;
         },
         21,
         {0x18, 0x15, 0x15, 0x15, 0x15, 0x05}},
        {"position, truncated to a byte",
         [](PlayerRecord& p) {
             p.x = 63;
             p.y = 300;
         },
         36,
         {63, 300 & 255}},
        {"spawn counter and readied choices",
         [](PlayerRecord& p) {
             p.spawnCounter = 201;
             p.weapon = 9;
             p.armour = 6;
             p.spell = 2;
         },
         42,
         {201, 9, 6, 2}},
        {"ring and era gate",
         [](PlayerRecord& p) {
             p.ring = 1;
             p.gatePhase = 6;
             p.gateCountdown = 3;
             p.gateCovered = 8;
         },
         54,
         {1, 0, 6, 3, 8}},
        {"weapon counts",
         [](PlayerRecord& p) {
             p.weapons[0] = 1;
             p.weapons[9] = 12;
         },
         64,
         {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x12}},
        {"armour counts", [](PlayerRecord& p) { p.armours[6] = 2; }, 102, {0x02}},
        {"spell counts", [](PlayerRecord& p) { p.spells[3] = 10; }, 131, {0x10}},
        {"item counts", [](PlayerRecord& p) { p.items[15] = 99; }, 175, {0x99}},
    };
    for (const auto& c : cases) {
        // A new record each time, so an earlier case's field cannot leak into this file.
        view->player = PlayerRecord{};
        c.set(view->player);
        ASSERT_TRUE(view->SavePlayerFile()) << c.what;
        const Image file = ReadFile(File("player"));
        ASSERT_EQ(file.size(), 256u) << c.what;
        EXPECT_EQ(Image(file.begin() + c.offset, file.begin() + c.offset + c.bytes.size()), c.bytes)
            << c.what;
        // After a save, fileImage holds exactly the 256 bytes written.
        EXPECT_EQ(Image(view->player.fileImage.begin(), view->player.fileImage.end()), file)
            << c.what << ": the image is what was written";
    }
}

// Loading the valid image gives back every value ValidImage stored, field by field.
TEST_F(PlayerFileTest, LoadDecodesEveryField) {
    WriteFile(File("player"), ValidImage());
    ASSERT_TRUE(view->LoadPlayerFile());
    const PlayerRecord& p = view->player;
    EXPECT_EQ(p.name, "ODA");
    EXPECT_EQ(p.male, 1u);
    EXPECT_EQ(p.playerClass, 2u);
    EXPECT_EQ(p.race, 3u);
    EXPECT_EQ(p.location, "30");
    EXPECT_EQ(p.strength, 18u);
    EXPECT_EQ(p.agility, 20u);
    EXPECT_EQ(p.stamina, 15u);
    EXPECT_EQ(p.charisma, 11u);
    EXPECT_EQ(p.wisdom, 9u);
    EXPECT_EQ(p.intelligence, 5u);
    EXPECT_EQ(p.hp, 1234u);
    EXPECT_EQ(p.food, 99u);
    EXPECT_EQ(p.exp, 150u);
    EXPECT_EQ(p.gold, 9999u);
    EXPECT_EQ(p.x, 33u);
    EXPECT_EQ(p.y, 44u);
    EXPECT_EQ(p.spawnCounter, 200);
    EXPECT_EQ(p.weapon, 5u);
    EXPECT_EQ(p.armour, 3u);
    EXPECT_EQ(p.spell, 9u);
    EXPECT_EQ(p.torches, 25u);
    EXPECT_EQ(p.keys, 7u);
    EXPECT_EQ(p.tools, 10u);
    EXPECT_EQ(p.ring, 1u);
    EXPECT_EQ(p.gatePhase, 4u);
    EXPECT_EQ(p.gateCountdown, 6u);
    EXPECT_EQ(p.gateCovered, 92u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(p.weapons[i], 10 + i);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(p.armours[i], 20 + i);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(p.spells[i], 30 + i);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(p.items[i], 40 + i);
}

TEST_F(PlayerFileTest, LoadTakesOddBytesByTheDecodingRules) {
    Image b = ValidImage();
    b[16] = 'm';                                                           // only "M" is male
    for (size_t i = 0; i < 16; ++i) b[i] = static_cast<uint8_t>('A' + i);  // no zero: 16 letters
    b[19] = 0xD0;  // 0xD0 + 48 wraps to character 0
    b[20] = 5;
    b[21] = 0xFF;  // not decimal: 15 + 150
    b[27] = 0xFF;
    b[28] = 0xFF;  // 165 x 100 + 165
    b[17] = 77;    // class and race are kept as they are
    WriteFile(File("player"), b);
    ASSERT_TRUE(view->LoadPlayerFile());
    const PlayerRecord& p = view->player;
    // With no zero byte, all 16 name bytes are taken.
    EXPECT_EQ(p.name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(p.male, 0u);
    // The first location byte wraps to character 0, and the second byte, 5, loads as the character
    // '5'.
    EXPECT_EQ(p.location, std::string({'\0', '5'}));
    EXPECT_EQ(p.strength, 165u);
    // Both bytes decode as 165, so hit points are 165 x 100 + 165 = 16665.
    EXPECT_EQ(p.hp, 16665u);
    EXPECT_EQ(p.playerClass, 77u);
}

// Bytes the layout does not map are carried through fileImage, so a load followed by a save
// reproduces the file exactly.
TEST_F(PlayerFileTest, LoadAndSaveReproduceTheFileByteForByte) {
    const Image original = ValidImage();
    WriteFile(File("player"), original);
    ASSERT_TRUE(view->LoadPlayerFile());
    ASSERT_TRUE(view->SavePlayerFile());
    const Image saved = ReadFile(File("player"));
    ASSERT_EQ(saved.size(), original.size());
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(saved[i], original[i]) << "byte " << i;
}

// Changed fields are re-encoded, while the unmapped bytes keep the loaded file's values.
TEST_F(PlayerFileTest, UnmappedBytesSurviveAChangedSave) {
    const Image original = ValidImage();
    WriteFile(File("player"), original);
    ASSERT_TRUE(view->LoadPlayerFile());
    view->player.name = "NEWNAME";
    view->player.hp = 17;
    view->player.items.fill(3);
    view->player.weapons.fill(1);
    ASSERT_TRUE(view->SavePlayerFile());
    const Image saved = ReadFile(File("player"));
    ASSERT_EQ(saved.size(), 256u);
    for (size_t i = 0; i < 256; ++i)
        if (Unmapped(i)) {
            EXPECT_EQ(saved[i], original[i]) << "byte " << i;
        }
    // Hit points of 17 encode as 0x00 0x17, and items filled with 3 put 0x03 at byte 160.
    EXPECT_EQ(saved[27], 0x00);
    EXPECT_EQ(saved[28], 0x17);
    EXPECT_EQ(saved[160], 0x03);
}

// With no file loaded, the unmapped bytes are saved as zeros. A new record's location is "20",
// stored as 2 and 0, and its gate countdown is 8.
TEST_F(PlayerFileTest, ANewRecordSavesZerosInTheUnmappedBytes) {
    ASSERT_TRUE(view->SavePlayerFile());
    const Image saved = ReadFile(File("player"));
    ASSERT_EQ(saved.size(), 256u);
    for (size_t i = 0; i < 256; ++i)
        if (Unmapped(i)) {
            EXPECT_EQ(saved[i], 0) << "byte " << i;
        }
    EXPECT_EQ(saved[19], 2);
    EXPECT_EQ(saved[20], 0);
    EXPECT_EQ(saved[57], 8) << "the era gate countdown of a new record";
}

// In each case the load fails and the record keeps its name, hit points and location. Only
// fileImage may take in what was read.
TEST_F(PlayerFileTest, NoCharacterLeavesTheRecordUntouched) {
    Image noName = ValidImage();
    noName[0] = 0;
    struct Case {
        const char* what;
        std::optional<Image> file;  // nullopt: no file at all
        Image imageAfter;           // the file image after the load
    };
    const Image before(256, 0xEE);
    Image shortImage = before;
    const Image valid = ValidImage();
    // A 255-byte file replaces the first 255 image bytes, and the last byte keeps its 0xEE.
    std::copy(valid.begin(), valid.begin() + 255, shortImage.begin());
    const Case cases[] = {
        {"missing file", std::nullopt, before},
        {"empty file", Image{}, before},
        {"first byte zero", noName, noName},
        {"255 bytes", Image(valid.begin(), valid.begin() + 255), shortImage},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(File("player"));
        if (c.file) WriteFile(File("player"), *c.file);
        view->player = PlayerRecord{};
        view->player.name = "KEEP";
        view->player.hp = 321;
        view->player.fileImage.fill(0xEE);
        EXPECT_FALSE(view->LoadPlayerFile()) << c.what;
        EXPECT_EQ(view->player.name, "KEEP") << c.what;
        EXPECT_EQ(view->player.hp, 321u) << c.what;
        // "20" is the location a default PlayerRecord holds, so this shows the load did not write
        // the field.
        EXPECT_EQ(view->player.location, "20") << c.what;
        EXPECT_EQ(Image(view->player.fileImage.begin(), view->player.fileImage.end()), c.imageAfter)
            << c.what;
    }
}

// Values no save could produce are brought into range on load, and the load still succeeds.
TEST_F(PlayerFileTest, ValuesNoGameCouldHaveWrittenAreMadeSafe) {
    struct Case {
        const char* what;
        std::function<void(Image&)> damage;
        std::function<void(const PlayerRecord&)> check;
    };
    const Case cases[] = {
        {"readied choices past their tables fall back to the empty choice",
         [](Image& b) {
             // Weapon and spell indices up to 9, and armour up to 6, are kept (as the next case
             // shows). 10, 7 and 255 each fall back to 0.
             b[43] = 10;
             b[44] = 7;
             b[45] = 255;
         },
         [](const PlayerRecord& p) {
             EXPECT_EQ(p.weapon, 0u);
             EXPECT_EQ(p.armour, 0u);
             EXPECT_EQ(p.spell, 0u);
         }},
        {"the last entries of the tables stay",
         [](Image& b) {
             b[43] = 9;
             b[44] = 6;
             b[45] = 9;
         },
         [](const PlayerRecord& p) {
             EXPECT_EQ(p.weapon, 9u);
             EXPECT_EQ(p.armour, 6u);
             EXPECT_EQ(p.spell, 9u);
         }},
        {"an odd gate phase keeps the square phase / 2 names", [](Image& b) { b[56] = 5; },
         [](const PlayerRecord& p) { EXPECT_EQ(p.gatePhase, 4u); }},
        {"a gate phase past the four squares wraps", [](Image& b) { b[56] = 10; },
         [](const PlayerRecord& p) { EXPECT_EQ(p.gatePhase, 2u); }},
        {"a position off a dungeon level comes onto it",
         [](Image& b) {
             // At location 25, x of 40 and y of 255 load as 8 and 15, which is each value mod 16.
             b[19] = 2;
             b[20] = 5;
             b[36] = 40;
             b[37] = 255;
         },
         [](const PlayerRecord& p) {
             EXPECT_EQ(p.x, 8u);
             EXPECT_EQ(p.y, 15u);
         }},
        {"surface positions are kept; the game masks them when used",
         [](Image& b) {
             // At location 20, 200 and 63 are loaded as they are.
             b[19] = 2;
             b[20] = 0;
             b[36] = 200;
             b[37] = 63;
         },
         [](const PlayerRecord& p) {
             EXPECT_EQ(p.x, 200u);
             EXPECT_EQ(p.y, 63u);
         }},
    };
    for (const auto& c : cases) {
        Image b = ValidImage();
        c.damage(b);
        WriteFile(File("player"), b);
        view->player = PlayerRecord{};
        ASSERT_TRUE(view->LoadPlayerFile()) << c.what;
        SCOPED_TRACE(c.what);
        c.check(view->player);
    }
}

// A failed save leaves both the old file and fileImage as they were.
TEST_F(PlayerFileTest, AFailedSaveKeepsTheOldFileAndTheImage) {
    const Image original = ValidImage();
    WriteFile(File("player"), original);
    ASSERT_TRUE(view->LoadPlayerFile());
    view->player.name = "CHANGED";
    // A directory where the temporary file must go stops the write; this works
    // whoever runs the test.
    fs::create_directory(TemporaryFileFor(File("player")));
    fs::create_directory(TemporaryFileFor(File("player")) / "inside");
    EXPECT_FALSE(view->SavePlayerFile());
    EXPECT_EQ(ReadFile(File("player")), original);
    EXPECT_EQ(Image(view->player.fileImage.begin(), view->player.fileImage.end()), original);
    // The blocking directory is still in place after the failure.
    EXPECT_TRUE(fs::is_directory(TemporaryFileFor(File("player")) / "inside"))
        << "what stood in the way is not removed";
    // Once the way is clear the same record saves.
    fs::remove_all(TemporaryFileFor(File("player")));
    EXPECT_TRUE(view->SavePlayerFile());
    view->player = PlayerRecord{};
    ASSERT_TRUE(view->LoadPlayerFile());
    EXPECT_EQ(view->player.name, "CHANGED");
}

// A save that cannot be made leaves the play folder as it was: the old file
// kept, no temporary file behind. A directory where the temporary file goes
// stops the save before anything is written; one where the file itself goes
// stops it after the temporary file was written, which must then go again.
TEST_F(PlayerFileTest, ABlockedSaveFailsAndLeavesTheFolderAsItWas) {
    // Snapshots the folder as a map from relative path to contents. Directories get a trailing
    // slash and no contents, so any file added, removed or changed breaks the comparison.
    const auto folder = [this] {
        std::map<std::string, Image> entries;  // directories end in "/"
        for (const auto& e : fs::recursive_directory_iterator(dir.Path())) {
            const std::string name = fs::relative(e.path(), dir.Path()).string();
            if (e.is_directory())
                entries[name + "/"] = {};
            else
                entries[name] = ReadFile(e.path());
        }
        return entries;
    };
    for (const bool fileBlocked : {false, true}) {
        SCOPED_TRACE(fileBlocked ? "the file's place" : "the temporary file's place");
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
        if (fileBlocked) {
            // A directory at the file's own place lets the temporary file be written but stops it
            // replacing the file. That temporary file must then be removed again.
            fs::create_directories(File("player") / "inside");
        } else {
            WriteFile(File("player"), ValidImage());
            // A directory at the temporary file's place stops the save before anything is written.
            fs::create_directories(TemporaryFileFor(File("player")) / "inside");
        }
        const auto before = folder();
        view->player.name = "CHANGED";
        EXPECT_FALSE(view->SavePlayerFile());
        EXPECT_EQ(folder(), before);
    }
}

// A leftover at the temporary file's place, whether a plain file or a link, is replaced rather
// than reused.
TEST_F(PlayerFileTest, SaveReplacesWhatACrashLeftInTheTemporaryFilesPlace) {
    WriteTextFile(File("elsewhere"), "untouched");
    const std::function<void()> leftovers[] = {
        [this] { WriteTextFile(TemporaryFileFor(File("player")), "half a character"); },
        // A link there is replaced, never written through.
        [this] { fs::create_symlink("elsewhere", TemporaryFileFor(File("player"))); },
    };
    for (const auto& leave : leftovers) {
        fs::remove(File("player"));
        leave();
        view->player.name = "ODA";
        ASSERT_TRUE(view->SavePlayerFile());
        // symlink_status looks at the link itself, so this also catches a link left behind whose
        // target still exists.
        EXPECT_FALSE(fs::exists(fs::symlink_status(TemporaryFileFor(File("player")))));
        EXPECT_EQ(ReadFile(File("player")).size(), 256u);
        const Image elsewhere = ReadFile(File("elsewhere"));
        // The link's target still holds its text, so the save did not write through the link.
        EXPECT_EQ(std::string(elsewhere.begin(), elsewhere.end()), "untouched");
    }
}
