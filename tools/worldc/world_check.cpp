// The checks that refuse a world the game could not play.

#include <deque>

#include "commands/places.h"
#include "core/directions.h"
#include "data/dungeon_cell.h"
#include "data/era_gate.h"
#include "data/file_names.h"
#include "data/location.h"
#include "data/player_record.h"
#include "data/terrain.h"
#include "space/space_rules.h"
#include "title/ending.h"
#include "town/town_rules.h"
#include "worldc/world.h"
#include "worldc/world_balance.h"
#include "worldc/world_reach.h"

namespace worldc {

namespace {

// Squares of flight from where a craft comes down to open land that count as
// easy: four seconds at the flight timer's pace.
constexpr int EasyFlight = 16;

// Formats a square for messages as "(x, y)"; for example, At(3, 12) gives "(3, 12)".
std::string At(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Collects every problem in `out` instead of stopping at the first, so one run lists them all.
// Each check appends through Report, and CheckWorld returns the list in the order the checks ran.
// The checker keeps a reference to the world, so the world must outlive it.
class Checker {
public:
    explicit Checker(const World& w) : world(w) {}

    void Report(const SourcePos& pos, const std::string& message) { out.push_back({pos, message}); }

    // Every code from 32 to 95 must have a glyph. Talk strings and picture text then need a glyph
    // for each character they use. Characters are read as unsigned char, so a byte above 127 is
    // looked up as 128..255 rather than as a negative code.
    void Glyphs() {
        for (int c = 32; c <= 95; ++c)
            if (!world.glyphs.count(c))
                Report({"font.txt", 0}, std::string("no glyph for '") + static_cast<char>(c) +
                                            "' (" + std::to_string(c) + "), which the game prints");
        // Talk strings may use '|' without a glyph; picture text below has no such exception.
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
        // Each of the 64 tile entries must have been read. A missing one is placed by the nearest
        // read entries on either side. For example, with tiles 10 and 11 missing and tiles 9 and
        // 12 read, tile 10 is reported "between tile 9 ... and tile 12 ...". A missing tile 0 gets
        // only "before". If no tile was read at all, the message gives no place.
        for (int t = 0; t < 64; ++t) {
            if (world.tiles[t]) continue;
            int before = t - 1, after = t + 1;
            while (before >= 0 && !world.tiles[before]) --before;
            while (after < 64 && !world.tiles[after]) ++after;
            // Called only with an index at which a scan above stopped, which is always a read
            // entry, so there is a line to name.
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
        // Every name in PictureFile::All needs a picture of that name; the report points at the
        // file that would hold it.
        for (const char* name : PictureFile::All) {
            bool found = false;
            for (const Picture& p : world.pictures) found = found || p.name == name;
            if (!found) Report({std::string("pictures/") + name + ".txt", 0}, "picture is missing");
        }
    }

    // Only surface maps hold entrances. Each of the 64 by 64 squares whose tile is an entrance
    // must lead to a location the world has files for. The report points at the source line of
    // that square's map row.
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

    // Each usable ladder must lead to a level inside the dungeon and arrive over a usable ladder
    // going the other way at the same x and y. Level 0 must also have a walkable arrival square
    // and a ladder out to the surface. The tower flag is passed to LadderLeadsTo, which decides
    // the level each ladder reaches.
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
                        // The map rows of all levels are stacked in the source, Side rows per
                        // level, so level l, row y is entry l * Side + y. With 16 rows a level,
                        // level 2 row 5 would be entry 37.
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
        // The arrival square is on level 0, whose rows come first, so rowPos[arrival.y] names its
        // row.
        if (!DungeonCellOpen(cell(0, arrival.x, arrival.y)))
            Report(loc.rowPos[static_cast<size_t>(arrival.y)],
                   "the arrival square (" + std::to_string(arrival.x) + ", " +
                       std::to_string(arrival.y) + ") of level 0 is not walkable");
        // Both ladder directions are tried because LadderLeadsTo decides which one leaves for the
        // surface; any ladder with a negative target is enough.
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
        // Only the overflow flag is wanted; the packed bytes are thrown away.
        loc.TalkBytes(&overflow);
        if (overflow) Report(loc.pos, "the talk strings need more than 256 bytes");
    }

    // Dungeon creatures use 16 by 16 squares per level, and other creatures use the 64 by 64 map.
    // A creature outside the map, or a dungeon creature on no valid level, skips the remaining
    // tests, because those tests index the map and perLevel with its coordinates and level.
    // Surface and settlement maps are capped at 32 creatures in all, reported once. Dungeons are
    // capped at two creatures a level.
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
                // The count rises before the test, so on a level with three creatures only the
                // third is reported.
                if (++perLevel[c.level] > 2) Report(c.pos, "a level holds at most two creatures");
                if (c.tile < 1 || c.tile > 7) Report(c.pos, "creature type out of 1..7");
                if (!DungeonCellOpenToCreatures(loc.map[DungeonCell(c.level, c.x, c.y)]))
                    Report(c.pos, "creature on a square it cannot stand on");
                continue;
            }
            // A tile outside 0..63 skips the ground test below, which looks the tile up.
            if (c.tile < 0 || c.tile > 63) {
                Report(c.pos, "tile out of 0..63");
                continue;
            }
            // A creature that never moves (Vezur) stands on ground the
            // player could walk on, which is what shows when she is gone.
            const int ground = loc.map[SurfaceCell(c.x, c.y)];
            // A moving creature is judged by the ground its kind may stand on; one that never
            // moves is judged by whether the player could walk there.
            const bool moves = IsLandMover(c.tile) || IsWaterMover(c.tile);
            if (moves ? !CreatureGroundAllows(c.tile, ground) : !TileOpenOnFoot(TileOfByte(ground)))
                Report(c.pos, "creature on a square it cannot stand on");
            // A behaviour of 128 or more names talk string behaviour - 128; for example, behaviour
            // 130 needs at least three talk strings.
            if (c.behaviour >= 128 && TalkString(loc, c.behaviour - 128) == nullptr)
                Report(c.pos,
                       "talk:" + std::to_string(c.behaviour - 128) + " names no talk string");
        }
    }

