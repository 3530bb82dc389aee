#pragma once
// The default world's sources, read into memory, and the operations of the
// world compiler: read, check, write the data directory, draw contact sheets.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace worldc {

struct SourcePos {
    std::string file;
    int line = 0;
};

struct Diagnostic {
    SourcePos pos;
    std::string message;
};

std::string Describe(const Diagnostic& d);  // "file:line: message"

struct Glyph {
    std::array<uint16_t, 8> rows{};
    SourcePos pos;
};

struct TileArt {
    std::array<uint8_t, 64> bytes{};
    std::string role;
    SourcePos pos;
};

enum class MapKind { Surface, Settlement, Dungeon };

struct Creature {
    int x = 0, y = 0, hp = 0;
    int tile = 0;       // tile number on surface and settlement maps; type 1..15 in dungeons
    int behaviour = 0;  // settlements: 0..3 or 128 + talk string
    int level = 0;      // dungeons
    SourcePos pos;
};

struct Location {
    std::string code;  // "x20", "g30": the suffix of its three file names
    MapKind kind = MapKind::Surface;
    std::array<uint8_t, 4096> map{};  // creatures not yet placed
    std::vector<SourcePos> rowPos;    // source line of each map row (dungeons: 16 x level + row)
    std::vector<Creature> creatures;
    std::vector<std::string> talk;  // strings; '|' stands for a line break
    SourcePos pos;
    bool hasMap = false;

    // The three tables as the game loads them.
    std::array<uint8_t, 4096> MapBytes() const;
    std::array<uint8_t, 256> CreatureBytes() const;
    std::array<uint8_t, 256> TalkBytes(bool* overflow = nullptr) const;
    // Location code as the player record holds it ("20").
    std::string LocationCode() const { return code.substr(1); }
};

struct PictureText {
    int column = 0, row = 0;
    std::string text;
};

struct PictureArt {
    int x = 0, y = 0;
    std::vector<std::string> rows;  // pixel characters
    SourcePos pos;
};

struct Picture {
    std::string name;                   // "picdra" ...
    std::vector<std::string> tileRows;  // surface legend characters, up to 13 rows of 20
    std::vector<PictureText> texts;
    std::vector<PictureArt> arts;
    SourcePos pos;
};

struct World {
    std::map<int, Glyph> glyphs;
    std::array<std::optional<TileArt>, 64> tiles;
    std::array<uint8_t, 2048> figures{};
    bool hasFigures = false;
    std::map<char, int> surfaceLegend;  // map character -> tile
    std::map<char, int> dungeonLegend;  // map character -> cell byte
    std::vector<Location> locations;
    std::vector<Picture> pictures;

    const Location* Find(const std::string& code) const;
};

// Reads world/ (font.txt, tiles.txt, figures.txt, legend.txt, maps/*.txt,
// pictures/*.txt). Syntax errors go to `errors`.
World ReadWorld(const std::string& dir, std::vector<Diagnostic>& errors);

// Reads the point figures of the first-person view (figures.txt).
void ReadFigures(const std::string& path, World& world, std::vector<Diagnostic>& errors);

// What the checks hold a world to beyond what the game needs to play it.
struct CheckOptions {
    // The rules of a good world's design (world_balance.h): few traps on the
    // way to the tri-lithium, few chests a level, settlements of their own
    // plans, a quiet start.
    bool designRules = false;
};

// The checks that refuse a broken world.
std::vector<Diagnostic> CheckWorld(const World& world, CheckOptions options = {});

// Writes every data file into `out` (created if missing). False with a message
// in `error` on a failed write.
bool WriteWorld(const World& world, const std::string& out, std::string& error);

// Numbers in every source are decimal: digits, with a minus for a negative
// value; no base prefix, no plus, nothing after the digits.
bool ParseDecimal(const std::string& word, int& value);
// The message for a second definition, naming the line of the first.
std::string DefinedAgain(const std::string& what, int firstLine);

// The pixel value of a source character: '.' 0, '+' 1, 'o' 2, '@' 3; -1 otherwise.
int PixelValue(char c);

}  // namespace worldc
