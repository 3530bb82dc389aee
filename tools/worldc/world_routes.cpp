// The routes of the built world, walked with the game's own rules of terrain,
// entrances, ladders and the era gate.

#include "worldc/world_routes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/places.h"
#include "core/directions.h"
#include "data/creature_table.h"
#include "data/dungeon_cell.h"
#include "data/era_gate.h"
#include "data/player_record.h"
#include "space/space_rules.h"

namespace fs = std::filesystem;

namespace worldc {

namespace {

// The gate table has one row per era and one square per gate slot; these counts bound every loop
// over eras and slots below.
constexpr int Eras = static_cast<int>(std::size(EraGatePositions));
constexpr int GateSlots = static_cast<int>(std::size(EraGatePositions[0]));

// Writes a square as "(x, y)", e.g. "(12, 40)".
std::string SquareText(Square s) {
    return "(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
}

// Reads a whole file of exactly `size` bytes; false when missing. A file of
// another size is named in `damaged`.
template <size_t N>
bool ReadExact(const fs::path& file, std::array<uint8_t, N>& into,
               std::vector<std::string>& damaged) {
    std::error_code ec;
    // A missing file returns false without a note; the caller decides whether its absence matters.
    if (!fs::is_regular_file(file, ec)) return false;
    // A wrong size is noted and nothing is read, so the location is treated like one without that
    // file.
    if (fs::file_size(file, ec) != N) {
        damaged.push_back(file.filename().string() + " is not " + std::to_string(N) + " bytes");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(N));
    // Also false when the read comes up short.
    return static_cast<bool>(in);
}

// The planet-0 file suffix of an era's surface: the era's digit followed by SurfaceKind.
std::string EraSurface(int era) {
    return FileSuffix(0, std::string(1, static_cast<char>('0' + era)) + SurfaceKind);
}

// The place an entrance tile on the surface `surface` leads to.
std::string PlaceBehind(const std::string& surface, const PlaceEntrance& place) {
    // Keeps the first two characters of the surface's suffix and appends the entrance's kind
    // character.
    return surface.substr(0, 2) + place.kind;
}

const char* PlaceName(const PlaceEntrance& place) {
    // "ENTER-TOWN" names the place after its dash.
    const char* dash = place.message;
    while (*dash && *dash != '-') ++dash;
    // Without a dash, the whole message serves as the name.
    return *dash ? dash + 1 : place.message;
}

// The squares next to (x, y) on a settlement or surface map.
std::vector<Square> Neighbours(const MapTables& t, int x, int y) {
    std::vector<Square> out;
    for (const Direction& d : ArrowDirections) {
        const int nx = x + d.dx, ny = y + d.dy;
        // Surface coordinates are masked with MapSide - 1 to wrap across the edges. A settlement
        // drops any neighbour that SettlementCell refuses.
        if (t.kind == LocationKind::Surface)
            out.push_back({nx & (MapSide - 1), ny & (MapSide - 1)});
        else if (SettlementCell(nx, ny))
            out.push_back({nx, ny});
    }
    return out;
}

// Asks whether any square next to (x, y) was reached; the square itself is not tested.
bool NextToReached(const MapTables& t, const Reach& reach, int x, int y) {
    for (const Square& s : Neighbours(t, x, y))
        if (reach[SurfaceCell(s.x, s.y)]) return true;
    return false;
}

}  // namespace

const MapTables* BuiltWorld::Find(const std::string& suffix) const {
    // Null when the suffix had no map file.
    const auto it = locations.find(suffix);
    return it == locations.end() ? nullptr : &it->second;
}

std::string FileSuffix(int planet, const std::string& code) {
    // An empty string when no file name exists for that planet and code.
    return LocationFileName("", planet, code).value_or("");
}

// Builds the table of every location whose map file exists. Planet 0 has one set of places per
// era, its codes starting with the era digit; each other landable planet has one set starting with
// its own number. Kinds run from SurfaceKind to DungeonKind.
BuiltWorld ReadBuiltWorld(const std::string& dir) {
    BuiltWorld world;
    for (int planet = 0; planet < LandablePlanets; ++planet) {
        const int firsts = planet == 0 ? Eras : 1;
        for (int first = 0; first < firsts; ++first)
            for (char kind = SurfaceKind; kind <= DungeonKind; ++kind) {
                const char digit = static_cast<char>('0' + (planet == 0 ? first : planet));
                const std::string code{digit, kind};
                MapTables t;
                const auto name = [&](const char* prefix) {
                    return fs::path(dir) / LocationFileName(prefix, planet, code).value_or("");
                };
                // A map file that is absent or of the wrong size leaves the location out.
                if (!ReadExact(name(MapFilePrefix), t.map, world.damaged)) continue;
                // A place with a map has its creature and talk files too.
                std::array<uint8_t, 256> talk{};
                // The talk bytes are read only to check the file. A file that does not exist is
                // noted as missing; one of the wrong size was already noted by ReadExact.
                for (const auto& [prefix, ok] :
                     {std::pair{CreatureFilePrefix,
                                ReadExact(name(CreatureFilePrefix), t.creatures, world.damaged)},
                      std::pair{TalkFilePrefix,
                                ReadExact(name(TalkFilePrefix), talk, world.damaged)}})
                    if (!ok && !fs::exists(name(prefix)))
                        world.damaged.push_back(name(prefix).filename().string() + " is missing");
                t.kind = KindOf(code);
                t.tower = IsTower(code);
                world.locations[FileSuffix(planet, code)] = t;
            }
    }
    return world;
}

// Checks that a player on foot from the start square reaches a settlement with files in the
// start's own era. For every other era, the gate square leading there must be reached, then a
// settlement with files beyond it. Each failure becomes one message.
std::vector<std::string> StartToEachEra(const BuiltWorld& world) {
    std::vector<std::string> out;
    // The first character of StartLocation is the start era's digit.
    const int startEra = StartLocation[0] - '0';
    const std::string start = FileSuffix(0, StartLocation);
    const MapTables* surface = world.Find(start);
    if (!surface) return {"the start's surface " + start + " has no files"};
    const Square from{static_cast<int>(StartX), static_cast<int>(StartY)};
    const Reach home = WalkOnFoot(*surface, from);

    // A settlement of the era whose surface is `t`, reached in `reach`.
    auto settlementReached = [&](const std::string& code, const MapTables& t, const Reach& reach) {
        for (size_t i = 0; i < reach.size(); ++i) {
            // Counts only reached entrance squares whose place is not a dungeon and has files.
            const PlaceEntrance* place = EntranceOf(TileOfByte(t.map[i]));
            if (reach[i] && place && !place->dungeon && world.Find(PlaceBehind(code, *place)))
                return true;
        }
        return false;
    };
    for (int era = 0; era < Eras; ++era) {
        const std::string code = EraSurface(era);
        if (era == startEra) {
            if (!settlementReached(code, *surface, home))
                out.push_back("era " + std::to_string(era) +
                              ": no settlement with files is reached on foot from the start " +
                              SquareText(from) + " of " + code);
            continue;
        }
        // Finds the start era's gate slot whose target is this era.
        int slot = 0;
        while (slot < GateSlots && EraGateTarget(slot, startEra) != era) ++slot;
        const Square gate = EraGatePositions[startEra][slot];
        if (!home[SurfaceCell(gate.x, gate.y)]) {
            out.push_back("era " + std::to_string(era) + ": the era gate square " + SquareText(gate) +
                          " of " + start +
                          " that leads there is not reached on foot from the start");
            continue;
        }
        const MapTables* there = world.Find(code);
        if (!there) {
            out.push_back("era " + std::to_string(era) + ": its surface " + code + " has no files");
            continue;
        }
        // The arrival square is the same slot in the target era's row of the gate table.
        const Square arrival = EraGatePositions[era][slot];
        if (!settlementReached(code, *there, WalkOnFoot(*there, arrival)))
            out.push_back(
                "era " + std::to_string(era) +
                ": no settlement with files is reached on foot from the era gate square " +
                SquareText(arrival) + " of " + code);
    }
    return out;
}

// On each era surface, from each gate square, every kind of entrance must appear on the map and at
// least one copy must be reached on foot. A missing entrance is therefore reported once per gate
// square.
std::vector<std::string> GatesToPlaces(const BuiltWorld& world) {
    std::vector<std::string> out;
    for (int era = 0; era < Eras; ++era) {
        const std::string code = EraSurface(era);
        const MapTables* surface = world.Find(code);
        if (!surface) {
            out.push_back(code + " (the surface of era " + std::to_string(era) + ") has no files");
            continue;
        }
        for (const Square& gate : EraGatePositions[era]) {
            const Reach reach = WalkOnFoot(*surface, gate);
            for (const PlaceEntrance& place : PlaceEntrances) {
                bool present = false, reached = false;
                for (size_t i = 0; i < reach.size(); ++i)
                    if (TileOfByte(surface->map[i]) == place.tile) {
                        present = true;
                        reached = reached || reach[i];
                    }
                if (!present)
                    out.push_back(code + ": no " + PlaceName(place) + " entrance on the map");
                else if (!reached)
                    out.push_back(code + ": no " + PlaceName(place) +
                                  " is reached on foot from the era gate square " + SquareText(gate));
            }
        }
    }
    return out;
}

// For each dungeon that is not a tower: a ladder out must be reached, the last level must be
// reached, and a chest on it must be reached.
std::vector<std::string> DungeonsToDeepest(const BuiltWorld& world) {
    std::vector<std::string> out;
    for (const auto& [code, t] : world.locations) {
        if (t.kind != LocationKind::Dungeon || t.tower) continue;
        const DungeonReach reach = WalkDungeon(t);
        const int last = Cell::Levels - 1;
        if (!reach.wayOut)
            out.push_back(code + ": no ladder out to the surface is reached from " +
                          SquareText(DungeonArrival) + " of level 0");
        if (reach.deepest < last) {
            out.push_back(code + ": level " + std::to_string(last) + " is not reached from " +
                          SquareText(DungeonArrival) +
                          " of level 0 (deepest reached: " + std::to_string(reach.deepest) + ")");
            // A chest on the last level is sought only when that level was reached.
            continue;
        }
        bool chest = false;
        for (int y = 0; y < Cell::Side; ++y)
            for (int x = 0; x < Cell::Side; ++x) {
                const size_t at = DungeonCell(last, x, y);
                // Only the feature bits of a cell are compared with Chest.
                chest =
                    chest || (reach.cells[at] && (t.map[at] & Cell::FeatureMask) == Cell::Chest);
            }
        if (!chest) out.push_back(code + ": no chest is reached on level " + std::to_string(last));
    }
    return out;
}

// Checks every Vezur on a surface or settlement from each entry square. Walking with keys but no
// ring must not reach her, and walking with the ring as well must. Her escape square must likewise
// lie behind the force fields.
std::vector<std::string> VezurBehindFields(const BuiltWorld& world) {
    std::vector<std::string> out;
    bool found = false;
    for (const auto& [code, t] : world.locations) {
        if (t.kind == LocationKind::Dungeon) continue;
        for (int slot = 0; slot < CreatureSlots; ++slot) {
            if (CreatureAt(t.creatures, slot, CreatureColumn::Tile) != TileByte(Tile::Vezur))
                continue;
            found = true;
            const Square vezur{CreatureAt(t.creatures, slot, CreatureColumn::X),
                               CreatureAt(t.creatures, slot, CreatureColumn::Y)};
            const Square escape{vezur.y, vezur.x};  // a wound sends her to the mirrored square
            const std::string where = "Vezur at " + SquareText(vezur) + " of " + code;
            // Where a player comes in: a settlement's arrival square, or the
            // era gate's squares of a surface of Earth.
            std::vector<Square> entries;
            if (t.kind == LocationKind::Settlement) {
                entries.push_back(SettlementArrival);
            } else {
                for (int era = 0; era < Eras; ++era)
                    if (EraSurface(era) == code)
                        entries.assign(std::begin(EraGatePositions[era]),
                                       std::end(EraGatePositions[era]));
            }
            if (entries.empty()) {
                out.push_back(where + ": neither a settlement nor a surface the era gate reaches");
                continue;
            }
            for (const Square& entry : entries) {
                // Both walks pass locked doors and differ only in the ring, so a square reached in
                // the second walk alone lies behind force fields.
                const Reach without = WalkOnFoot(t, entry, {false, true});
                const Reach with = WalkOnFoot(t, entry, {true, true});
                if (NextToReached(t, without, vezur.x, vezur.y))
                    out.push_back(where + ": reached from " + SquareText(entry) +
                                  " without the ring; no force field seals her");
                if (!NextToReached(t, with, vezur.x, vezur.y))
                    out.push_back(where + ": not reached from " + SquareText(entry) +
                                  " even with the ring");
                if (NextToReached(t, without, escape.x, escape.y) ||
                    !NextToReached(t, with, escape.x, escape.y))
                    out.push_back(where + ": her escape square " + SquareText(escape) +
                                  " is not inside her sealed chamber as seen from " + SquareText(entry));
            }
        }
    }
    // A world with no Vezur at all is itself reported.
    if (!found)
        out.push_back("no surface or settlement holds Vezur (creature tile byte " +
                      std::to_string(TileByte(Tile::Vezur)) + ")");
    return out;
}

}  // namespace worldc
