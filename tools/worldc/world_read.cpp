// Reading the world's text sources.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/creature_table.h"
#include "worldc/world.h"

namespace fs = std::filesystem;

namespace worldc {

std::string Describe(const Diagnostic& d) {
    return d.pos.file + ":" + std::to_string(d.pos.line) + ": " + d.message;
}

// Maps the four pixel characters to the two-bit values 0..3 in the order listed; -1 marks any
// other character, and callers test for it before the value is used.
int PixelValue(char c) {
    switch (c) {
    case '.':
        return 0;
    case '+':
        return 1;
    case 'o':
        return 2;
    case '@':
        return 3;
    default:
        return -1;
    }
}

bool ParseDecimal(const std::string& word, int& value) {
    // Digits only, with a minus for a negative value: no base prefix, no plus,
    // no blanks, nothing after the digits. Leading zeros change nothing.
    const char* begin = word.data();
    const char* end = begin + word.size();
    int v = 0;
    // Base-10 from_chars also fails on an empty word or a value beyond int, so those return false
    // and leave `value` untouched.
    const auto [rest, ec] = std::from_chars(begin, end, v, 10);
    // `rest != end` refuses trailing text, so "12x" fails even though its first two characters
    // parse.
    if (ec != std::errc() || rest != end) return false;
    value = v;
    return true;
}

std::string DefinedAgain(const std::string& what, int firstLine) {
    return what + " is defined again (first at line " + std::to_string(firstLine) + ")";
}

// A linear search in source order, so with duplicate codes the first location wins. The pointer
// points into `locations` and holds only while that vector is not grown.
const Location* World::Find(const std::string& code) const {
    for (const Location& l : locations)
        if (l.code == code) return &l;
    return nullptr;
}

namespace {

// One trimmed source line with its 1-based number in the file, so diagnostics point at the text a
// person edits.
struct Line {
    std::string text;
    int number;
};

// A source file's lines, without line ends or trailing blanks.
std::vector<Line> ReadLines(const fs::path& path, bool& ok) {
    // Binary mode keeps a '\r' line end in the text, and the trimming loop below removes it, so
    // files with either line end read alike.
    std::ifstream in(path, std::ios::binary);
    std::vector<Line> lines;
    // Only whether the file opened is reported; an unopened stream yields no lines.
    ok = static_cast<bool>(in);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Trailing carriage returns, spaces and tabs are dropped, so a grid row's measured width
        // stops at its last visible character.
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        lines.push_back({text, number});
    }
    return lines;
}

bool IsCommentOrBlank(const std::string& s) {
    // A line is blank when it holds only spaces and tabs, or nothing, and a comment when its first
    // other character is '#'. Other white space, such as a form feed, makes it neither.
    const size_t i = s.find_first_not_of(" \t");
    return i == std::string::npos || s[i] == '#';
}

std::vector<std::string> Words(const std::string& s) {
    // Stream extraction splits on any white space, so a run of blanks and tabs counts as one
    // separator and no empty words appear.
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The text between the first and the last double quote of a line.
std::optional<std::string> Quoted(const std::string& s) {
    const size_t a = s.find('"');
    const size_t b = s.rfind('"');
    // A single quote gives a == b and so no text. Quotes inside the outer pair stay in the result,
    // and `text 1 2 ""` yields an empty string.
    if (a == std::string::npos || b == a) return std::nullopt;
    return s.substr(a + 1, b - a - 1);
}

// Sends every diagnostic into the caller's vector, held by reference, so that vector must outlive
// the reader. Reading goes on after an error, so one pass reports everything it finds.
class Reader {
public:
    Reader(std::vector<Diagnostic>& errors) : errors_(errors) {}

    void Error(const std::string& file, int line, const std::string& message) {
        errors_.push_back({{file, line}, message});
    }

    // The words of a line that states something; nothing for a comment or a
    // blank line. A line of other white space (a form feed) is refused.
    std::optional<std::vector<std::string>> Statement(const std::string& file, const Line& line) {
        // Comments and blank lines stop here before the words are split. A line that still splits
        // into nothing must hold some other white space.
        if (IsCommentOrBlank(line.text)) return std::nullopt;
        auto words = Words(line.text);
        if (words.empty()) {
            Error(file, line.number, "only spaces and tabs may stand in a blank line");
            return std::nullopt;
        }
        return words;
    }

    // Pixel art blocks: "HEADER ..." then `height` rows of `width` characters.
    template <typename OnBlock>
    void ReadArtFile(const fs::path& path, const std::string& keyword, int width, int height,
                     OnBlock onBlock) {
        bool ok = false;
        const auto lines = ReadLines(path, ok);
        const std::string file = path.filename().string();
        if (!ok) {
            Error(file, 0, "cannot be read");
            return;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            if (IsCommentOrBlank(lines[i].text)) continue;
            const auto words = Words(lines[i].text);
            int code = 0;
            // A bad header is reported and the loop moves to the next line. The block's rows are
            // then tried as headers too, each reported alike, until a good header appears.
            if (words.size() < 2 || words[0] != keyword || !ParseDecimal(words[1], code)) {
                Error(file, lines[i].number, "expected \"" + keyword + " NUMBER ...\"");
                continue;
            }
            std::vector<std::string> rows;
            size_t j = i + 1;
            // Takes at most `height` lines after the header and stops early at a line starting the
            // next block, so a short block does not swallow its neighbour's header. Comment and
            // blank lines count as rows here.
            for (; j < lines.size() && static_cast<int>(rows.size()) < height; ++j) {
                const std::string& row = lines[j].text;
                if (row.rfind(keyword + " ", 0) == 0) break;
                rows.push_back(row);
            }
            // A wrong row count is reported once against the header, and then no row is checked
            // further.
            bool good = static_cast<int>(rows.size()) == height;
            if (!good)
                Error(file, lines[i].number,
                      keyword + " " + words[1] + " has " + std::to_string(rows.size()) +
                          " rows, not " + std::to_string(height));
            // Checking stops at the first bad width or pixel, so each block reports at most one
            // such error.
            for (size_t r = 0; good && r < rows.size(); ++r) {
                if (static_cast<int>(rows[r].size()) != width) {
                    Error(file, lines[i + 1 + r].number,
                          "row is " + std::to_string(rows[r].size()) + " pixels wide, not " +
                              std::to_string(width));
                    good = false;
                }
                for (char c : rows[r])
                    if (good && PixelValue(c) < 0) {
                        Error(file, lines[i + 1 + r].number,
                              std::string("unknown pixel character '") + c + "'");
                        good = false;
                    }
            }
            std::string label;
            // The words after the code, joined by single blanks: "tile 7 deep water" gives the
            // label "deep water".
            for (size_t w = 2; w < words.size(); ++w) label += (w > 2 ? " " : "") + words[w];
            // Only a block whose size and pixels all checked out reaches the callback, so a
            // callback may index rows[r][x] across the full width and height.
            if (good) onBlock(code, label, rows, SourcePos{file, lines[i].number});
            // Resumes after the last line taken. When the block stopped at the next header, the
            // loop's increment lands on that header and reads it as a new block.
            i = j - 1;
        }
    }

private:
    std::vector<Diagnostic>& errors_;
};

// Builds the world-wide character tables for surface tiles and dungeon cell bytes. Each map starts
// from these, and picture tile rows are checked against the surface table.
void ReadLegend(const fs::path& path, World& world, Reader& reader) {
    bool ok = false;
    const auto lines = ReadLines(path, ok);
    const std::string file = path.filename().string();
    if (!ok) {
        reader.Error(file, 0, "cannot be read");
        return;
    }
    // Separate tables let one character mean one thing on the surface and another in dungeons;
    // only a repeat within the same kind is an error.
    std::map<char, int> surfaceLine, dungeonLine;  // where each character was defined
    for (const Line& line : lines) {
        if (IsCommentOrBlank(line.text)) continue;
        // "surface C N name" or "dungeon C N name"; C is one character.
        const auto words = Words(line.text);
        int value = 0;
        if (words.size() < 3 || words[1].size() != 1 || !ParseDecimal(words[2], value) ||
            (words[0] != "surface" && words[0] != "dungeon")) {
            reader.Error(file, line.number, "expected \"surface|dungeon CHAR NUMBER name\"");
            continue;
        }
        const bool surface = words[0] == "surface";
        const char c = words[1][0];
        std::map<char, int>& defined = surface ? surfaceLine : dungeonLine;
        // A repeat keeps the first definition and is reported with that definition's line.
        if (const auto first = defined.find(c); first != defined.end()) {
            reader.Error(file, line.number,
                         DefinedAgain(words[0] + " character '" + c + "'", first->second));
            continue;
        }
        defined[c] = line.number;
        if (surface) {
            // An out-of-range value is reported, yet the character is still entered in the table.
            if (value < 0 || value > 63) reader.Error(file, line.number, "tile out of 0..63");
            world.surfaceLegend[c] = value;
        } else {
            if (value < 0 || value > 255)
                reader.Error(file, line.number, "cell byte out of 0..255");
            world.dungeonLegend[c] = value;
        }
    }
}

// Turns a behaviour word into its byte. The four names map to fixed values and "talk:N" to Speaker
// + N; any other word must be a plain decimal 0..255, taken as the byte itself. `ok` is false for
// anything else.
int Behaviour(const std::string& word, bool& ok) {
    ok = true;
    if (word == "still") return Behaviour::Still;
    if (word == "hostile") return Behaviour::Hostile;
    if (word == "follow") return Behaviour::Follows;
    if (word == "wander") return Behaviour::Wanders;
    int v = 0;
    // v < 256 - Speaker keeps Speaker + N within a byte. A "talk:" word with a bad number falls
    // through and fails the decimal parse below because of its letters.
    if (word.rfind("talk:", 0) == 0 && ParseDecimal(word.substr(5), v) && v >= 0 &&
        v < 256 - Behaviour::Speaker)
        return Behaviour::Speaker + v;
    // On failure the returned value means nothing; callers must test `ok`.
    ok = ParseDecimal(word, v) && v >= 0 && v <= 255;
    return v;
}

// Reads one map source into a Location appended to the world, even when errors were reported along
// the way.
void ReadLocation(const fs::path& path, World& world, Reader& reader) {
    bool ok = false;
    const auto lines = ReadLines(path, ok);
    const std::string file = "maps/" + path.filename().string();
    Location loc;
    loc.code = path.stem().string();
    loc.pos = {file, 1};
    // The stem must be three characters: 'x' or 'g', then two digits. Anything else stops this
    // file at once, and nothing is added.
    if (loc.code.size() != 3 || (loc.code[0] != 'x' && loc.code[0] != 'g') ||
        !std::isdigit(static_cast<unsigned char>(loc.code[1])) ||
        !std::isdigit(static_cast<unsigned char>(loc.code[2]))) {
        reader.Error(file, 1, "a map source is named like x20.txt or g30.txt");
        return;
    }
    // The last digit picks the kind: '0' a surface, '1' to '3' a settlement, '4' to '9' a dungeon.
    // So x20 is a surface, g31 a settlement and x25 a dungeon.
    const char kindChar = loc.code[2];
    loc.kind = kindChar == '0'   ? MapKind::Surface
               : kindChar <= '3' ? MapKind::Settlement
                                 : MapKind::Dungeon;
    const bool dungeon = loc.kind == MapKind::Dungeon;
    // A dungeon holds 16 levels of 16 x 16 cells, a surface or settlement one 64 x 64 grid; either
    // way that is 4096 cells.
    const int size = dungeon ? 16 : 64;
    // A copy of the world table for this kind, so the map's own legend lines add or override
    // characters for this file alone. Grids are decoded as soon as they are read, so an override
    // must come before the grid that uses it.
    std::map<char, int> legend = dungeon ? world.dungeonLegend : world.surfaceLegend;
    std::map<char, int> ownLegendLine;  // this map's own legend characters and their lines
    std::map<int, int> gridLine;        // the level (0 on a flat map) and its header line
    loc.rowPos.assign(dungeon ? 256 : 64, SourcePos{file, 0});

    std::string section;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const auto statement = reader.Statement(file, line);
        if (!statement) continue;
        const std::vector<std::string>& words = *statement;
        if (words[0] == "legend" && words.size() == 1) {
            section = "legend";
            continue;
        }
        // Any words after "creatures" or "talk" are ignored.
        if (words[0] == "creatures" || words[0] == "talk") {
            section = words[0];
            continue;
        }
        // "map" starts a grid only in a flat map, and "level N" only in a dungeon. The wrong one
        // for the kind falls through and is reported by the current section's handling.
        if ((words[0] == "map" && words.size() == 1 && !dungeon) ||
            (words[0] == "level" && words.size() == 2 && dungeon)) {
            int level = 0;
            // A level number outside 0..15 is refused, and the grid's rows are then read as
            // ordinary statement lines.
            if (dungeon && (!ParseDecimal(words[1], level) || level < 0 || level > 15)) {
                reader.Error(file, line.number, "level out of 0..15");
                continue;
            }
            // A second grid for the same level is checked but not kept.
            const auto first = gridLine.find(level);
            const bool again = first != gridLine.end();
            if (again)
                reader.Error(file, line.number,
                             DefinedAgain(dungeon ? "level " + std::to_string(level) : "the map",
                                          first->second));
            else
                gridLine[level] = line.number;
            // The grid: `size` rows of `size` legend characters.
            size_t r = 0;
            // Rows are taken as raw lines, so a comment or blank line inside a grid counts as a
            // row and fails the width check. Only the end of the file cuts a grid short.
            for (; r < static_cast<size_t>(size) && i + 1 + r < lines.size(); ++r) {
                const Line& row = lines[i + 1 + r];
                // A row of the wrong width is reported and skipped, but it still uses up one of
                // the `size` rows.
                if (static_cast<int>(row.text.size()) != size) {
                    reader.Error(file, row.number,
                                 "map row is " + std::to_string(row.text.size()) +
                                     " characters, not " + std::to_string(size));
                    continue;
                }
                // `dungeon` counts as 1 or 0, so a dungeon row's index is level x 16 + r (level 3,
                // row 5 gives 53), and a flat map's is just r.
                if (!again) loc.rowPos[level * 16 * dungeon + r] = {file, row.number};
                for (int x = 0; x < size; ++x) {
                    const auto it = legend.find(row.text[x]);
                    if (it == legend.end()) {
                        reader.Error(
                            file, row.number,
                            std::string("character '") + row.text[x] + "' is not in the legend");
                        continue;
                    }
                    if (again) continue;
                    // A dungeon cell takes the legend byte at level x 256 + row x 16 + column, so
                    // level 2, row 1, column 3 is cell 531. A flat map stores tile x 4, so tile 5
                    // is stored as 20.
                    if (dungeon)
                        loc.map[level * 256 + r * 16 + x] = static_cast<uint8_t>(it->second);
                    else
                        loc.map[r * 64 + x] = static_cast<uint8_t>(it->second * 4);
                }
            }
            if (r != static_cast<size_t>(size))
                reader.Error(file, line.number,
                             "the map has fewer than " + std::to_string(size) + " rows");
            // Skips the grid rows consumed; the loop's increment then moves to the line after
            // them.
            i += r;
            // Set even when the grid had errors, so a faulty grid does not also draw "no map".
            loc.hasMap = true;
            // After a grid, legend, creature and talk lines need their section header again.
            section.clear();
            continue;
        }
        if (section == "legend") {
            int value = 0;
            if (words.size() < 2 || words[0].size() != 1 || !ParseDecimal(words[1], value)) {
                reader.Error(file, line.number, "expected \"CHAR NUMBER name\"");
                continue;
            }
            const char c = words[0][0];
            if (const auto first = ownLegendLine.find(c); first != ownLegendLine.end()) {
                reader.Error(
                    file, line.number,
                    DefinedAgain(std::string("legend character '") + c + "'", first->second));
                continue;
            }
            ownLegendLine[c] = line.number;
            // The byte a character stands for must fit: a tile 0..63 (written
            // as tile x 4) or a dungeon cell byte.
            if (value < 0 || value > (dungeon ? 255 : 63)) {
                reader.Error(file, line.number,
                             dungeon ? "cell byte out of 0..255" : "tile out of 0..63");
                continue;
            }
            // Unlike in the world legend, an out-of-range value here is not entered.
            legend[c] = value;
        } else if (section == "creatures") {
            // Surface/settlement: x y hp tile behaviour. Dungeon: level x y hp type.
            Creature c;
            c.pos = {file, line.number};
            // Exactly five words. A dungeon's fifth number, the creature type, is stored in
            // `tile`, and no behaviour word is read for it.
            bool good = words.size() == 5;
            if (good && dungeon) {
                good = ParseDecimal(words[0], c.level) && ParseDecimal(words[1], c.x) &&
                       ParseDecimal(words[2], c.y) && ParseDecimal(words[3], c.hp) &&
                       ParseDecimal(words[4], c.tile);
            } else if (good) {
                good = ParseDecimal(words[0], c.x) && ParseDecimal(words[1], c.y) &&
                       ParseDecimal(words[2], c.hp) && ParseDecimal(words[3], c.tile);
                bool behaviourOk = false;
                c.behaviour = Behaviour(words[4], behaviourOk);
                good = good && behaviourOk;
            }
            if (!good) {
                reader.Error(file, line.number,
                             dungeon
                                 ? "expected \"LEVEL X Y HP TYPE\""
                                 : "expected \"X Y HP TILE still|hostile|follow|wander|talk:N\"");
                continue;
            }
            loc.creatures.push_back(c);
        } else if (section == "talk") {
            const auto text = Quoted(line.text);
            if (!text) {
                reader.Error(file, line.number, "a talk string stands in double quotes");
                continue;
            }
            // Talk strings are kept in the order they appear in the file.
            loc.talk.push_back(*text);
        } else {
            reader.Error(file, line.number, "expected legend, map, level N, creatures or talk");
        }
    }
    if (!loc.hasMap) reader.Error(file, 1, "no map");
    // Checked only when some grid was read. For example, levels 0 to 13 present gives "this one 14
    // (missing: 14, 15)".
    if (dungeon && gridLine.size() != 16 && loc.hasMap) {
        std::string missing;
        for (int l = 0; l < 16; ++l)
            if (!gridLine.count(l)) missing += (missing.empty() ? "" : ", ") + std::to_string(l);
        reader.Error(file, 1,
                     "a tower or dungeon has 16 levels, this one " +
                         std::to_string(gridLine.size()) + " (missing: " + missing + ")");
    }
    world.locations.push_back(std::move(loc));
}

// Reads a picture made of a tile block, text placed on a 40 x 25 grid, and pixel art on a 320 x
// 200 screen. The picture is appended even when errors were reported.
void ReadPicture(const fs::path& path, World& world, Reader& reader) {
    bool ok = false;
    const auto lines = ReadLines(path, ok);
    const std::string file = "pictures/" + path.filename().string();
    Picture pic;
    pic.name = path.stem().string();
    pic.pos = {file, 1};
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const auto statement = reader.Statement(file, line);
        if (!statement) continue;
        const std::vector<std::string>& words = *statement;
        if (words[0] == "tiles" && words.size() == 1) {
            size_t j = i + 1;
            // Takes lines up to one that is exactly "end" after trimming. Without an "end", the
            // block runs to the end of the file.
            for (; j < lines.size() && lines[j].text != "end"; ++j) {
                // Too-wide rows and too many rows are reported but kept.
                if (lines[j].text.size() > 20)
                    reader.Error(file, lines[j].number, "a row of tiles holds at most 20");
                for (char c : lines[j].text)
                    if (!world.surfaceLegend.count(c))
                        reader.Error(file, lines[j].number,
                                     std::string("character '") + c + "' is not in the legend");
                pic.tileRows.push_back(lines[j].text);
            }
            if (pic.tileRows.size() > 13)
                reader.Error(file, line.number, "at most 13 rows of tiles");
            // Points at the "end" line, which the loop's increment then steps over.
            i = j;
        } else if (words[0] == "text" && words.size() >= 4) {
            PictureText t;
            const auto text = Quoted(line.text);
            if (!ParseDecimal(words[1], t.column) || !ParseDecimal(words[2], t.row) || !text ||
                t.column < 0 || t.column > 39 || t.row < 0 || t.row > 24) {
                reader.Error(file, line.number,
                             "expected text COLUMN ROW \"TEXT\" on the 40 x 25 grid");
                continue;
            }
            t.text = *text;
            pic.texts.push_back(t);
        } else if (words[0] == "art" && words.size() == 3) {
            PictureArt art;
            art.pos = {file, line.number};
            if (!ParseDecimal(words[1], art.x) || !ParseDecimal(words[2], art.y)) {
                reader.Error(file, line.number, "expected art X Y");
                continue;
            }
            size_t j = i + 1;
            // A space passes the pixel check here; every other character must be a pixel
            // character.
            for (; j < lines.size() && lines[j].text != "end"; ++j) {
                for (char c : lines[j].text)
                    if (c != ' ' && PixelValue(c) < 0)
                        reader.Error(file, lines[j].number,
                                     std::string("unknown pixel character '") + c + "'");
                art.rows.push_back(lines[j].text);
            }
            i = j;
            int widest = 0;
            for (const auto& r : art.rows)
                widest = std::max<int>(widest, static_cast<int>(r.size()));
            // Uses the widest row and the row count: art at x 300 with a row 24 pixels wide
            // reaches 324 and is reported. The art is kept either way.
            if (art.x < 0 || art.y < 0 || art.x + widest > 320 ||
                art.y + static_cast<int>(art.rows.size()) > 200)
                reader.Error(file, line.number, "the art does not fit the 320 x 200 screen");
            pic.arts.push_back(art);
        } else {
            reader.Error(file, line.number, "expected tiles, text or art");
        }
    }
    world.pictures.push_back(std::move(pic));
}

