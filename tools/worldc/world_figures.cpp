// Reading figures.txt: the point figures of the first-person view.

#include <fstream>
#include <map>
#include <sstream>

#include "worldc/world.h"

namespace worldc {

namespace {

// One header line together with the rows that follow it. col and row place the first character of
// the first row, and line keeps the header's line so the packing pass can report against it.
struct FigureEntry {
    bool distant = false;
    int number = 0;  // creature type 1..7, or distance 2..4
    int col = 0, row = 0;
    std::vector<std::string> rows;
    int line = 0;
};

// First point entry and room, in block 0 for the distant figures.
void Slot(const FigureEntry& e, int& block, int& first, int& room) {
    // Creature type t fills block t with up to 128 points from entry 0. Distance 2 takes entries
    // 64..95 of block 0, and distances 3 and 4 take the 16 entries from 96 and from 112. Each
    // block spans 256 bytes, which is 128 two-byte entries.
    if (!e.distant) {
        block = e.number;
        first = 0;
        room = 128;
    } else {
        block = 0;
        first = e.number == 2 ? 64 : e.number == 3 ? 96 : 112;
        room = e.number == 2 ? 32 : 16;
    }
}

}  // namespace

// Works in two passes. First the lines become entries, with syntax and placement checked row by
// row; then each entry is packed into world.figures. A blank or '#' line closes the open entry, so
// a row after it is an error.
void ReadFigures(const std::string& path, World& world, std::vector<Diagnostic>& errors) {
    const std::string file = "figures.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({{file, 0}, "cannot be read"});
        return;
    }
    std::vector<FigureEntry> entries;
    std::string text;
    int number = 0;
    FigureEntry* open = nullptr;
    while (std::getline(in, text)) {
        ++number;
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        if (text.empty() || text[0] == '#') {
            open = nullptr;
            continue;
        }
        std::istringstream words(text);
        std::string kind, figure, at, col, row;
        FigureEntry e;
        // Any words after ROW are not read.
        if (words >> kind && (kind == "creature" || kind == "distant")) {
            e.distant = kind == "distant";
            e.line = number;
            words >> figure >> at >> col >> row;
            if (!ParseDecimal(figure, e.number) || at != "at" || !ParseDecimal(col, e.col) ||
                !ParseDecimal(row, e.row) || (!e.distant && (e.number < 1 || e.number > 7)) ||
                (e.distant && (e.number < 2 || e.number > 4))) {
                errors.push_back({{file, number},
                                  "expected \"creature 1..7 at COL ROW name\" or "
                                  "\"distant 2..4 at COL ROW name\""});
                // Closing the entry makes each row under a bad header report as a row outside an
                // entry.
                open = nullptr;
                continue;
            }
            entries.push_back(e);
            // The pointer is retaken after every push_back, since growing the vector can move the
            // entries.
            open = &entries.back();
            continue;
        }
        if (!open) {
            errors.push_back({{file, number}, "a row outside an entry"});
            continue;
        }
        if (!open->rows.empty() && text.size() != open->rows.front().size()) {
            errors.push_back({{file, number}, "rows of an entry have one length"});
            continue;
        }
        // The row is kept even when one of its characters turns out bad; the packing pass skips
        // such characters.
        open->rows.push_back(text);
        // Points must be digits 0..7 or '.', and land in columns 1..63, rows 1..31.
        const int r = open->row + static_cast<int>(open->rows.size()) - 1;
        for (size_t j = 0; j < text.size(); ++j) {
            const char c = text[j];
            if (c == '.') continue;
            if (c < '0' || c > '7') {
                errors.push_back(
                    {{file, number}, std::string("unknown point character '") + c + "'"});
                // Only the first bad character of a row is reported.
                break;
            }
            const int b = open->col + static_cast<int>(j);
            if (b < 1 || b > 63 || r < 1 || r > 31) {
                errors.push_back({{file, number}, "a point outside columns 1..63 and rows 1..31"});
                break;
            }
        }
    }

    world.figures.fill(0);
    std::map<std::pair<bool, int>, int> seen;  // each figure and the line of its entry
    for (const FigureEntry& e : entries) {
        // The first entry for each figure is kept; a later one is reported together with the first
        // one's line.
        if (const auto first = seen.find({e.distant, e.number}); first != seen.end()) {
            errors.push_back(
                {{file, e.line},
                 DefinedAgain((e.distant ? "distant " : "creature ") + std::to_string(e.number),
                              first->second)});
            continue;
        }
        seen[{e.distant, e.number}] = e.line;
        int block = 0, first = 0, room = 0;
        Slot(e, block, first, room);
        int k = 0;
        for (size_t i = 0; i < e.rows.size(); ++i)
            for (size_t j = 0; j < e.rows[i].size(); ++j) {
                const char c = e.rows[i][j];
                if (c < '0' || c > '7') continue;
                const int b = e.col + static_cast<int>(j);
                const int r = e.row + static_cast<int>(i);
                if (b < 1 || b > 63 || r < 1 || r > 31) continue;
                if (k < room) {
                    // Each point takes two bytes: the column, then the digit in the top three bits
                    // over the row in the low five. Digit 5 at row 12 gives 5 * 32 + 12 = 172. The
                    // first point of distant 3 goes to byte 2 * 96 = 192.
                    const int at = block * 256 + 2 * (first + k);
                    world.figures[at] = static_cast<uint8_t>(b);
                    world.figures[at + 1] = static_cast<uint8_t>((c - '0') * 32 + r);
                }
                // Points beyond room are counted but not written, so the report gives the full
                // count.
                ++k;
            }
        if (k > room)
            errors.push_back({{file, e.line},
                              "the figure has " + std::to_string(k) + " points; at most " +
                                  std::to_string(room) + " fit"});
    }
    for (int t = 1; t <= 7; ++t)
        if (!seen.count({false, t}))
            errors.push_back({{file, 0}, "no figure for creature type " + std::to_string(t)});
    for (int d = 2; d <= 4; ++d)
        if (!seen.count({true, d}))
            errors.push_back({{file, 0}, "no distant figure for distance " + std::to_string(d)});
    // Set even when errors were found.
    world.hasFigures = true;
}

}  // namespace worldc