    // Returns null for any n outside loc.talk, including a negative n.
    static const std::string* TalkString(const Location& loc, int n) {
        return n >= 0 && n < static_cast<int>(loc.talk.size()) ? &loc.talk[n] : nullptr;
    }

    // The world's name for a location of Earth: the suffix of its file names.
    static std::string EarthCode(const std::string& code) {
        // Earth is planet 0. When the code has no file name, the result is empty.
        return LocationFileName("", 0, code).value_or("");
    }

    // A missing location is passed over without a report. FixedSquares reports a missing starting
    // map itself, but a missing ending map gets no report.
    void Walkable(const std::string& code, int x, int y, const char* what) {
        const Location* loc = world.Find(code);
        if (!loc) return;
        if (!TileOpenOnFoot(TileOfByte(loc->MapBytes()[SurfaceCell(x, y)])))
            Report(loc->rowPos[y], std::string(what) + " (" + std::to_string(x) + ", " +
                                       std::to_string(y) + ") is not walkable");
    }

    // Checks the squares the game fixes by number: the start, the ending's square, each era gate,
    // and every settlement's arrival square. Era gates are looked for on the Earth map whose code
    // is the era digit followed by 0; for example, era 3 reads "30".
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
                // A square already drawn as an era gate passes, as does open land.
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

    // Every settlement can be left: its arrival square reaches an edge on foot,
    // past no force field and through no locked door.
    void ArrivalReachesEdge(const Location& loc) {
        if (loc.kind != MapKind::Settlement) return;
        // The walk uses the default WalkRules, unlike Shops and QuestPerson, which pass {true,
        // true}. The first reached edge square ends the check; otherwise a single report names the
        // arrival square.
        const Reach reach = WalkOnFoot(TablesOf(loc), SettlementArrival);
        for (int y = 0; y < MapSide; ++y)
            for (int x = 0; x < MapSide; ++x)
                if (reach[SurfaceCell(x, y)] && OnSettlementEdge(x, y)) return;
        Report(loc.rowPos[static_cast<size_t>(SettlementArrival.y)],
               "the arrival square " + At(SettlementArrival.x, SettlementArrival.y) +
                   " reaches no edge: a player cannot walk out of " + loc.code);
    }

