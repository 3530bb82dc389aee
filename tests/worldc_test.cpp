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
#include "worldc/world_balance.h"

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

// The sixteen levels of a test dungeon, row by row; [level][y][x].
using DungeonLevels = std::array<std::vector<std::string>, 16>;

// Walls with a floor band on rows 5..7 of each level; (5, 5) floor and a
// ladder out at (5, 6) on level 0.
DungeonLevels BandLevels() {
    DungeonLevels levels;
    for (auto& rows : levels) {
        rows.assign(16, std::string(16, '#'));
        for (int y = 5; y <= 7; ++y)
            for (int x = 1; x < 15; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
    }
    levels[0][6][5] = '<';
    return levels;
}

// The source of a dungeon's levels: level l's header on line 2 + 17 l, its
// row y on line 3 + 17 l + y.
std::string LevelsSource(const DungeonLevels& levels) {
    std::string s = "# a test dungeon\n";
    for (int l = 0; l < 16; ++l) {
        s += "level " + std::to_string(l) + "\n";
        for (const auto& row : levels[static_cast<size_t>(l)]) s += row + "\n";
    }
    return s;
}

// A tower-free dungeon: the floor band on each level and a ladder out.
std::string DungeonSource() {
    return LevelsSource(BandLevels());
}

// The band levels with a staircase: the ladder to level l + 1 stands at
// `even` on even levels and at `odd` on odd ones, each met by its twin one
// level further, so each level from 1 to 14 is crossed from one to the other.
// Level 15 has no chest; the cases place them. A tower is the same with the
// ladders exchanged: its levels count upwards and level 0's ladder down
// leads out.
DungeonLevels Staircase(Square even, Square odd, bool tower = false) {
    DungeonLevels levels = BandLevels();
    const char further = tower ? '<' : '>', nearer = tower ? '>' : '<';
    auto set = [&](int l, Square at, char c) {
        levels[static_cast<size_t>(l)][static_cast<size_t>(at.y)][static_cast<size_t>(at.x)] = c;
    };
    set(0, {5, 6}, nearer);
    for (int l = 0; l < 16; ++l) {
        if (l < 15) set(l, l % 2 == 0 ? even : odd, further);
        if (l > 0) set(l, (l - 1) % 2 == 0 ? even : odd, nearer);
    }
    return levels;
}

// The short staircase: ladders at (6, 5) on even levels and (5, 5) on odd
// ones, so level 15 is entered at (6, 5).
DungeonLevels ShortStaircase(bool tower = false) {
    return Staircase({6, 5}, {5, 5}, tower);
}

void WriteLevels(const fs::path& p, const DungeonLevels& levels) {
    std::ofstream(p) << LevelsSource(levels);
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

// The fixture town's plan and people.
std::vector<std::string> FixtureTownGrid() {
    auto town = Grid('_');
    for (const Square& m : FixtureShops) town[m.y + 1][m.x] = '=';
    return town;
}
std::vector<std::string> FixtureTownPeople() {
    std::vector<std::string> people;
    for (const Square& m : FixtureShops)
        people.push_back(std::to_string(m.x) + " " + std::to_string(m.y) + " 50 26 still");
    people.push_back("34 20 40 61 talk:0");
    return people;
}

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
    WriteMap(maps / "x20.txt", surface, {"12 44 35 13 still"}, {});
    WriteMap(maps / "x22.txt", FixtureTownGrid(), FixtureTownPeople(),
             {"WELCOME!|TO TOWN.", "A SECOND STRING"});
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
    std::vector<worldc::Diagnostic> Problems(worldc::World* read = nullptr,
                                             worldc::CheckOptions options = {}) {
        std::vector<worldc::Diagnostic> problems;
        worldc::World world = worldc::ReadWorld(src.string(), problems);
        for (const auto& d : worldc::CheckWorld(world, options)) problems.push_back(d);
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

// The figures of --balance, on small dungeons whose figures are counted by
// hand.
TEST_F(WorldFixture, TheSafestWayToATriLithiumChestAndBackCountsEachStepByItsLevel) {
    // The short staircase takes one step on each of levels 1..14 going down
    // and one coming up: 1 + 2 + ... + 14 = 105 draws of 256 each way; steps
    // on level 0, turns and ladders spring no trap. Level 15 is entered at
    // (6, 5), and each step there is 15 draws:
    // - a chest at (5, 5): one step each way, 105 + 15 = 120 each way, 240;
    // - a chest at (4, 5) past a door at (5, 5): two steps, 135 each way, 270;
    // - the same past a wall: round by row 6, (6, 6) (5, 6) (4, 6) (4, 5),
    //   four steps, 165 each way, 330.
    // A second chest at (12, 5) lies six steps off (195 each way), never the
    // safest. A tower built the same way counts its levels upwards and gives
    // the same figures.
    struct Case {
        const char* what;
        bool tower;
        char between;  // at (5, 5) of level 15; '$' puts the near chest there
        Square chest;
        int eachWay;
    } cases[] = {
        {"a chest next to the last ladder", false, '$', {5, 5}, 120},
        {"a chest past a door", false, '+', {4, 5}, 135},
        {"a chest past a wall", false, '#', {4, 5}, 165},
        {"a tower, a chest past a door", true, '+', {4, 5}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFixtureWorld(src);
        DungeonLevels levels = ShortStaircase(c.tower);
        levels[15][5][5] = c.between;
        if (c.between != '$') levels[15][5][4] = '$';
        levels[15][5][12] = '$';
        const std::string code = c.tower ? "x24" : "x25";
        WriteLevels(src / "maps" / (code + ".txt"), levels);
        worldc::World world;
        for (const auto& d : Problems(&world)) ADD_FAILURE() << worldc::Describe(d);
        const worldc::Location* place = world.Find(code);
        ASSERT_NE(place, nullptr);
        const worldc::ChestRoute route = worldc::SafestChestRoute(worldc::TablesOf(*place));
        ASSERT_TRUE(route.found);
        EXPECT_EQ(route.there, c.eachWay);
        EXPECT_EQ(route.back, c.eachWay);
        EXPECT_EQ(route.chest.level, 15);
        EXPECT_EQ(route.chest.x, c.chest.x);
        EXPECT_EQ(route.chest.y, c.chest.y);
    }
}

TEST_F(WorldFixture, ChestsAndTheirGoldAreCountedByLevel) {
    // Gold is (a draw of 0..31 + twice the level) with the bit of 8 masked
    // off, in three chests of four. Level 0: 0..31 sum to 496, the sixteen
    // with the 8 bit lose 128: 368 / 32 = 11.5, times 3/4 is 8.625. Level 14:
    // 28..59 sum to 1392; 28..31, 40..47 and 56..59 lose 8: 1264 / 32 = 39.5,
    // times 3/4 is 29.625. Level 15's chest holds the tri-lithium, no gold.
    DungeonLevels levels = ShortStaircase();
    levels[0][7][1] = levels[0][7][2] = '$';
    levels[14][7][3] = '$';
    levels[14][3][3] = '$';  // walled in: counted, never reached
    levels[15][5][5] = '$';
    WriteLevels(src / "maps/x25.txt", levels);
    worldc::World world;
    for (const auto& d : Problems(&world)) ADD_FAILURE() << worldc::Describe(d);
    const auto chests = worldc::ChestsByLevel(worldc::TablesOf(*world.Find("x25")));
    for (int l = 0; l < 16; ++l) {
        SCOPED_TRACE(l);
        const worldc::LevelChests& c = chests[static_cast<size_t>(l)];
        const int all = l == 0 || l == 14 ? 2 : l == 15 ? 1 : 0;
        EXPECT_EQ(c.chests, all);
        EXPECT_EQ(c.reached, l == 14 ? 1 : all);
        EXPECT_DOUBLE_EQ(c.expectedGold, l == 0 ? 2 * 8.625 : l == 14 ? 2 * 29.625 : 0.0);
    }
}

// The design rules, which the checks hold only when asked: each case breaks
// or keeps one, in a fixture world that keeps all of them (a short staircase
// with its chest next to the last ladder, 240 draws, 0.94 traps).
TEST_F(WorldFixture, TheDesignRulesRefuseAnUnfairWorld) {
    struct Case {
        const char* what;
        std::function<int(const fs::path&)> edit;  // returns the line of the problem
        std::string file;
        std::string message;  // empty: every rule holds
        bool alone = true;    // the expected problem is the only one
    };
    auto stairs = [](const fs::path& maps, const std::string& code, DungeonLevels levels,
                     std::vector<Square> chests) {
        for (const Square& c : chests)
            levels[15][static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = '$';
        WriteLevels(maps / (code + ".txt"), levels);
    };
    // A town of `walls` more walled squares than the fixture town, filled in
    // from (0, 45) row by row, leaving column 31 open to the arrival square.
    auto walledTown = [](const fs::path& maps, const std::string& code, int walls) {
        auto grid = FixtureTownGrid();
        for (int i = 0; walls > 0; ++i) {
            const int x = i % 64, y = 45 + i / 64;
            if (x == 31) continue;
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
            --walls;
        }
        WriteMap(maps / (code + ".txt"), grid, FixtureTownPeople(), {"A", "B"});
    };
    auto creature = [](const fs::path& s, Square at) {
        return AddCreatureLine(s / "maps/x20.txt",
                               std::to_string(at.x) + " " + std::to_string(at.y) + " 35 13 still");
    };
    constexpr int Level3 = 3 + 17 * 3;  // the line of level 3's first row
    const std::vector<Case> cases = {
        {"a fair world", [](const fs::path&) { return 0; }, "", ""},
        {"the starting era's dungeon needs a door more: 270 draws",
         [&](const fs::path& s) {
             DungeonLevels l = ShortStaircase();
             l[15][5][5] = '+';
             stairs(s / "maps", "x25", l, {{4, 5}});
             return 1;
         },
         "maps/x25.txt",
         "the dungeon of the starting era springs 1.05 traps on the way to a chest on level 15 "
         "and back; at most 1.00"},
        {"an era whose only place takes 390 draws: six steps on level 15 each way",
         [&](const fs::path& s) {
             stairs(s / "maps", "x15", ShortStaircase(), {{12, 5}});
             return 1;
         },
         "maps/x15.txt",
         "the safest tower or dungeon of era 1, x15, springs 1.52 traps on the way to a chest on "
         "level 15 and back; each era needs one with at most 1.50"},
        {"an era whose tower makes up for its dungeon",
         [&](const fs::path& s) {
             stairs(s / "maps", "x15", ShortStaircase(), {{12, 5}});
             stairs(s / "maps", "x14", ShortStaircase(true), {{5, 5}});
             return 0;
         },
         "", ""},
        // Ladders at (14, 5) and (1, 5): 13 steps on each of levels 1..14,
        // 13 x 105 = 1365, and one step on level 15 to a chest at (13, 5):
        // 1380 each way, 2760 draws, 10.78 traps.
        {"a long staircase",
         [&](const fs::path& s) {
             stairs(s / "maps", "x45", Staircase({14, 5}, {1, 5}), {{13, 5}});
             return 1;
         },
         "maps/x45.txt",
         "the safest way from the arrival to a chest on level 15 and back springs 10.78 traps on "
         "average; at most 3.00",
         false},
        {"the tri-lithium walled in",
         [&](const fs::path& s) {
             DungeonLevels l = ShortStaircase();
             l[15][5][2] = l[15][6][1] = '#';
             stairs(s / "maps", "x35", l, {{1, 5}});
             return 1;
         },
         "maps/x35.txt", "no chest on level 15 (the tri-lithium) is reached"},
        {"six chests on a level",
         [&](const fs::path& s) {
             DungeonLevels l = ShortStaircase();
             for (int x = 1; x <= 6; ++x) l[3][7][static_cast<size_t>(x)] = '$';
             stairs(s / "maps", "x25", l, {{5, 5}});
             return 0;
         },
         "", ""},
        {"seven chests on a level",
         [&](const fs::path& s) {
             DungeonLevels l = ShortStaircase();
             for (int x = 1; x <= 7; ++x) l[3][7][static_cast<size_t>(x)] = '$';
             stairs(s / "maps", "x25", l, {{5, 5}});
             return Level3;
         },
         "maps/x25.txt", "level 3 holds 7 chests; at most 6"},
        {"two towns of one plan",
         [](const fs::path& s) {
             CopyTown(s / "maps", "x12", {});
             return 1;
         },
         "maps/x22.txt",
         "agrees with x12 on the passability of 100.0% of its squares (4096 of 4096); at most 85% "
         "for two of the towns"},
        {"a village may share a town's plan",
         [](const fs::path& s) {
             CopyTown(s / "maps", "x21", {});
             return 0;
         },
         "", ""},
        {"planet X's castle is a castle",
         [](const fs::path& s) {
             CopyTown(s / "maps", "x03", {});
             CopyTown(s / "maps", "x93", {"20 50 30 61 talk:1"});
             return 1;
         },
         "maps/x93.txt", "agrees with x03 on the passability of 100.0%"},
        // 85% of 4096 squares is 3481.6: 615 squares of another passability
        // leave 3481 alike, which is allowed; 614 leave 3482, which is not.
        {"two towns alike on 3481 squares",
         [&](const fs::path& s) {
             walledTown(s / "maps", "x12", 615);
             return 0;
         },
         "", ""},
        {"two towns alike on 3482 squares",
         [&](const fs::path& s) {
             walledTown(s / "maps", "x12", 614);
             return 1;
         },
         "maps/x22.txt",
         "agrees with x12 on the passability of 85.0% of its squares (3482 of 4096)"},
        {"a creature 10 steps south of the start",
         [&](const fs::path& s) {
             return creature(s, {20, 30});
         },
         "maps/x20.txt",
         "a creature at (20, 30) is 10 steps from the start (20, 20); none may stand within 10"},
        {"a creature 11 steps south of the start",
         [&](const fs::path& s) {
             return creature(s, {20, 31});
         },
         "", ""},
        {"a creature 10 steps off diagonally",
         [&](const fs::path& s) {
             return creature(s, {10, 10});
         },
         "maps/x20.txt", "a creature at (10, 10) is 10 steps from the start"},
        {"a creature 11 steps off, 10 rows up",
         [&](const fs::path& s) {
             return creature(s, {9, 10});
         },
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFixtureWorld(src);
        stairs(src / "maps", "x25", ShortStaircase(), {{5, 5}});
        const int line = c.edit(src);
        // The checks the game needs pass; the design rules are asked for.
        for (const auto& d : Problems()) ADD_FAILURE() << worldc::Describe(d);
        const auto problems = Problems(nullptr, {true});
        std::string all;
        for (const auto& d : problems) all += worldc::Describe(d) + "\n";
        if (c.message.empty()) {
            EXPECT_TRUE(problems.empty()) << "expected no problems, found:\n" << all;
            continue;
        }
        if (c.alone) {
            EXPECT_EQ(problems.size(), 1u) << "expected one problem, found:\n" << all;
        }
        bool found = false;
        for (const auto& d : problems)
            found = found || (d.pos.file == c.file && d.pos.line == line &&
                              d.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << "expected " << c.file << ":" << line << " " << c.message
                           << "\nfound:\n"
                           << all;
    }
}
