// Reachability of the built default world: the routes a player takes, walked
// on the maps (not played). The walker itself is tested on small fixtures.

#include "worldc/world_reach.h"

#include <gtest/gtest.h>

#include <fstream>

#include "commands/places.h"
#include "core/tiles.h"
#include "data/creature_table.h"
#include "data/dungeon_cell.h"
#include "data/era_gate.h"
#include "data/player_record.h"
#include "test_support.h"
#include "worldc/world_routes.h"

using namespace worldc;

namespace {

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += "  " + f + "\n";
    return all;
}

// A 64 x 64 map of one tile, with cells set by the test.
MapTables Filled(LocationKind kind, int tile) {
    MapTables t;
    t.kind = kind;
    t.map.fill(static_cast<uint8_t>(TileByte(tile)));
    return t;
}

void Set(MapTables& t, int x, int y, int tile) {
    t.map[SurfaceCell(x, y)] = static_cast<uint8_t>(TileByte(tile));
}

// Puts a creature into the map as the compiler does: its tile in the map,
// the covered byte in the table.
void AddCreature(MapTables& t, int slot, int x, int y, int tile, int behaviour) {
    CreatureAt(t.creatures, slot, CreatureColumn::X) = static_cast<uint8_t>(x);
    CreatureAt(t.creatures, slot, CreatureColumn::Y) = static_cast<uint8_t>(y);
    CreatureAt(t.creatures, slot, CreatureColumn::HitPoints) = 10;
    CreatureAt(t.creatures, slot, CreatureColumn::Tile) = static_cast<uint8_t>(TileByte(tile));
    CreatureAt(t.creatures, slot, CreatureColumn::Ground) = t.map[SurfaceCell(x, y)];
    CreatureAt(t.creatures, slot, CreatureColumn::Behaviour) = static_cast<uint8_t>(behaviour);
    t.map[SurfaceCell(x, y)] = static_cast<uint8_t>(TileByte(tile));
}

bool ReachesEdge(const Reach& reach) {
    for (int y = 0; y < MapSide; ++y)
        for (int x = 0; x < MapSide; ++x)
            if (reach[SurfaceCell(x, y)] && OnSettlementEdge(x, y)) return true;
    return false;
}

}  // namespace

