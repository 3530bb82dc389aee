// The world compiler: a world round-trips through the game's own loaders, and
// broken sources are refused with their file and line. The tests build their
// worlds from their own small art and legend (tests/worldc-fixture) and maps
// written here, so that no change to the default world touches them.

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/square.h"
#include "core/tiles.h"
#include "data/file_names.h"
#include "data/location.h"
#include "render/screen_layout.h"
#include "test_support.h"
#include "worldc/contact_sheets.h"
#include "worldc/world.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ReadLines(const fs::path& p) {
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
    auto lines = ReadLines(p);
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

bool StartsEntry(const std::string& line, const std::string& header) {
    return line == header || line.rfind(header + " ", 0) == 0;
}

// The number of the first line that is `header` or starts with it and a
// space, counting from 1; 0 when there is none.
int LineOf(const fs::path& p, const std::string& header) {
    const auto lines = ReadLines(p);
    for (size_t i = 0; i < lines.size(); ++i)
        if (StartsEntry(lines[i], header)) return static_cast<int>(i + 1);
    return 0;
}

// Replaces `header` at the start of its line by `with`; returns the line number.
int Rewrite(const fs::path& p, const std::string& header, const std::string& with) {
    auto lines = ReadLines(p);
    const int at = LineOf(p, header);
    if (at > 0) lines[at - 1] = with + lines[at - 1].substr(header.size());
    WriteLines(p, lines);
    return at;
}

// Appends a copy of the entry that starts with `header` (its header line and
// `rows` rows); returns the line number of the copy's header.
int AppendCopy(const fs::path& p, const std::string& header, int rows) {
    auto lines = ReadLines(p);
    const int at = LineOf(p, header);
    const int copy = static_cast<int>(lines.size()) + 1;
    for (int i = 0; i <= rows; ++i) lines.push_back(lines[at - 1 + i]);
    WriteLines(p, lines);
    return copy;
}

void Prepend(const fs::path& p, const std::vector<std::string>& text) {
    auto lines = ReadLines(p);
    lines.insert(lines.begin(), text.begin(), text.end());
    WriteLines(p, lines);
}

int LineCount(const fs::path& p) {
    return static_cast<int>(ReadLines(p).size());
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

// A grid of 64 rows of 64 `fill` characters.
std::vector<std::string> Grid(char fill) {
    return std::vector<std::string>(64, std::string(64, fill));
}

void WriteMap(const fs::path& p, const std::vector<std::string>& grid,
              const std::vector<std::string>& creatures, const std::vector<std::string>& talk) {
    std::ofstream out(p);
    out << "# a test location\nmap\n";
    for (const auto& row : grid) out << row << '\n';
    out << "\ncreatures\n";
    for (const auto& c : creatures) out << c << '\n';
    if (talk.empty()) return;
    out << "\ntalk\n";
    for (const auto& t : talk) out << '"' << t << "\"\n";
}

// Adds a creature line before the talk section of a map source; returns its
// line number.
int AddCreatureLine(const fs::path& p, const std::string& creature) {
    auto lines = ReadLines(p);
    size_t at = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "talk") at = i;
    lines.insert(lines.begin() + static_cast<long>(at), creature);
    WriteLines(p, lines);
    return static_cast<int>(at + 1);
}

// Writes a copy of the fixture town as another location, with `extra`
// creatures and talk strings 0..3.
void CopyTown(const fs::path& maps, const std::string& code,
              const std::vector<std::string>& extra) {
    fs::copy_file(maps / "x22.txt", maps / (code + ".txt"));
    for (const auto& c : extra) AddCreatureLine(maps / (code + ".txt"), c);
    Append(maps / (code + ".txt"), "\"THE THIRD\"\n\"THE FOURTH\"\n");
}

// The surfaces a landing comes down on, all grassland.
void WriteLandingSurfaces(const fs::path& maps) {
    for (const char* code : {"x40", "g10", "g20", "g30", "g40", "x50", "x60", "x70", "x80", "x90"})
        WriteMap(maps / (std::string(code) + ".txt"), Grid('.'), {}, {});
}

