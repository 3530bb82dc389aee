// The checks that refuse a world the game could not play.

#include "combat/era_gate.h"
#include "commands/places.h"
#include "commands/terrain.h"
#include "data/dungeon_cell.h"
#include "data/file_names.h"
#include "data/location.h"
#include "data/player_record.h"
#include "title/ending.h"
#include "worldc/world.h"

namespace worldc {

namespace {

// A ladder the player can take: the ladder bit, as the climb and descend
// commands test it, of a cell the player can stand in.
bool UsableLadder(int cell, bool up) {
    const int feature = cell & Cell::FeatureMask;
    return DungeonCellOpen(feature) && (up ? HasLadderUp(feature) : HasLadderDown(feature));
}

class Checker {
public:
    explicit Checker(const World& w) : world(w) {}

    void Report(const SourcePos& pos, const std::string& message) { out.push_back({pos, message}); }

    void Glyphs() {
        for (int c = 32; c <= 95; ++c)
            if (!world.glyphs.count(c))
                Report({"font.txt", 0}, std::string("no glyph for '") + static_cast<char>(c) +
                                            "' (" + std::to_string(c) + "), which the game prints");
        for (const Location& loc : world.locations)
            for (size_t i = 0; i < loc.talk.size(); ++i)
                for (char c : loc.talk[i])
                    if (c != '|' && !world.glyphs.count(static_cast<unsigned char>(c)))
                        Report(loc.pos, "talk string " + std::to_string(i) + " uses '" +
                                            std::string(1, c) + "', which has no glyph");
        for (const Picture& p : world.pictures)
            for (const PictureText& t : p.texts)
                for (char c : t.text)
                    if (!world.glyphs.count(static_cast<unsigned char>(c)))
                        Report(p.pos, "text uses '" + std::string(1, c) + "', which has no glyph");
    }

    // No line holds a missing tile, so the message names the tiles read on
    // either side of the gap, where its entry belongs.
    void Tiles() {
        for (int t = 0; t < 64; ++t) {
            if (world.tiles[t]) continue;
            int before = t - 1, after = t + 1;
            while (before >= 0 && !world.tiles[before]) --before;
            while (after < 64 && !world.tiles[after]) ++after;
            auto at = [&](int n) {
                return "tile " + std::to_string(n) + " (line " +
                       std::to_string(world.tiles[n]->pos.line) + ")";
            };
            std::string where;
            if (before >= 0 && after < 64)
                where = "between " + at(before) + " and " + at(after);
            else if (before >= 0)
                where = "after " + at(before);
            else if (after < 64)
                where = "before " + at(after);
            Report({"tiles.txt", 0}, "tile " + std::to_string(t) + " is missing" +
                                         (where.empty() ? "" : ": none was read " + where));
        }
    }

    void Pictures() {
        for (const char* name : PictureFile::All) {
            bool found = false;
            for (const Picture& p : world.pictures) found = found || p.name == name;
            if (!found) Report({std::string("pictures/") + name + ".txt", 0}, "picture is missing");
        }
    }

    void Entrances(const Location& loc) {
        if (loc.kind != MapKind::Surface) return;
        const std::array<uint8_t, 4096> bytes = loc.MapBytes();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const PlaceEntrance* place = EntranceOf(TileOfByte(bytes[SurfaceCell(x, y)]));
                if (!place) continue;
                // The era or planet stays; the kind of place changes.
                const std::string code = loc.code.substr(0, 2) + place->kind;
                if (!world.Find(code))
                    Report(loc.rowPos[y], "the entrance at (" + std::to_string(x) + ", " +
                                              std::to_string(y) + ") leads to " + code +
                                              ", which has no files");
            }
    }

    void Ladders(const Location& loc) {
        if (loc.kind != MapKind::Dungeon) return;
        const bool tower = IsTower(loc.LocationCode());
        const auto bytes = loc.MapBytes();
        auto cell = [&](int l, int x, int y) { return bytes[DungeonCell(l, x, y)]; };
        for (int l = 0; l < Cell::Levels; ++l)
            for (int y = 0; y < Cell::Side; ++y)
                for (int x = 0; x < Cell::Side; ++x) {
                    const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) +
                                           ") of level " + std::to_string(l);
                    for (const bool up : {true, false}) {
                        if (!UsableLadder(cell(l, x, y), up)) continue;
                        const int to = LadderLeadsTo(tower, l, up);
                        const std::string what =
                            std::string("the ladder ") + (up ? "up" : "down") + " at " + at;
                        const SourcePos& pos = loc.rowPos[static_cast<size_t>(l * Cell::Side + y)];
                        // -1 is the surface; the ladder must meet its twin.
                        if (to >= Cell::Levels)
                            Report(pos, what + " leads past level 15");
                        else if (to >= 0 && !UsableLadder(cell(to, x, y), !up))
                            Report(pos, what + " meets no ladder " + (up ? "down" : "up") +
                                            " on level " + std::to_string(to));
                    }
                }
        // Arrival on level 0, and a way out to the surface from level 0.
        const Square arrival = DungeonArrival;
        if (!DungeonCellOpen(cell(0, arrival.x, arrival.y)))
            Report(loc.rowPos[static_cast<size_t>(arrival.y)],
                   "the arrival square (" + std::to_string(arrival.x) + ", " +
                       std::to_string(arrival.y) + ") of level 0 is not walkable");
        bool wayOut = false;
        for (int y = 0; y < Cell::Side; ++y)
            for (int x = 0; x < Cell::Side; ++x)
                for (const bool up : {true, false})
                    wayOut = wayOut ||
                             (UsableLadder(cell(0, x, y), up) && LadderLeadsTo(tower, 0, up) < 0);
        if (!wayOut) Report(loc.pos, "level 0 has no ladder out to the surface");
    }