// A walled settlement with one corridor from the arrival square to the north
// edge; one square of it holds what the case puts there.
TEST(WorldWalker, ACorridorToTheEdgeIsWalkedPastWhatThePlayerCanPass) {
    struct Case {
        const char* what;
        int tile;            // the corridor square's tile, or a creature's
        int behaviour = -1;  // >= 0: a creature of this behaviour on paved floor
        WalkRules rules{};
        bool edge;
    };
    const Case cases[] = {
        {"open floor", Tile::Ground, -1, {}, true},
        {"a wall", Tile::FirstCounter - 1, -1, {}, false},
        {"a force field without the ring", Tile::ForceField, -1, {}, false},
        {"a force field with the ring", Tile::ForceField, -1, {true, false}, true},
        {"a locked door without a key", Tile::LockedDoor, -1, {}, false},
        {"a locked door with a key", Tile::LockedDoor, -1, {false, true}, true},
        {"a guard who stands still", Tile::Guard, Behaviour::Still, {}, false},
        {"a speaker, who stands still", Tile::Jester, Behaviour::Speaker + 2, {}, false},
        {"a wandering guard", Tile::Guard, Behaviour::Wanders, {}, true},
        {"a hostile thief", Tile::Thief, Behaviour::Hostile, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapTables t = Filled(LocationKind::Settlement, Tile::FirstCounter - 1);
        for (int y = 0; y <= SettlementArrival.y; ++y) Set(t, SettlementArrival.x, y, Tile::Ground);
        if (c.behaviour >= 0)
            AddCreature(t, 0, SettlementArrival.x, 30, c.tile, c.behaviour);
        else
            Set(t, SettlementArrival.x, 30, c.tile);
        EXPECT_EQ(ReachesEdge(WalkOnFoot(t, SettlementArrival, c.rules)), c.edge);
    }
}

TEST(WorldWalker, SurfacesWrapAndSettlementsDoNot) {
    for (const LocationKind kind : {LocationKind::Surface, LocationKind::Settlement}) {
        MapTables t = Filled(kind, Tile::Closed);
        for (int x : {61, 62, 63, 0, 1, 2}) Set(t, x, 10, Tile::OpenLand);
        const Reach reach = WalkOnFoot(t, {62, 10});
        EXPECT_TRUE(reach[SurfaceCell(63, 10)]);
        EXPECT_EQ(reach[SurfaceCell(1, 10)], kind == LocationKind::Surface);
        EXPECT_FALSE(reach[SurfaceCell(62, 11)]);
    }
}

// Level 0 holds the arrival square and, one step east, a ladder down; level 1
// the same square with a ladder up. A dungeon goes down to level 1; in a
// tower the ladder down of level 0 leads out instead.
TEST(WorldWalker, LaddersLeadAsTheClimbAndDescendCommandsTake) {
    for (const bool tower : {false, true}) {
        SCOPED_TRACE(tower ? "tower" : "dungeon");
        MapTables t;
        t.kind = LocationKind::Dungeon;
        t.tower = tower;
        t.map.fill(Cell::Solid);
        const int x = DungeonArrival.x, y = DungeonArrival.y;
        t.map[DungeonCell(0, x, y)] = Cell::Floor;
        t.map[DungeonCell(0, x + 1, y)] = Cell::LadderDown;
        t.map[DungeonCell(1, x + 1, y)] = Cell::LadderUp;
        t.map[DungeonCell(1, x + 2, y)] = Cell::Chest;
        DungeonReach reach = WalkDungeon(t);
        EXPECT_EQ(reach.deepest, tower ? 0 : 1);
        EXPECT_EQ(reach.wayOut, tower);
        EXPECT_EQ(reach.cells[DungeonCell(1, x + 2, y)], !tower);

        // A creature's type in a cell does not hide the ladder under it.
        t.map[DungeonCell(0, x + 1, y)] = Cell::LadderDown | 3;
        reach = WalkDungeon(t);
        EXPECT_EQ(reach.deepest, tower ? 0 : 1);
    }
}

// A dungeon of 16 levels joined by one ladder shaft, a chest at the bottom.
TEST(WorldRoutes, TheDeepestLevelIsFoundOrTheBreakInTheShaftNamed) {
    BuiltWorld world;
    MapTables d;
    d.kind = LocationKind::Dungeon;
    d.map.fill(Cell::Solid);
    const int x = DungeonArrival.x, y = DungeonArrival.y;
    for (int l = 0; l < Cell::Levels; ++l) {
        d.map[DungeonCell(l, x, y)] =
            static_cast<uint8_t>(Cell::LadderUp | (l + 1 < Cell::Levels ? Cell::LadderDown : 0));
        d.map[DungeonCell(l, x + 1, y)] = Cell::Floor;
    }
    d.map[DungeonCell(Cell::Levels - 1, x + 2, y)] = Cell::Chest;
    world.locations[FileSuffix(0, "25")] = d;
    EXPECT_EQ(Joined(DungeonsToDeepest(world)), "");

    world.locations[FileSuffix(0, "25")].map[DungeonCell(7, x, y)] = Cell::Floor;  // no ladders
    const auto faults = DungeonsToDeepest(world);
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_NE(faults[0].find("x25: level 15 is not reached"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("deepest reached: 7"), std::string::npos) << faults[0];
}

// Vezur in a castle, in a chamber of force fields that lies across the
// diagonal, so that her mirrored square is inside it; then a chamber that
// does not, and one with a gap in its fields.
TEST(WorldRoutes, VezurIsSealedByForceFieldsAndEscapesInsideHerChamber) {
    auto castle = [](int x0, int y0, int x1, int y1, bool gap) {
        MapTables t = Filled(LocationKind::Settlement, Tile::Ground);
        for (int y = y0 - 1; y <= y1 + 1; ++y)
            for (int x = x0 - 1; x <= x1 + 1; ++x)
                if (x < x0 || x > x1 || y < y0 || y > y1) Set(t, x, y, Tile::ForceField);
        if (gap) Set(t, x0 - 1, y0, Tile::Ground);
        AddCreature(t, 0, x0, y1, Tile::Vezur, Behaviour::Hostile);
        return t;
    };
    struct Case {
        const char* what;
        MapTables castle;
        std::string fault;  // empty: none
    };
    const Case cases[] = {
        {"chamber across the diagonal", castle(20, 20, 26, 26, false), ""},
        {"escape square outside", castle(10, 30, 14, 34, false), "her escape square (34, 10)"},
        {"a gap in the fields", castle(20, 20, 26, 26, true), "without the ring"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltWorld world;
        world.locations[FileSuffix(0, "03")] = c.castle;
        const auto faults = VezurBehindFields(world);
        if (c.fault.empty()) {
            EXPECT_EQ(Joined(faults), "");
        } else {
            ASSERT_FALSE(faults.empty());
            EXPECT_NE(Joined(faults).find(c.fault), std::string::npos) << Joined(faults);
        }
    }
    EXPECT_NE(Joined(VezurBehindFields(BuiltWorld{})).find("no surface or settlement holds Vezur"),
              std::string::npos);
}

// Five grassy eras, each with a town whose files exist; then mountains round
// the start, then the era-0 surface missing.
TEST(WorldRoutes, TheStartReachesASettlementOfEachEraThroughTheGate) {
    auto world = [] {
        BuiltWorld w;
        for (int era = 0; era < 5; ++era) {
            const std::string e(1, static_cast<char>('0' + era));
            MapTables s = Filled(LocationKind::Surface, Tile::OpenLand);
            Set(s, 40, 40, Tile::Town);
            w.locations[FileSuffix(0, e + "0")] = s;
            w.locations[FileSuffix(0, e + "2")] = Filled(LocationKind::Settlement, Tile::Ground);
        }
        return w;
    };
    EXPECT_EQ(Joined(StartToEachEra(world())), "");

    BuiltWorld walled = world();
    MapTables& start = walled.locations[FileSuffix(0, StartLocation)];
    for (int d = -1; d <= 1; ++d)
        for (int e = -1; e <= 1; ++e)
            if (d || e)
                Set(start, static_cast<int>(StartX) + d, static_cast<int>(StartY) + e,
                    Tile::Closed);
    const std::string walledFaults = Joined(StartToEachEra(walled));
    EXPECT_NE(
        walledFaults.find("era 2: no settlement with files is reached on foot from the start"),
        std::string::npos)
        << walledFaults;
    EXPECT_NE(walledFaults.find("era 0: the era gate square"), std::string::npos) << walledFaults;

    BuiltWorld missing = world();
    missing.locations.erase(FileSuffix(0, "00"));
    EXPECT_EQ(Joined(StartToEachEra(missing)), "  era 0: its surface x00 has no files\n");
}

TEST(WorldRoutes, EveryKindOfPlaceIsReachedFromEachGateSquare) {
    BuiltWorld w;
    for (int era = 0; era < 5; ++era) {
        MapTables s = Filled(LocationKind::Surface, Tile::OpenLand);
        int x = 2;
        for (const PlaceEntrance& place : PlaceEntrances) {
            Set(s, x, 60, place.tile);
            x += 8;
        }
        w.locations[FileSuffix(0, std::string(1, static_cast<char>('0' + era)) + "0")] = s;
    }
    EXPECT_EQ(Joined(GatesToPlaces(w)), "");
    // Water round the dungeon entrance of era 1: no gate square reaches it.
    MapTables& era1 = w.locations[FileSuffix(0, "10")];
    for (int d = -1; d <= 1; ++d)
        for (int e = -1; e <= 1; ++e)
            if (d || e) Set(era1, 34 + d, 60 + e, Tile::Water);
    const auto faults = GatesToPlaces(w);
    EXPECT_EQ(faults.size(), 4u) << Joined(faults);
    const Square g = EraGatePositions[1][0];
    EXPECT_NE(Joined(faults).find("x10: no DUNGEON is reached on foot from the era gate square (" +
                                 std::to_string(g.x) + ", " + std::to_string(g.y) + ")"),
              std::string::npos)
        << Joined(faults);
}

// A data directory is read as the game reads it; a place with a map names
// its creature or talk file when it is missing or of the wrong size.
TEST(WorldRoutes, TheBuiltWorldIsReadWithEveryFileOfAPlace) {
    ScratchDir dir;
    std::ofstream(dir.File("mapx20"), std::ios::binary) << std::string(4096, '\x08');
    std::ofstream(dir.File("monx20"), std::ios::binary) << std::string(100, '\0');
    std::ofstream(dir.File("mapg34"), std::ios::binary) << std::string(4096, '\x80');
    std::ofstream(dir.File("mong34"), std::ios::binary) << std::string(256, '\0');
    std::ofstream(dir.File("tlkg34"), std::ios::binary) << std::string(256, '\0');
    const BuiltWorld world = ReadBuiltWorld(dir.Path().string());
    ASSERT_NE(world.Find("x20"), nullptr);
    EXPECT_EQ(world.Find("x20")->kind, LocationKind::Surface);
    ASSERT_NE(world.Find("g34"), nullptr);
    EXPECT_TRUE(world.Find("g34")->tower);
    EXPECT_EQ(world.Find("x34"), nullptr);
    EXPECT_EQ(Joined(world.damaged), "  monx20 is not 256 bytes\n  tlkx20 is missing\n");
}

// The built default world, walked. Until every place is written, this names
// what cannot be reached.
TEST(DefaultWorldReach, EveryRouteOfTheGameCanBeWalked) {
    const BuiltWorld world = ReadBuiltWorld(TELLUR2_BUILT_WORLD);
    ASSERT_FALSE(world.locations.empty()) << "no built world in " << TELLUR2_BUILT_WORLD;
    EXPECT_EQ(Joined(world.damaged), "") << "files missing or of the wrong size";
    EXPECT_EQ(Joined(StartToEachEra(world)), "") << "from the start to a settlement of each era";
    EXPECT_EQ(Joined(GatesToPlaces(world)), "") << "from each era gate square to its era's places";
    EXPECT_EQ(Joined(DungeonsToDeepest(world)), "")
        << "from (5, 5) to the deepest level of each dungeon";
    EXPECT_EQ(Joined(VezurBehindFields(world)), "")
        << "past the force fields to Vezur with the ring";
}