    // A shop is a merchant behind a counter, served from the square before the
    // counter; which shop it is depends on that square's quarter. The counters
    // the world draws for shops must each have a merchant, who is a creature
    // (so that the steal and transact rules find a person) standing in the
    // quarter the player is served from.
    void Shops(const Location& loc) {
        if (loc.kind != MapKind::Settlement) return;
        // The second character of the location code tells a town (TownKind) from other
        // settlements, and ShopOf is asked with that flag.
        const char kind = loc.LocationCode()[1];
        const MapTables tables = TablesOf(loc);
        // Tiles are read from WalkedGround. There, the square of a creature that moves shows the
        // ground under it instead of the map byte.
        const auto ground = WalkedGround(tables);
        // Ring and keys are allowed, so a counter still counts as served when its player square
        // lies behind a force field or locked door.
        const Reach reach = WalkOnFoot(tables, SettlementArrival, {true, true});
        auto tileAt = [&](int x, int y) { return TileOfByte(ground[SurfaceCell(x, y)]); };
        auto inMap = [](int x, int y) { return SettlementCell(x, y).has_value(); };
        std::vector<bool> served(ground.size(), false);  // counter squares with a merchant behind
        for (int my = 0; my < MapSide; ++my)
            for (int mx = 0; mx < MapSide; ++mx) {
                if (!IsMerchantTile(tileAt(mx, my))) continue;
                const Creature* person = nullptr;
                // If several creatures share the square, the last one in the list is taken.
                for (const Creature& c : loc.creatures)
                    if (c.x == mx && c.y == my) person = &c;
                // For direction d, the counter is one step back from the merchant and the player
                // square two steps back. With d of (1, 0) and the merchant at (10, 5), the counter
                // is (9, 5) and the player stands at (8, 5).
                for (const Direction& d : ArrowDirections) {
                    const int cx = mx - d.dx, cy = my - d.dy;
                    const int px = cx - d.dx, py = cy - d.dy;
                    if (!inMap(px, py) || !IsCounterTile(tileAt(cx, cy))) continue;
                    if (!reach[SurfaceCell(px, py)]) continue;
                    // Marking the counter lets the run search below find a merchant through any
                    // square of its run.
                    served[SurfaceCell(cx, cy)] = true;
                    const SourcePos& pos =
                        person ? person->pos : loc.rowPos[static_cast<size_t>(my)];
                    // The shop a player gets depends on the quarter of the square they stand on,
                    // so it must match the shop of the merchant's own quarter.
                    const Shop shop = ShopOf(kind == TownKind, QuarterOf(px, py));
                    const Shop own = ShopOf(kind == TownKind, QuarterOf(mx, my));
                    if (shop != own)
                        Report(pos, std::string("the merchant at ") + At(mx, my) +
                                        " stands in the " + ShopName(own) +
                                        "'s quarter but is served from " + At(px, py) +
                                        ", where the counter opens the " + ShopName(shop));
                    if (!person)
                        Report(pos, "the merchant at " + At(mx, my) +
                                        " behind a counter is drawn in the map but is no creature");
                }
            }
        // Each run of shop counters needs a merchant behind one of its squares.
        std::vector<bool> seen(ground.size(), false);
        // Flood-fills each run of adjacent shop counters once; seen keeps every square to a single
        // run. An unserved run gives one report, placed at its first square in row order.
        for (int y = 0; y < MapSide; ++y)
            for (int x = 0; x < MapSide; ++x) {
                if (seen[SurfaceCell(x, y)] || !ShopCounter(tileAt(x, y))) continue;
                bool hasMerchant = false;
                std::deque<Square> run{{x, y}};
                seen[SurfaceCell(x, y)] = true;
                while (!run.empty()) {
                    const Square s = run.front();
                    run.pop_front();
                    hasMerchant = hasMerchant || served[SurfaceCell(s.x, s.y)];
                    for (const Direction& d : ArrowDirections) {
                        const int nx = s.x + d.dx, ny = s.y + d.dy;
                        if (!inMap(nx, ny) || seen[SurfaceCell(nx, ny)] ||
                            !ShopCounter(tileAt(nx, ny)))
                            continue;
                        seen[SurfaceCell(nx, ny)] = true;
                        run.push_back({nx, ny});
                    }
                }
                if (!hasMerchant)
                    Report(loc.rowPos[static_cast<size_t>(y)],
                           "the shop counter at " + At(x, y) +
                               " has no merchant behind it that a player can be served by");
            }
    }

    // The tiles the world draws as shop counters: every tile from the first
    // counter on serves, but the plain counter and the counter with wares are
    // kept for shops.
    static bool ShopCounter(int tile) {
        constexpr int PlainCounter = Tile::FirstCounter;
        constexpr int CounterWithWares = Tile::FirstCounter + 1;
        return tile == PlainCounter || tile == CounterWithWares;
    }