// The quarters' shops of the fixture town: a merchant (a creature) behind a
// counter, served from the square south of it.
constexpr Square FixtureShops[] = {{10, 10}, {50, 10}, {10, 40}, {50, 40}};

// The fixture surface of era 2: grassland, a pond at (28..40, 18..22), a
// bay at (0..3, 26..34) and a town at (24, 20). The fixture town: paved
// floor with a shop in each quarter.
void WriteFixtureMaps(const fs::path& maps) {
    fs::remove_all(maps);
    fs::create_directories(maps);
    auto surface = Grid('.');
    for (int y = 18; y <= 22; ++y)
        for (int x = 28; x <= 40; ++x) surface[y][x] = '~';
    for (int y = 26; y <= 34; ++y)
        for (int x = 0; x <= 3; ++x) surface[y][x] = '~';
    surface[20][24] = 'T';
    WriteMap(maps / "x20.txt", surface, {"12 12 35 13 still"}, {});
    auto town = Grid('_');
    std::vector<std::string> people;
    for (const Square& m : FixtureShops) {
        town[m.y + 1][m.x] = '=';
        people.push_back(std::to_string(m.x) + " " + std::to_string(m.y) + " 50 26 still");
    }
    people.push_back("34 20 40 61 talk:0");
    WriteMap(maps / "x22.txt", town, people, {"WELCOME!|TO TOWN.", "A SECOND STRING"});
}

// The fixture's font, tiles, figures, legend and pictures: the least the
// compiler accepts.
const fs::path FixtureArt = fs::path(TELLUR2_SOURCE_DIR) / "tests" / "worldc-fixture";

// A fresh fixture world in `src`: the fixture's art with the fixture maps.
void WriteFixtureWorld(const fs::path& src) {
    fs::remove_all(src);
    fs::copy(FixtureArt, src, fs::copy_options::recursive);
    WriteFixtureMaps(src / "maps");
}

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override { WriteFixtureWorld(src); }
    std::vector<worldc::Diagnostic> Problems(worldc::World* read = nullptr) {
        std::vector<worldc::Diagnostic> problems;
        worldc::World world = worldc::ReadWorld(src.string(), problems);
        for (const auto& d : worldc::CheckWorld(world)) problems.push_back(d);
        if (read) *read = std::move(world);
        return problems;
    }
    ScratchDir dir;
    fs::path src = dir.Path() / "world";
};

}  // namespace

TEST_F(WorldFixture, ACleanWorldRoundTripsThroughTheGameLoaders) {
    std::vector<worldc::Diagnostic> errors;
    const worldc::World world = worldc::ReadWorld(src.string(), errors);
    for (const auto& d : errors) ADD_FAILURE() << worldc::Describe(d);
    for (const auto& d : worldc::CheckWorld(world)) ADD_FAILURE() << worldc::Describe(d);

    std::string error;
    const fs::path out = dir.Path() / "out";
    ASSERT_TRUE(worldc::WriteWorld(world, out.string(), error)) << error;
    ScriptHost host;
    host.SkipFirstRunMessage();
    CTellur2View view(host, out);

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
    EXPECT_EQ(view.mapGrid[SurfaceCell(c.x, c.y)], TileByte(c.tile));
    EXPECT_EQ(CreatureAt(view.creatureTable, 0, CreatureColumn::Ground),
              town->map[SurfaceCell(c.x, c.y)]);

    // Pictures are full screens.
    for (const char* name : PictureFile::All) EXPECT_EQ(fs::file_size(out / name), 16384u) << name;
}

