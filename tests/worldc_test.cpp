// The world compiler: the default world round-trips through the game's own
// loaders, and broken sources are refused with their file and line.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/location.h"
#include "test_support.h"
#include "worldc/world.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

void WriteLines(const fs::path& p, const std::vector<std::string>& lines) {
    std::ofstream out(p);
    for (const auto& l : lines) out << l << '\n';
}

// Sets the character of cell (x, y) in a map source; returns its line number.
int SetMapCell(const fs::path& p, int x, int y, char c) {
    auto lines = Lines(p);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "map") {
            lines[i + 1 + y][x] = c;
            WriteLines(p, lines);
            return static_cast<int>(i + 2 + y);
        }
    return 0;
}

void Append(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::app);
    out << text;
}

// A tower-free dungeon: walls with a floor ring on each level; (5, 5) floor
// and a ladder out at (5, 6) on level 0.
std::string DungeonSource() {
    std::string s = "# a test dungeon\n";
    for (int l = 0; l < 16; ++l) {
        s += "level " + std::to_string(l) + "\n";
        for (int y = 0; y < 16; ++y) {
            std::string row(16, '#');
            for (int x = 1; x < 15; ++x)
                if (y == 5 || y == 6 || y == 7) row[x] = '.';
            if (l == 0 && y == 6) row[5] = '<';
            s += row + "\n";
        }
    }
    return s;
}

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(TELLUR2_WORLD_SOURCES, src, fs::copy_options::recursive); }
    std::vector<worldc::Diagnostic> Problems() {
        std::vector<worldc::Diagnostic> problems;
        const worldc::World world = worldc::ReadWorld(src.string(), problems);
        for (const auto& d : worldc::CheckWorld(world)) problems.push_back(d);
        return problems;
    }
    ScratchDir dir;
    fs::path src = dir.Path() / "world";
};

}  // namespace

TEST_F(WorldFixture, DefaultWorldIsCleanAndRoundTripsThroughTheGameLoaders) {
    std::vector<worldc::Diagnostic> errors;
    const worldc::World world = worldc::ReadWorld(src.string(), errors);
    for (const auto& d : errors) ADD_FAILURE() << worldc::Describe(d);
    for (const auto& d : worldc::CheckWorld(world)) ADD_FAILURE() << worldc::Describe(d);

    std::string error;
    ASSERT_TRUE(worldc::WriteWorld(world, "out", error)) << error;
    fs::current_path("out");
    ScriptHost host;
    host.settings["Settings/FirstTime"] = "0";
    CTellur2View view(host);

    for (const auto& [code, glyph] : world.glyphs)
        for (int r = 0; r < 8; ++r) EXPECT_EQ(view.fontGlyphs[code * 8 + r], glyph.rows[r]) << code;
    for (int t = 0; t < 64; ++t)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(view.tileSet[t * 64 + i], world.tiles[t]->bytes[i]) << t;
    EXPECT_EQ(view.figureTable, world.figures);

    const worldc::Location* town = world.Find("x22");
    ASSERT_NE(town, nullptr);
    view.LoadLocation("22");
    EXPECT_EQ(view.mapGrid, town->MapBytes());
    EXPECT_EQ(view.creatureTable, town->CreatureBytes());
    std::string first = town->talk.at(0);
    for (char& c : first)
        if (c == '|') c = 13;
    EXPECT_EQ(TalkString(view.talkTable, 0), first);
    // A creature stands in the map on its tile, over the ground it covers.
    const auto& c = town->creatures.at(0);
    EXPECT_EQ(view.mapGrid[c.y * 64 + c.x], c.tile * 4);
    EXPECT_EQ(view.creatureTable[128], town->map[c.y * 64 + c.x]);

    // Pictures are full screens.
    for (const char* name : {"picdra", "picout", "pictwn", "picdng", "picspa", "picmin"})
        EXPECT_EQ(fs::file_size(name), 16384u) << name;
}

