#pragma once
// What a LocationCode means, the names of its files, and the cell helpers that
// every map reader uses. Coordinates from files are untrusted: the helpers
// always give an index inside the table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class LocationKind {
    Surface,     // "0": 64 x 64, wraps
    Settlement,  // "1".."3": village, town, castle; 64 x 64, no wrap
    Dungeon,     // "4" and above: tower, dungeon; 16 levels of 16 x 16
    None,        // a damaged code below "0"
};

// The kind of map a LocationCode names, by its second character.
LocationKind KindOf(const std::string& code);

// The second character of the surface.
constexpr char SurfaceKind = '0';

// The second characters of the two dungeon maps with ladders: a tower's
// levels grow going up, a dungeon's going down.
constexpr char TowerKind = '4';
constexpr char DungeonKind = '5';
inline bool IsTower(const std::string& code) {
    return code.size() == 2 && code[1] == TowerKind;
}

// The second characters of the three settlements. Shops, stealing and the
// ruler's welcome depend on which of them the player is in.
constexpr char VillageKind = '1';
constexpr char TownKind = '2';
constexpr char CastleKind = '3';
inline bool IsTown(const std::string& code) {
    return code.size() == 2 && code[1] == TownKind;
}
inline bool IsCastle(const std::string& code) {
    return code.size() == 2 && code[1] == CastleKind;
}

// The file name prefixes of a location's map, creature list and talk table.
constexpr const char* MapFilePrefix = "map";
constexpr const char* CreatureFilePrefix = "mon";
constexpr const char* TalkFilePrefix = "tlk";

// Surface and settlement maps are MapSide x MapSide cells.
constexpr int MapSide = 64;

// Index of a cell of a 64 x 64 map; coordinates wrap round into 0..63.
inline size_t SurfaceCell(int x, int y) {
    return static_cast<size_t>((y & 63) * 64 + (x & 63));
}

// The steps between two squares of a surface whose columns lie dx apart and
// rows dy apart (each the plain difference, 0 or more): a creature steps
// diagonally and the globe wraps, so it is the larger of the two distances,
// each taken the shorter way round. Within a reach of r means at most r steps.
constexpr int SurfaceSteps(int dx, int dy) {
    const int x = dx < MapSide - dx ? dx : MapSide - dx;
    const int y = dy < MapSide - dy ? dy : MapSide - dy;
    return x > y ? x : y;
}

// A step of dx, dy from (x, y) of a settlement leads out of it, back to the
// surface, when the player stands on the edge it points across.
constexpr bool StepLeavesSettlement(int x, int y, int dx, int dy) {
    return (dx < 0 && x == 0) || (dx > 0 && x == MapSide - 1) || (dy < 0 && y == 0) ||
           (dy > 0 && y == MapSide - 1);
}
// (x, y) lies on a settlement's edge: some step from it leads out.
constexpr bool OnSettlementEdge(int x, int y) {
    return StepLeavesSettlement(x, y, -1, -1) || StepLeavesSettlement(x, y, 1, 1);
}

// Index of a cell of a settlement map, or nothing beyond its edge: a
// settlement does not wrap.
inline std::optional<size_t> SettlementCell(int x, int y) {
    if (x < 0 || x >= MapSide || y < 0 || y >= MapSide) return std::nullopt;
    return static_cast<size_t>(y * MapSide + x);
}

// Index of a cell of a dungeon map; level, row and column wrap into 0..15.
inline size_t DungeonCell(int level, int x, int y) {
    return static_cast<size_t>((level & 15) * 256 + (y & 15) * 16 + (x & 15));
}

// Whether a save point writes the location's map and creature list back: only
// the surface's are; the other places start afresh from their files on every
// entry.
inline bool LocationIsSaved(const std::string& code) {
    return KindOf(code) == LocationKind::Surface;
}

// The names of every location file a save point may write: the map and
// creature list of each surface code, on Earth and on the planets.
std::vector<std::string> SavedLocationFileNames();

// File name of a location file: prefix "map", "mon" or "tlk", then "g" for the
// planets 1 to 4 or "x", then the code. A code that is not two digits names no
// file.
std::optional<std::string> LocationFileName(const char* prefix, int planet,
                                            const std::string& code);

// Where string n of a talk table starts: just after the n-th zero byte.
// Nothing when the table holds fewer than n zero bytes, or the n-th is its last.
std::optional<size_t> TalkStringStart(const std::array<uint8_t, 256>& talk, int n);

// String n of a talk table: the bytes after the n-th zero byte, up to the next
// zero or the end of the table. Empty when the table holds fewer strings.
std::string TalkString(const std::array<uint8_t, 256>& talk, int n);