TEST_F(WorldFixture, BrokenSourcesAreRefusedWithFileAndLine) {
    struct Case {
        const char* what;
        std::function<int(const fs::path&)> breakIt;  // returns the line to expect, or 0
        std::string file;
        std::string message;  // empty: the world is clean and `holds` checks what was read
        bool alone = false;   // the expected problem is the only one
        std::function<void(const worldc::World&)> holds = nullptr;
    };
    // Where the fixture defines what some cases define again.
    auto firstAt = [&](const char* source, const std::string& header) {
        return "(first at line " + std::to_string(LineOf(src / source, header)) + ")";
    };
    const std::vector<Case> cases = {
        {"missing glyph",
         [](const fs::path& s) {
             Rewrite(s / "font.txt", "glyph 81", "glyph 127");
             return 0;
         },
         "font.txt", "no glyph for 'Q'", true},
        {"tile row too narrow",
         [](const fs::path& s) {
             auto lines = ReadLines(s / "tiles.txt");
             const int row3 = LineOf(s / "tiles.txt", "tile 5") + 3;
             lines[static_cast<size_t>(row3 - 1)].pop_back();
             WriteLines(s / "tiles.txt", lines);
             return row3;
         },
         "tiles.txt", "row is 15 pixels wide, not 16"},
        {"entrance without a place",
         [](const fs::path& s) { return SetMapCell(s / "maps/x20.txt", 30, 25, 'V'); },
         "maps/x20.txt", "leads to x21, which has no files"},
        {"start not walkable",
         [](const fs::path& s) { return SetMapCell(s / "maps/x20.txt", 20, 20, '^'); },
         "maps/x20.txt", "the start (20, 20) is not walkable"},
        {"era gate square not open land",
         [](const fs::path& s) { return SetMapCell(s / "maps/x20.txt", 48, 24, '"'); },
         "maps/x20.txt", "era gate square (48, 24)"},
        {"creature on water",
         [](const fs::path& s) {
             Append(s / "maps/x20.txt", "1 30 20 12 still\n");
             return static_cast<int>(ReadLines(s / "maps/x20.txt").size());
         },
         "maps/x20.txt", "cannot stand on"},
        {"Vezur, who never moves, on grassland",
         [](const fs::path& s) {
             Append(s / "maps/x20.txt", "40 44 250 16 still\n");
             return 0;
         },
         "", ""},
        {"Vezur in the pond",
         [](const fs::path& s) {
             Append(s / "maps/x20.txt", "30 20 250 16 still\n");
             return LineCount(s / "maps/x20.txt");
         },
         "maps/x20.txt", "cannot stand on", true},
        {"talk over 256 bytes",
         [](const fs::path& s) {
             Append(s / "maps/x22.txt", "\"" + std::string(250, 'A') + "\"\n");
             return 1;
         },
         "maps/x22.txt", "more than 256 bytes"},
        {"ladder without its twin",
         [](const fs::path& s) {
             std::string d = DungeonSource();
             d[d.find("level 0\n") + 8 + 17 * 7 + 9] = '>';  // level 0, row 7, column 9
             std::ofstream(s / "maps/x25.txt") << d;
             return 0;
         },
         "maps/x25.txt", "meets no ladder up on level 1"},
        {"ladder past the deepest level",
         [](const fs::path& s) {
             std::string d = DungeonSource();
             d[d.find("level 15\n") + 9 + 17 * 6 + 3] = '>';
             std::ofstream(s / "maps/x25.txt") << d;
             return 0;
         },
         "maps/x25.txt", "leads past level 15"},
        {"arrival square walled in",
         [](const fs::path& s) {
             const fs::path town = s / "maps/x22.txt";
             SetMapCell(town, 31, 61, '#');
             SetMapCell(town, 31, 63, '#');
             SetMapCell(town, 32, 62, '#');
             return SetMapCell(town, 30, 62, '#');
         },
         "maps/x22.txt", "the arrival square (31, 62) reaches no edge"},
        {"merchant served from another quarter",
         [](const fs::path& s) {
             SetMapCell(s / "maps/x22.txt", 31, 5, '=');
             return AddCreatureLine(s / "maps/x22.txt", "32 5 50 26 still");
         },
         "maps/x22.txt",
         "the merchant at (32, 5) stands in the armour shop's quarter but is served from (30, 5), "
         "where the counter opens the weapon shop",
         true},
        {"shop counter without a merchant",
         [](const fs::path& s) { return SetMapCell(s / "maps/x22.txt", 20, 30, '='); },
         "maps/x22.txt", "the shop counter at (20, 30) has no merchant behind it", true},
        {"merchant drawn in the map only",
         [](const fs::path& s) {
             SetMapCell(s / "maps/x22.txt", 20, 30, '=');
             return SetMapCell(s / "maps/x22.txt", 20, 29, 'P');
         },
         "maps/x22.txt",
         "the merchant at (20, 29) behind a counter is drawn in the map but is no creature", true},
        {"talk number past the strings",
         [](const fs::path& s) {
             return AddCreatureLine(s / "maps/x22.txt", "40 50 30 61 talk:2");
         },
         "maps/x22.txt", "talk:2 names no talk string", true},
        {"offer people missing from the era-3 town",
         [](const fs::path& s) {
             CopyTown(s / "maps", "x32", {});
             return 1;
         },
         "maps/x32.txt", "no person of behaviour 130 (talk:2), who gives the ring for an offer"},
        {"offer people of the era-3 town in place",
         [](const fs::path& s) {
             CopyTown(s / "maps", "x32",
                      {"20 50 30 61 talk:1", "22 50 30 61 talk:2", "24 50 30 61 talk:3",
                       "26 50 30 61 talk:0"});
             return 0;
         },
         "", ""},
        {"an offer person walled in",
         [](const fs::path& s) {
             CopyTown(s / "maps", "x32",
                      {"20 50 30 61 talk:1", "22 50 30 61 talk:2", "24 50 30 61 talk:3",
                       "26 50 30 61 talk:0"});
             for (const Square& w :
                  {Square{21, 50}, Square{23, 50}, Square{22, 49}, Square{22, 51}})
                 SetMapCell(s / "maps/x32.txt", w.x, w.y, '#');
             return 1;
         },
         "maps/x32.txt",
         "person of behaviour 130 (talk:2), who gives the ring for an offer stands where no player "
         "can come next to them",
         true},
        {"the ring's speaker missing from planet X's castle",
         [](const fs::path& s) {
             CopyTown(s / "maps", "x93", {});
             return 1;
         },
         "maps/x93.txt", "no person of behaviour 129 (talk:1), whose talk earns the ring", true},
        {"a rocket with no planet to land on",
         [](const fs::path& s) { return SetMapCell(s / "maps/x20.txt", 22, 23, 'r'); },
         "maps/x20.txt",
         "a rocket stands at (22, 23), but g30, where a landing on planet 3 comes down, has no "
         "files"},
        {"a rocket and grassy planets",
         [](const fs::path& s) {
             SetMapCell(s / "maps/x20.txt", 22, 23, 'r');
             WriteLandingSurfaces(s / "maps");
             return 0;
         },
         "", ""},
        {"a planet whose open land lies out of easy flight",
         [](const fs::path& s) {
             SetMapCell(s / "maps/x20.txt", 22, 23, 'r');
             WriteLandingSurfaces(s / "maps");
             auto rock = Grid('^');
             rock[0][0] = '.';
             WriteMap(s / "maps/x70.txt", rock, {}, {});
             return 1;
         },
         "maps/x70.txt", "finds no open land within 16 squares of flight", true},
        {"numbers with leading zeros are decimal",
         [](const fs::path& s) {
             Rewrite(s / "tiles.txt", "tile 17", "tile 017");
             Append(s / "maps/x20.txt", "017 013 017 12 still\n");
             return 0;
         },
         "", "", false,
         [tileLine = LineOf(src / "tiles.txt", "tile 17")](const worldc::World& w) {
             ASSERT_TRUE(w.tiles[17].has_value());
             EXPECT_EQ(w.tiles[17]->pos.line, tileLine);
             const worldc::Location* surface = w.Find("x20");
             ASSERT_NE(surface, nullptr);
             const size_t slot = surface->creatures.size() - 1;
             const auto creatures = surface->CreatureBytes();
             EXPECT_EQ(creatures[slot], 17);       // x
             EXPECT_EQ(creatures[32 + slot], 13);  // y
             EXPECT_EQ(creatures[64 + slot], 17);  // hit points
             EXPECT_EQ(surface->MapBytes()[13 * 64 + 17], 12 * 4);
         }},
        {"hex-looking number",
         [](const fs::path& s) {
             Append(s / "maps/x20.txt", "0x11 13 17 12 still\n");
             return LineCount(s / "maps/x20.txt");
         },
         "maps/x20.txt", "expected \"X Y HP TILE", true},
        {"figure position not a whole decimal number",
         [](const fs::path& s) {
             return Rewrite(s / "figures.txt", "creature 3 at 23 13", "creature 3 at 23 13.0");
         },
         "figures.txt", "expected \"creature 1..7 at COL ROW name\""},
        {"duplicate glyph",
         [](const fs::path& s) { return AppendCopy(s / "font.txt", "glyph 65", 8); }, "font.txt",
         "glyph 65 is defined again " + firstAt("font.txt", "glyph 65"), true},
        {"duplicate tile",
         [](const fs::path& s) { return AppendCopy(s / "tiles.txt", "tile 17", 16); }, "tiles.txt",
         "tile 17 is defined again " + firstAt("tiles.txt", "tile 17"), true},
        {"tile numbered as another leaves a gap",
         [](const fs::path& s) {
             Rewrite(s / "tiles.txt", "tile 18", "tile 17");
             return 0;
         },
         "tiles.txt",
         "tile 18 is missing: none was read between tile 17 (line " +
             std::to_string(LineOf(src / "tiles.txt", "tile 17")) + ") and tile 19 (line " +
             std::to_string(LineOf(src / "tiles.txt", "tile 19")) + ")"},
        {"duplicate figure",
         [](const fs::path& s) { return AppendCopy(s / "figures.txt", "creature 3", 1); },
         "figures.txt", "creature 3 is defined again " + firstAt("figures.txt", "creature 3"),
         true},
        {"duplicate legend character",
         [](const fs::path& s) {
             Append(s / "legend.txt", "surface ~ 2 grass\n");
             return LineCount(s / "legend.txt");
         },
         "legend.txt",
         "surface character '~' is defined again " + firstAt("legend.txt", "surface ~"), true},
        {"duplicate character in a map's own legend",
         [](const fs::path& s) {
             Prepend(s / "maps/x20.txt", {"legend", "~ 0 water", "~ 2 grass"});
             return 3;
         },
         "maps/x20.txt", "legend character '~' is defined again (first at line 2)", true},
        {"map legend byte out of range",
         [](const fs::path& s) {
             Prepend(s / "maps/x20.txt", {"legend", "~ 64 water"});
             return 2;
         },
         "maps/x20.txt", "tile out of 0..63", true},
        {"second map in one file",
         [](const fs::path& s) {
             const int at = LineCount(s / "maps/x20.txt") + 1;
             std::string grid = "map\n";
             for (int y = 0; y < 64; ++y) grid += std::string(64, '~') + "\n";
             Append(s / "maps/x20.txt", grid);
             return at;
         },
         "maps/x20.txt", "the map is defined again " + firstAt("maps/x20.txt", "map"), true},
        {"dungeon level defined twice",
         [](const fs::path& s) {
             std::string d = DungeonSource();
             d.replace(d.find("level 15\n"), 8, "level 3");
             std::ofstream(s / "maps/x25.txt") << d;
             return 2 + 17 * 15;  // the header of the last level
         },
         "maps/x25.txt",
         "level 3 is defined again (first at line " + std::to_string(2 + 17 * 3) + ")"},
        {"dungeon level missing",
         [](const fs::path& s) {
             const std::string d = DungeonSource();
             std::ofstream(s / "maps/x25.txt") << d.substr(0, d.find("level 15\n"));
             return 1;
         },
         "maps/x25.txt", "has 16 levels, this one 15 (missing: 15)", true},
        {"line of white space other than spaces and tabs",
         [](const fs::path& s) {
             Append(s / "maps/x20.txt", "\f\n");
             return LineCount(s / "maps/x20.txt");
         },
         "maps/x20.txt", "only spaces and tabs may stand in a blank line", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFixtureWorld(src);
        const int line = c.breakIt(src);
        worldc::World world;
        const auto problems = Problems(&world);
        std::string all;
        for (const auto& d : problems) all += worldc::Describe(d) + "\n";
        if (c.message.empty()) {
            EXPECT_TRUE(problems.empty()) << c.what << ": expected no problems, found:\n" << all;
            if (c.holds) c.holds(world);
            continue;
        }
        if (c.alone) {
            EXPECT_EQ(problems.size(), 1u) << c.what << ": expected one problem, found:\n" << all;
        }
        bool found = false;
        for (const auto& d : problems)
            if (d.pos.file == c.file && d.message.find(c.message) != std::string::npos &&
                (line <= 0 || line == 1 || d.pos.line == line))
                found = true;
        EXPECT_TRUE(found) << c.what << ": expected " << c.file << ":" << line << " " << c.message
                           << "\nfound:\n"
                           << all;
    }
}

TEST_F(WorldFixture, ACleanDungeonPassesTheLadderChecks) {
    std::ofstream(src / "maps/x25.txt") << DungeonSource();
    for (const auto& d : Problems()) ADD_FAILURE() << worldc::Describe(d);
}

// The sheets draw every map cell by cell from the written data files: a
// creature shows on its square, the ground elsewhere, and each location's
// pictures are named by its files and what it is.
TEST_F(WorldFixture, SheetsDrawEveryMapWithItsCreaturesOnTheirSquares) {
    std::ofstream(src / "maps/x25.txt") << DungeonSource();
    std::vector<worldc::Diagnostic> errors;
    const worldc::World world = worldc::ReadWorld(src.string(), errors);
    ASSERT_TRUE(errors.empty());
    std::string error;
    const fs::path out = dir.Path() / "out", sheets = dir.Path() / "sheets";
    ASSERT_TRUE(worldc::WriteWorld(world, out.string(), error)) << error;
    ASSERT_TRUE(worldc::WriteContactSheets(world, out.string(), sheets.string(), error)) << error;

    for (const char* name :
         {"anim-water-forcefield.png", "corridor-figure-1.png", "corridor-figure-7.png",
          "corridor-distant-2.png", "corridor-distant-4.png", "screen-x20-era2-surface.png",
          "screen-x22-era2-town.png", "screen-x25-era2-dungeon.png", "map-x25-era2-dungeon.png"})
        EXPECT_TRUE(fs::exists(sheets / name)) << name;

    const QImage town(QString::fromStdString((sheets / "map-x22-era2-town.png").string()));
    ASSERT_EQ(town.width(), MapSide * TileSize);
    ASSERT_EQ(town.height(), MapSide * TileSize);
    // Two squares of the same ground, one with a merchant on it: the merchant's
    // square differs from the bare one exactly where the two tiles differ.
    const worldc::Location* loc = world.Find("x22");
    ASSERT_NE(loc, nullptr);
    const Square merchant = FixtureShops[0];
    const Square bare{merchant.x + 2, merchant.y};
    ASSERT_EQ(loc->map[SurfaceCell(merchant.x, merchant.y)], loc->map[SurfaceCell(bare.x, bare.y)]);
    const auto& tileOf = [&](int t) { return world.tiles[t]->bytes; };
    int differing = 0;
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x) {
            const auto at = static_cast<size_t>(y * 4 + x / 4);
            const int shift = PixelShift(x);
            const bool tilesDiffer =
                ((tileOf(Tile::Merchant)[at] >> shift) & 3) !=
                ((tileOf(TileOfByte(loc->map[SurfaceCell(bare.x, bare.y)]))[at] >> shift) & 3);
            const bool drawnDiffer =
                town.pixel(merchant.x * TileSize + x, merchant.y * TileSize + y) !=
                town.pixel(bare.x * TileSize + x, bare.y * TileSize + y);
            EXPECT_EQ(drawnDiffer, tilesDiffer) << x << ", " << y;
            differing += drawnDiffer;
        }
    EXPECT_GT(differing, 0);
}