    void Talk(const Location& loc) {
        bool overflow = false;
        loc.TalkBytes(&overflow);
        if (overflow) Report(loc.pos, "the talk strings need more than 256 bytes");
    }

    void Creatures(const Location& loc) {
        const int size = loc.kind == MapKind::Dungeon ? 16 : 64;
        if (loc.kind != MapKind::Dungeon && loc.creatures.size() > 32)
            Report(loc.pos, "more than 32 creatures");
        int perLevel[16] = {};
        for (const Creature& c : loc.creatures) {
            if (c.x < 0 || c.x >= size || c.y < 0 || c.y >= size) {
                Report(c.pos, "creature outside the map");
                continue;
            }
            if (c.hp < 0 || c.hp > 255) Report(c.pos, "hit points out of 0..255");
            if (loc.kind == MapKind::Dungeon) {
                if (c.level < 0 || c.level > 15) {
                    Report(c.pos, "level out of 0..15");
                    continue;
                }
                if (++perLevel[c.level] > 2) Report(c.pos, "a level holds at most two creatures");
                if (c.tile < 1 || c.tile > 7) Report(c.pos, "creature type out of 1..7");
                if (!DungeonCellOpenToCreatures(loc.map[DungeonCell(c.level, c.x, c.y)]))
                    Report(c.pos, "creature on a square it cannot stand on");
                continue;
            }
            if (c.tile < 0 || c.tile > 63) {
                Report(c.pos, "tile out of 0..63");
                continue;
            }
            if (!CreatureGroundAllows(c.tile, loc.map[SurfaceCell(c.x, c.y)]))
                Report(c.pos, "creature on a square it cannot stand on");
            if (c.behaviour >= 128 && TalkString(loc, c.behaviour - 128) == nullptr)
                Report(c.pos,
                       "talk:" + std::to_string(c.behaviour - 128) + " names no talk string");
        }
    }

    static const std::string* TalkString(const Location& loc, int n) {
        return n >= 0 && n < static_cast<int>(loc.talk.size()) ? &loc.talk[n] : nullptr;
    }

    // The world's name for a location of Earth: the suffix of its file names.
    static std::string EarthCode(const std::string& code) {
        return LocationFileName("", 0, code).value_or("");
    }

    void Walkable(const std::string& code, int x, int y, const char* what) {
        const Location* loc = world.Find(code);
        if (!loc) return;
        if (!TileOpenOnFoot(TileOfByte(loc->MapBytes()[SurfaceCell(x, y)])))
            Report(loc->rowPos[y], std::string(what) + " (" + std::to_string(x) + ", " +
                                       std::to_string(y) + ") is not walkable");
    }

    void FixedSquares() {
        const std::string start = EarthCode(StartLocation);
        if (!world.Find(start))
            Report({"maps/" + start + ".txt", 0}, "the starting map " + start + " is missing");
        Walkable(start, static_cast<int>(StartX), static_cast<int>(StartY), "the start");
        Walkable(EarthCode(EndingLocation), EndingSquare.x, EndingSquare.y, "the ending's square");
        for (int era = 0; era < 5; ++era) {
            const Location* loc = world.Find(EarthCode(std::to_string(era) + "0"));
            if (!loc) continue;
            for (const Square& s : EraGatePositions[era]) {
                const int byte = loc->map[SurfaceCell(s.x, s.y)];
                if (byte != TileByte(Tile::OpenLand) && byte != TileByte(Tile::EraGate))
                    Report(loc->rowPos[static_cast<size_t>(s.y)],
                           "the era gate square (" + std::to_string(s.x) + ", " +
                               std::to_string(s.y) + ") is not open land");
            }
        }
        for (const Location& loc : world.locations)
            if (loc.kind == MapKind::Settlement)
                Walkable(loc.code, SettlementArrival.x, SettlementArrival.y, "the arrival square");
    }

    const World& world;
    std::vector<Diagnostic> out;
};

}  // namespace

std::vector<Diagnostic> CheckWorld(const World& world) {
    Checker check(world);
    check.Glyphs();
    check.Tiles();
    check.Pictures();
    if (!world.hasFigures) check.Report({"figures.txt", 0}, "no figures");
    for (const Location& loc : world.locations) {
        check.Entrances(loc);
        check.Ladders(loc);
        check.Talk(loc);
        check.Creatures(loc);
    }
    check.FixedSquares();
    return check.out;
}

}  // namespace worldc
