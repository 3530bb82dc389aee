#pragma once
// The balance of a world, measured on the tables the compiler builds with the
// game's own rules: how many traps the safest way to the tri-lithium and back
// springs, the chests and their gold on each level, how alike the plans of
// settlements of one kind are, and the creatures near the start. Each figure
// has one function here; the report (--balance) prints them and the design
// rules (--design-rules) hold them to the limits below.

#include <array>
#include <string>
#include <vector>

#include "commands/below_ground.h"
#include "core/square.h"
#include "data/dungeon_cell.h"
#include "worldc/world.h"
#include "worldc/world_reach.h"

namespace worldc {

// A square of a tower or dungeon.
struct DungeonSquare {
    int level = 0, x = 0, y = 0;
};

// The draws of the trap's generator, of TrapDraws, that spring a trap on a
// step onto a square of `level`. Expected traps are counted in these draws,
// so sums stay whole and limits compare exactly.
int TrapWeight(int level);
inline double ExpectedTraps(int draws) {
    return draws / static_cast<double>(TrapDraws);
}

// The safest way from the arrival square of level 0 to a chest on the
// deepest level and back to a ladder out: every step onto a square of level
// L springs a trap with TrapWeight(L) of TrapDraws; turning and taking a
// ladder spring none. Walls stop a step, doors and floors do not, creatures
// are walked past (they move and can be killed), as the walker sees it.
struct ChestRoute {
    bool found = false;   // a chest on level 15 is reached, and a ladder out from it
    DungeonSquare chest;  // the chest whose way there and back is safest
    int there = 0;        // trap draws from the arrival to the chest
    int back = 0;         // trap draws from the chest to a ladder out
    int Draws() const { return there + back; }
};
ChestRoute SafestChestRoute(const MapTables& tables);

// The chests of one level: all of them, those reached from the arrival, and
// the gold all of them give on average.
struct LevelChests {
    int chests = 0;
    int reached = 0;
    double expectedGold = 0;
};
std::array<LevelChests, Cell::Levels> ChestsByLevel(const MapTables& tables);

// The gold one chest of `level` gives on average: on the deepest level the
// tri-lithium, no gold.
double ExpectedChestGold(int level);

// The squares of two 64 x 64 maps that a player on foot can enter on both or
// on neither, with the ground as the walker sees it (people who stand still
// block their square, those who move do not): of MapSide * MapSide.
int SamePassability(const MapTables& a, const MapTables& b);

// A creature of a surface's table within `reach` steps of a square.
struct NearCreature {
    int slot = 0;  // its slot in the creature table
    Square at;
    int tileByte = 0;
    int steps = 0;  // SurfaceSteps: diagonal steps round the globe
};
std::vector<NearCreature> CreaturesNear(const MapTables& surface, Square from, int reach);

// The limits of a good world.
constexpr int MostTrapDraws = 3 * TrapDraws;           // every tower and dungeon
constexpr int EraSafestTrapDraws = 3 * TrapDraws / 2;  // the safest place of each era
constexpr int StartDungeonTrapDraws = 1 * TrapDraws;   // the dungeon of the starting era
constexpr int MostChestsOnLevel = 6;
constexpr int MostSamePassabilityPercent = 85;  // two settlements of one kind
constexpr int QuietSteps = 10;                  // no creature this near the start

// The design rules, each broken rule one problem at its source.
std::vector<Diagnostic> CheckDesign(const World& world);

// The plain-text report of every figure, and at its end the design rules
// that the world breaks.
std::string BalanceReport(const World& world);

}  // namespace worldc
