/*
 * Builds the world knowledge from a world folder's files. Load drives everything: for each age it
 * reads the surface first, and reads that age's places only when the surface exists, then reads
 * the far world and its castle. A surface gets its creatures lifted off, and its place entrances
 * and Vezur found. A settlement keeps its people, its ruler and only those counters that a walker
 * from the arrival square can reach. Tower and dungeon maps are kept whole. AgeOf, SettlementOf
 * and CounterOf answer later questions from what Load stored, returning null when nothing was
 * found.
 */
#include "autoplay/knowledge.h"

#include "autoplay/planner.h"
#include "commands/places.h"
#include "core/tiles.h"
#include "data/file_io.h"
#include "data/location.h"
#include "data/player_record.h"
#include "data/terrain.h"

namespace autoplay {

namespace {

// Success means only that ReadFileInto returned a value; the count it holds is not compared with
// the table's size.
bool ReadTable(const std::filesystem::path& file, std::span<uint8_t> table) {
    const auto n = ReadFileInto(file, table);
    return n.has_value();
}

// The creatures of a creature file stand on map bytes that show them; put
// back the ground each covers.
void LiftCreatures(Map& map, const CreatureTable& creatures) {
    for (int s = 0; s < CreatureSlots; ++s) {
        if (CreatureAt(creatures, s, CreatureColumn::Tile) == 0) continue;
        // Masking with 63 keeps each coordinate within the 64 by 64 surface.
        const int x = CreatureAt(creatures, s, CreatureColumn::X) & 63;
        const int y = CreatureAt(creatures, s, CreatureColumn::Y) & 63;
        // The Ground column holds the byte the creature covers, so writing it back leaves terrain
        // only. When two slots share a square, the later slot's ground is the one kept.
        map[SurfaceCell(x, y)] = CreatureAt(creatures, s, CreatureColumn::Ground);
    }
}

}  // namespace

// Scans every square, and for a counter byte tries all four directions d. The merchant is one step
// along d and the stand one step against d. For example, a counter at (10, 5) with d = 2 (east)
// has its merchant at (11, 5) and its stand at (9, 5). One counter can yield several entries if
// merchants sit on more than one side.
std::vector<Counter> FindCounters(const Map& map, bool town) {
    std::vector<Counter> out;
    for (int y = 0; y < MapSide; ++y)
        for (int x = 0; x < MapSide; ++x) {
            if (!IsCounterByte(map[SurfaceCell(x, y)])) continue;
            for (int d = 0; d < 4; ++d) {
                const auto merchant = SquareByte(map, x + StepX[d], y + StepY[d]);
                const auto stand = SquareByte(map, x - StepX[d], y - StepY[d]);
                // Either neighbour may come back empty; that direction is then skipped.
                if (!merchant || !IsMerchantByte(*merchant) || !stand ||
                    !TileOpenOnFoot(TileOfByte(*stand)))
                    continue;
                const Spot at{x - StepX[d], y - StepY[d]};
                // The shop is chosen by the quarter the stand lies in, not the counter's.
                out.push_back({at, d, ShopOf(town, QuarterOf(at.x, at.y))});
            }
        }
    return out;
}

// Returns the first occupied slot in slot order with that behaviour. Its coordinates are used
// unmasked, unlike on the surface.
std::optional<Spot> Settlement::SpeakerOf(int behaviour) const {
    for (int slot = 0; slot < CreatureSlots; ++slot)
        if (CreatureAt(people, slot, CreatureColumn::Tile) != 0 &&
            CreatureAt(people, slot, CreatureColumn::Behaviour) == behaviour)
            return Spot{CreatureAt(people, slot, CreatureColumn::X), CreatureAt(people, slot, CreatureColumn::Y)};
    return std::nullopt;
}

// The first character is the age digit: '3' gives ages[3], and FarWorld's digit gives the far
// world. Digits outside the array, and surfaces that were not loaded, give null.
const Age* WorldKnowledge::AgeOf(const std::string& code) const {
    if (code.size() != 2) return nullptr;
    const int first = code[0] - '0';
    if (first == FarWorld) return farWorld.present ? &farWorld : nullptr;
    if (first < 0 || first >= static_cast<int>(ages.size())) return nullptr;
    const Age& age = ages[static_cast<size_t>(first)];
    return age.present ? &age : nullptr;
}

namespace {

// A surface map and the places on it, from the files of `planet`.
void LoadSurface(const std::filesystem::path& folder, int planet, const std::string& code, Age& age) {
    const auto mapName = LocationFileName(MapFilePrefix, planet, code);
    // Without a map file the age stays absent, and no creature file is read.
    if (!mapName || !ReadTable(folder / *mapName, age.map)) return;
    age.present = true;
    CreatureTable creatures{};
    // The creature file is optional; its read result is ignored and the table starts zeroed.
    if (const auto name = LocationFileName(CreatureFilePrefix, planet, code))
        ReadTable(folder / *name, creatures);
    // If several slots show Vezur, the last in slot order wins.
    for (int s = 0; s < CreatureSlots; ++s)
        if (CreatureAt(creatures, s, CreatureColumn::Tile) != 0 &&
            TileOfByte(CreatureAt(creatures, s, CreatureColumn::Tile)) == Tile::Vezur)
            age.vezur = Spot{CreatureAt(creatures, s, CreatureColumn::X) & 63,
                             CreatureAt(creatures, s, CreatureColumn::Y) & 63};
    // Lifting comes before the entrance scan, so a creature standing on an entrance does not hide
    // it.
    LiftCreatures(age.map, creatures);
    for (int y = 0; y < MapSide; ++y)
        for (int x = 0; x < MapSide; ++x) {
            const int tile = TileOfByte(age.map[SurfaceCell(x, y)]);
            // Each place kind keeps only the last entrance found in row order.
            if (const PlaceEntrance* place = EntranceOf(tile)) age.places[place->kind] = Spot{x, y};
        }
}

Settlement LoadSettlement(const std::filesystem::path& folder, int planet, const std::string& code,
                          const Map& map) {
    Settlement s;
    s.code = code;
    s.map = map;
    if (const auto people = LocationFileName(CreatureFilePrefix, planet, code))
        ReadTable(folder / *people, s.people);
    for (int slot = 0; slot < CreatureSlots; ++slot)
        if (TileOfByte(CreatureAt(s.people, slot, CreatureColumn::Tile)) == Tile::Ruler)
            s.ruler = Spot{CreatureAt(s.people, slot, CreatureColumn::X),
                           CreatureAt(s.people, slot, CreatureColumn::Y)};
    // Merchants are people of the creature file: the counters are found
    // with them in place, the walks on the ground beneath.
    s.counters = FindCounters(s.map, code[1] == TownKind);
    LiftCreatures(s.map, s.people);
    // A counter behind force fields, locked doors or hurting ground serves
    // nobody who walks in at the gate.
    Grid grid;
    // The grid keeps Grid's defaults: side 64 and no wrapping.
    grid.open = [&](int x, int y) {
        const int t = TileOfByte(s.map[SurfaceCell(x, y)]);
        return TileOpenOnFoot(t) && t != Tile::Hurting && t != Tile::ForceField;
    };
    const Spot arrival{static_cast<int>(SettlementArrival.x), static_cast<int>(SettlementArrival.y)};
    // Every counter reuses the one grid with its own goal. A counter is removed when no walk from
    // the settlement arrival reaches its stand.
    std::erase_if(s.counters, [&](const Counter& c) {
        grid.goal = [&](int x, int y) { return x == c.stand.x && y == c.stand.y; };
        return !PlanWalk(grid, arrival);
    });
    return s;
}

}  // namespace

// Returns true only when the start location's surface loaded; every other missing file is skipped
// silently.
bool WorldKnowledge::Load(const std::filesystem::path& folder) {
    bool start = false;
    for (int era = 0; era < static_cast<int>(ages.size()); ++era) {
        const std::string surface = std::to_string(era) + SurfaceKind;
        Age& age = ages[static_cast<size_t>(era)];
        LoadSurface(folder, 0, surface, age);
        if (!age.present) continue;
        if (surface == StartLocation) start = true;
        // Kinds are consecutive characters from VillageKind to DungeonKind. Those from TowerKind
        // upward are stored raw in below, and the rest become settlements.
        for (char kind = VillageKind; kind <= DungeonKind; ++kind) {
            const std::string code = std::to_string(era) + kind;
            const auto name = LocationFileName(MapFilePrefix, 0, code);
            if (!name) continue;
            Map map{};
            if (!ReadTable(folder / *name, map)) continue;
            if (kind >= TowerKind) {
                below[code] = map;
                continue;
            }
            Settlement s = LoadSettlement(folder, 0, code, map);
            settlements[code] = std::move(s);
        }
    }
    // The far world and its castle.
    const std::string far = std::to_string(FarWorld);
    // The far world's files use FarWorld as the planet number, and neither the far world nor its
    // castle affects the return value.
    LoadSurface(folder, FarWorld, far + SurfaceKind, farWorld);
    const std::string castle = far + CastleKind;
    if (const auto name = LocationFileName(MapFilePrefix, FarWorld, castle)) {
        Map map{};
        if (ReadTable(folder / *name, map)) settlements[castle] = LoadSettlement(folder, FarWorld, castle, map);
    }
    return start;
}

const Settlement* WorldKnowledge::SettlementOf(const std::string& code) const {
    const auto it = settlements.find(code);
    return it == settlements.end() ? nullptr : &it->second;
}

// Returns the first counter of that shop in the order FindCounters found them.
const Counter* WorldKnowledge::CounterOf(const std::string& code, Shop shop) const {
    const Settlement* s = SettlementOf(code);
    if (!s) return nullptr;
    for (const Counter& c : s->counters)
        if (c.shop == shop) return &c;
    return nullptr;
}

}  // namespace autoplay