    // A person the talk and offer rules look for: a creature of `behaviour`
    // that a player can stand next to.
    void QuestPerson(const Location& loc, int behaviour, const std::string& role) {
        // Reach allows ring and keys. A negative behaviour stands for any creature that
        // AttributeGiftBehaviour accepts. The check passes as soon as one matching creature has a
        // neighbour inside the settlement that the walk reached. Otherwise a single report tells
        // apart "no such creature" from "one nobody can stand next to".
        const MapTables tables = TablesOf(loc);
        const Reach reach = WalkOnFoot(tables, SettlementArrival, {true, true});
        bool exists = false;
        for (const Creature& c : loc.creatures) {
            const bool matches =
                behaviour < 0 ? AttributeGiftBehaviour(c.behaviour) : c.behaviour == behaviour;
            if (!matches) continue;
            exists = true;
            for (const Direction& d : ArrowDirections) {
                const int x = c.x + d.dx, y = c.y + d.dy;
                if (SettlementCell(x, y) && reach[SurfaceCell(x, y)]) return;
            }
        }
        Report(loc.pos,
               exists ? role + " stands where no player can come next to them" : "no " + role);
    }

    void QuestPeople() {
        // A missing ring location, or one that is not a settlement, is passed over without a
        // report; the offer location below is treated the same way. The talk index in the messages
        // is the behaviour less Behaviour::Speaker.
        const Location* ring = world.Find(FileOfCode(RingFlagLocation));
        if (ring && ring->kind == MapKind::Settlement)
            QuestPerson(*ring, RingFlagBehaviour,
                        "person of behaviour " + std::to_string(RingFlagBehaviour) +
                            " (talk:" + std::to_string(RingFlagBehaviour - Behaviour::Speaker) +
                            "), whose talk earns the ring");
        const Location* offers = world.Find(FileOfCode(OfferLocation));
        if (!offers || offers->kind != MapKind::Settlement) return;
        // -1 marks the attribute givers, who are matched in QuestPerson by AttributeGiftBehaviour
        // instead of by a single behaviour.
        const struct {
            int behaviour;
            const char* gives;
        } people[] = {{QuickSwordBehaviour, "the quick sword"},
                      {RingBehaviour, "the ring"},
                      {WeaponGiftBehaviour, "a weapon"},
                      {-1, "attributes"}};
        for (const auto& p : people)
            QuestPerson(*offers, p.behaviour,
                        p.behaviour < 0
                            ? std::string("person of behaviour 128 or 132 on, who gives ") + p.gives
                            : "person of behaviour " + std::to_string(p.behaviour) +
                                  " (talk:" + std::to_string(p.behaviour - Behaviour::Speaker) +
                                  "), who gives " + p.gives + " for an offer");
    }

    // The file suffix of a LocationCode the rules name: an era of Earth for
    // a first digit up to 4, the planet otherwise ("93" is planet X's castle).
    static std::string FileOfCode(const std::string& code) {
        // Reads code[0], so code must not be empty. For example, "93" gives planet 9, while "21"
        // gives planet 0, an era of Earth.
        const int planet = code[0] - '0';
        return LocationFileName("", code[0] >= '5' ? planet : 0, code).value_or("");
    }

