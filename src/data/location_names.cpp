/*
 * Turns a two-character location code into its map kind and its file names, lists the surface
 * files a save point writes, and finds strings in a 256-byte talk table. TalkString builds on
 * TalkStringStart, and SavedLocationFileNames on LocationIsSaved and LocationFileName.
 */
#include "data/location.h"

#include <algorithm>

LocationKind KindOf(const std::string& code) {
    // A code of any other length reads as '\0', which falls through every test to None.
    const char kind = code.size() == 2 ? code[1] : '\0';
    if (kind == SurfaceKind) return LocationKind::Surface;
    if (kind >= VillageKind && kind <= CastleKind) return LocationKind::Settlement;
    // Any byte from '4' up, digit or not, counts as a dungeon.
    if (kind >= TowerKind) return LocationKind::Dungeon;
    return LocationKind::None;
}

std::optional<std::string> LocationFileName(const char* prefix, int planet,
                                            const std::string& code) {
    if (code.size() != 2) return std::nullopt;
    for (char c : code)
        if (c < '0' || c > '9') return std::nullopt;
    // For example, planet 2 with code "30" gives "mapg30", while code "70" gives "mapx70" on any
    // planet.
    const char letter = (planet != 0 && code[0] <= '4') ? 'g' : 'x';
    return std::string(prefix) + letter + code;
}

std::vector<std::string> SavedLocationFileNames() {
    std::vector<std::string> names;
    for (char first = '0'; first <= '9'; ++first) {
        const std::string code{first, SurfaceKind};
        if (!LocationIsSaved(code)) continue;
        // The file names tell Earth (planet 0) from the planets.
        for (const int planet : {0, 1})
            for (const char* prefix : {MapFilePrefix, CreatureFilePrefix}) {
                const std::optional<std::string> name = LocationFileName(prefix, planet, code);
                // Codes from "50" up take 'x' on both planets, so their names repeat and are kept
                // once.
                if (name && std::find(names.begin(), names.end(), *name) == names.end())
                    names.push_back(*name);
            }
    }
    return names;
}

std::optional<size_t> TalkStringStart(const std::array<uint8_t, 256>& talk, int n) {
    size_t at = 0;
    // n of 0 or less skips nothing and starts at 0.
    for (int zeros = 0; zeros < n; ++zeros) {
        while (at < talk.size() && talk[at] != 0) ++at;
        if (at >= talk.size()) return std::nullopt;
        ++at;
    }
    // The n-th zero in the last byte leaves `at` at 256, one past the table.
    if (at >= talk.size()) return std::nullopt;
    return at;
}

std::string TalkString(const std::array<uint8_t, 256>& talk, int n) {
    const std::optional<size_t> start = TalkStringStart(talk, n);
    if (!start) return {};
    size_t at = *start;
    std::string out;
    while (at < talk.size() && talk[at] != 0) out.push_back(static_cast<char>(talk[at++]));
    return out;
}