// Only regular .txt files, sorted by path, so locations and pictures come out in a fixed order. A
// missing or unreadable directory gives an empty list without an error.
std::vector<fs::path> SortedFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Reads the font, tile art, figures and world legend, then every map and picture. The legend must
// come before the maps, which copy it, and before the pictures, whose tile rows are checked
// against it.
World ReadWorld(const std::string& dirName, std::vector<Diagnostic>& errors) {
    const fs::path dir(dirName);
    World world;
    Reader reader(errors);
    reader.ReadArtFile(
        dir / "font.txt", "glyph", 8, 8,
        [&](int code, const std::string&, const std::vector<std::string>& rows, SourcePos pos) {
            // Glyph codes run 0..127; a repeat is refused and reported with the first glyph's
            // line.
            if (code < 0 || code > 127) {
                reader.Error(pos.file, pos.line, "glyph code out of 0..127");
                return;
            }
            if (const auto first = world.glyphs.find(code); first != world.glyphs.end()) {
                reader.Error(pos.file, pos.line,
                             DefinedAgain("glyph " + std::to_string(code), first->second.pos.line));
                return;
            }
            Glyph g;
            g.pos = pos;
            // Packs each 8-pixel row into 16 bits, two bits per pixel, leftmost pixel in the top
            // bits. A row starting with '@' and otherwise all '.' becomes 3 << 14 = 0xC000.
            for (int r = 0; r < 8; ++r)
                for (int x = 0; x < 8; ++x)
                    g.rows[r] =
                        static_cast<uint16_t>(g.rows[r] | PixelValue(rows[r][x]) << (14 - 2 * x));
            world.glyphs[code] = g;
        });
    reader.ReadArtFile(
        dir / "tiles.txt", "tile", 16, 16,
        [&](int number, const std::string& role, const std::vector<std::string>& rows,
            SourcePos pos) {
            if (number < 0 || number > 63) {
                reader.Error(pos.file, pos.line, "tile number out of 0..63");
                return;
            }
            // Each tile number may be defined once; the header's trailing words become the tile's
            // role.
            if (const auto& first = world.tiles[number]) {
                reader.Error(pos.file, pos.line,
                             DefinedAgain("tile " + std::to_string(number), first->pos.line));
                return;
            }
            TileArt t;
            t.role = role;
            t.pos = pos;
            // Four pixels to a byte and four bytes to a row, leftmost pixel in the top bits. Pixel
            // 5 of row r lands in byte r x 4 + 1, shifted left by 6 - 2 x 1 = 4.
            for (int r = 0; r < 16; ++r)
                for (int x = 0; x < 16; ++x)
                    t.bytes[r * 4 + x / 4] = static_cast<uint8_t>(
                        t.bytes[r * 4 + x / 4] | PixelValue(rows[r][x]) << (6 - 2 * (x % 4)));
            world.tiles[number] = t;
        });
    // Figures report into `errors` directly rather than through the reader.
    ReadFigures((dir / "figures.txt").string(), world, errors);
    ReadLegend(dir / "legend.txt", world, reader);
    for (const fs::path& p : SortedFiles(dir / "maps")) ReadLocation(p, world, reader);
    for (const fs::path& p : SortedFiles(dir / "pictures")) ReadPicture(p, world, reader);
    return world;
}

}  // namespace worldc