TEST_F(WorldFixture, BrokenSourcesAreRefusedWithFileAndLine) {
    struct Case {
        const char* what;
        std::function<int(const fs::path&)> breakIt;  // returns the line to expect, or 0
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing glyph",
         [](const fs::path& s) {
             auto lines = Lines(s / "font.txt");
             for (size_t i = 0; i < lines.size(); ++i)
                 if (lines[i].rfind("glyph 81 ", 0) == 0) lines[i] = "glyph 127 gone";
             WriteLines(s / "font.txt", lines);
             return 0;
         },
         "font.txt", "no glyph for 'Q'"},
        {"tile row too narrow",
         [](const fs::path& s) {
             auto lines = Lines(s / "tiles.txt");
             for (size_t i = 0; i < lines.size(); ++i)
                 if (lines[i].rfind("tile 5 ", 0) == 0) {
                     lines[i + 3].pop_back();
                     WriteLines(s / "tiles.txt", lines);
                     return static_cast<int>(i + 4);
                 }
             return -1;
         },
         "tiles.txt", "pixels wide"},
        {"entrance without a place",
         [](const fs::path& s) { return SetMapCell(s / "maps/x20.txt", 30, 25, 'V'); }, "x20.txt",
         "leads to x21, which has no files"},
        {"start not walkable",
         [](const fs::path& s) { return SetMapCell(s / "maps/x20.txt", 20, 20, '^'); }, "x20.txt",
         "the start (20, 20) is not walkable"},
        {"era gate square not open land",
         [](const fs::path& s) { return SetMapCell(s / "maps/x20.txt", 48, 24, '"'); }, "x20.txt",
         "era gate square (48, 24)"},
        {"creature on water",
         [](const fs::path& s) {
             Append(s / "maps/x20.txt", "1 30 20 12 still\n");
             return static_cast<int>(Lines(s / "maps/x20.txt").size());
         },
         "x20.txt", "cannot stand on"},
        {"talk over 256 bytes",
         [](const fs::path& s) {
             Append(s / "maps/x22.txt", "\"" + std::string(250, 'A') + "\"\n");
             return 1;
         },
         "x22.txt", "more than 256 bytes"},
        {"ladder without its twin",
         [](const fs::path& s) {
             std::string d = DungeonSource();
             d[d.find("level 0\n") + 8 + 17 * 7 + 9] = '>';  // level 0, row 7, column 9
             std::ofstream(s / "maps/x25.txt") << d;
             return 0;
         },
         "x25.txt", "meets no ladder up on level 1"},
        {"ladder past the deepest level",
         [](const fs::path& s) {
             std::string d = DungeonSource();
             d[d.find("level 15\n") + 9 + 17 * 6 + 3] = '>';
             std::ofstream(s / "maps/x25.txt") << d;
             return 0;
         },
         "x25.txt", "leads past level 15"},
    };
    for (const Case& c : cases) {
        fs::remove_all(src);
        fs::copy(TELLUR2_WORLD_SOURCES, src, fs::copy_options::recursive);
        const int line = c.breakIt(src);
        const auto problems = Problems();
        bool found = false;
        for (const auto& d : problems)
            if (d.pos.file == c.file && d.message.find(c.message) != std::string::npos &&
                (line <= 0 || line == 1 || d.pos.line == line))
                found = true;
        std::string all;
        for (const auto& d : problems) all += worldc::Describe(d) + "\n";
        EXPECT_TRUE(found) << c.what << ": expected " << c.file << ":" << line << " " << c.message
                           << "\nfound:\n"
                           << all;
    }
}

TEST_F(WorldFixture, ACleanDungeonPassesTheLadderChecks) {
    std::ofstream(src / "maps/x25.txt") << DungeonSource();
    for (const auto& d : Problems()) ADD_FAILURE() << worldc::Describe(d);
}
