#include "data/location.h"

LocationKind KindOf(const std::string& code) {
    const char kind = code.size() == 2 ? code[1] : '\0';
    if (kind == SurfaceKind) return LocationKind::Surface;
    if (kind >= VillageKind && kind <= CastleKind) return LocationKind::Settlement;
    if (kind >= TowerKind) return LocationKind::Dungeon;
    return LocationKind::None;
}

std::optional<std::string> LocationFileName(const char* prefix, int planet,
                                            const std::string& code) {
    if (code.size() != 2) return std::nullopt;
    for (char c : code)
        if (c < '0' || c > '9') return std::nullopt;
    const char letter = (planet != 0 && code[0] <= '4') ? 'g' : 'x';
    return std::string(prefix) + letter + code;
}

std::optional<size_t> TalkStringStart(const std::array<uint8_t, 256>& talk, int n) {
    size_t at = 0;
    for (int zeros = 0; zeros < n; ++zeros) {
        while (at < talk.size() && talk[at] != 0) ++at;
        if (at >= talk.size()) return std::nullopt;
        ++at;
    }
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