    // With a rocket in the world every body can be landed on. A craft comes
    // down over the square it left from: where a rocket stands, or open land
    // of any surface it landed on before. From each such square open land
    // must lie within easy flight.
    void Landings() {
        // The first location in world order that is not a dungeon and has a rocket tile, scanned
        // row by row, anchors the reports; later locations are skipped once it is found. With no
        // rocket anywhere, the whole check is skipped.
        const Location* rocketAt = nullptr;
        Square rocket{};
        for (const Location& loc : world.locations) {
            if (loc.kind == MapKind::Dungeon || rocketAt) continue;
            for (int i = 0; i < MapSide * MapSide && !rocketAt; ++i)
                if (TileOfByte(loc.map[static_cast<size_t>(i)]) == Tile::Rocket) {
                    rocketAt = &loc;
                    rocket = {i % MapSide, i / MapSide};
                }
        }
        if (!rocketAt) return;
        std::vector<const Location*> landable;
        // Each landable planet's landing location must exist. A missing one is reported at the
        // rocket's row, and only existing ones go on to the flight test.
        for (int p = 0; p < LandablePlanets; ++p) {
            const std::string file = LocationFileName("", p, LandingCode(p).value_or("")).value_or("");
            const Location* loc = world.Find(file);
            if (loc)
                landable.push_back(loc);
            else
                Report(rocketAt->rowPos[static_cast<size_t>(rocket.y)],
                       "a rocket stands at " + At(rocket.x, rocket.y) + ", but " + file +
                           ", where a landing on planet " + std::to_string(p) +
                           " comes down, has no files");
        }
        // Launch squares are gathered by index across maps, all of which share the MapSide by
        // MapSide layout. An index is marked by a rocket on any surface map, or by any square a
        // craft can land on in a landable map.
        std::vector<bool> launch(MapSide * MapSide, false);
        for (const Location& loc : world.locations)
            if (loc.kind == MapKind::Surface)
                for (size_t i = 0; i < launch.size(); ++i)
                    if (TileOfByte(loc.map[i]) == Tile::Rocket) launch[i] = true;
        for (const Location* loc : landable)
            for (size_t i = 0; i < launch.size(); ++i)
                if (CraftCanLandOn(loc->map[i])) launch[i] = true;
        // On each landable map, every launch index must lie within EasyFlight of land. Each map
        // gets at most one report, naming the first far square in row order and counting the rest.
        // For example, far squares at indexes 70 and 200 on a 64-wide map give worst (6, 1) and
        // "(and 1 more squares)".
        for (const Location* loc : landable) {
            const std::vector<int> flight = FlightToLand(*loc);
            int far = 0;
            Square worst{};
            for (size_t i = 0; i < launch.size(); ++i)
                if (launch[i] && flight[i] > EasyFlight) {
                    if (far++ == 0)
                        worst = {static_cast<int>(i) % MapSide, static_cast<int>(i) / MapSide};
                }
            if (far > 0)
                Report(loc->pos,
                       "a craft coming down over " + At(worst.x, worst.y) +
                           (far > 1 ? " (and " + std::to_string(far - 1) + " more squares)"
                                    : std::string()) +
                           " finds no open land within " + std::to_string(EasyFlight) +
                           " squares of flight");
        }
    }

    // Squares of flight from each square to the nearest square a craft can
    // land on; the craft turns freely and the map wraps. Past reach: a large value.
    static std::vector<int> FlightToLand(const Location& loc) {
        // Searches breadth-first from all landable squares at once, so the first time a square is
        // reached gives its least distance: one more than the square it was reached from. Queued
        // squares are rebuilt from their index, which keeps their coordinates on the map after a
        // step over an edge. A map with nowhere to land leaves every square at Unreached, which is
        // far above EasyFlight.
        constexpr int Unreached = 1 << 20;
        std::vector<int> dist(MapSide * MapSide, Unreached);
        std::deque<Square> queue;
        for (int i = 0; i < MapSide * MapSide; ++i)
            if (CraftCanLandOn(loc.map[static_cast<size_t>(i)])) {
                dist[static_cast<size_t>(i)] = 0;
                queue.push_back({i % MapSide, i / MapSide});
            }
        while (!queue.empty()) {
            const Square s = queue.front();
            queue.pop_front();
            for (const Direction& d : ArrowDirections) {
                const size_t at = SurfaceCell(s.x + d.dx, s.y + d.dy);
                if (dist[at] != Unreached) continue;
                dist[at] = dist[SurfaceCell(s.x, s.y)] + 1;
                queue.push_back({static_cast<int>(at) % MapSide, static_cast<int>(at) / MapSide});
            }
        }
        return dist;
    }

    // Referenced, not owned.
    const World& world;
    std::vector<Diagnostic> out;
};

}  // namespace

std::vector<Diagnostic> CheckWorld(const World& world, CheckOptions options) {
    // Runs whole-file checks first, then the checks of each location, then the checks that look
    // across locations; the diagnostics keep this order.
    Checker check(world);
    check.Glyphs();
    check.Tiles();
    check.Pictures();
    // hasFigures is set only at the end of ReadFigures, which returns early when figures.txt
    // cannot be opened.
    if (!world.hasFigures) check.Report({"figures.txt", 0}, "no figures");
    for (const Location& loc : world.locations) {
        check.Entrances(loc);
        check.Ladders(loc);
        check.Talk(loc);
        check.Creatures(loc);
        check.ArrivalReachesEdge(loc);
        check.Shops(loc);
    }
    check.QuestPeople();
    check.Landings();
    check.FixedSquares();
    // Design rules add their diagnostics after all the others, and only when asked for.
    if (options.designRules)
        for (const Diagnostic& d : CheckDesign(world)) check.out.push_back(d);
    return check.out;
}

}  // namespace worldc
