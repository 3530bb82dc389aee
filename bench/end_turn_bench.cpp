// One end of turn with all 32 creature slots busy, on a surface map and on a
// dungeon map, beside the same turn with no creature at all (the baseline,
// measured in the same run). The creatures stand a few squares from the
// player, so that they chase without striking: the turn's own work, without
// the redraw that a hit shows. A third case lets them all strike at once,
// redraw and present included. Each iteration first puts the map, the table
// and the player back, in every case alike, so that every turn is the same.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "core/game_view.h"
#include "core/tiles.h"
#include "data/creature_table.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "hosting/script_host.h"

namespace {

constexpr uint32_t PlentyOfHitPoints = 1000000;
constexpr int ChaserHitPoints = 64;
constexpr int BusyColumns = 8;  // the busy slots stand in 8 columns by 4 rows

enum class Crowd { None, Chasing, Striking };

struct TurnView {
    TurnView(bool dungeon, Crowd crowd) {
        host.fixedTime = 1;
        host.SkipFirstRunMessage();
        host.framesWanted = false;  // the game's work only: pixels are the window's
        view = std::make_unique<CTellur2View>(host, BenchFolder());
        view->GameMode = Mode::Play;
        view->torchTurns = 1000000;  // light below: no darkness line each turn
        view->creatureTable.fill(0);
        if (dungeon) {
            view->player.location = "25";
            view->dungeonLevel = 3;
            view->player.x = 0;
            view->player.y = 0;
            view->mapGrid.fill(Cell::Floor);
        } else {
            view->player.location = "20";
            view->player.x = 20;
            view->player.y = 20;
            view->mapGrid.fill(static_cast<uint8_t>(TileByte(Tile::OpenLand)));
        }
        if (crowd != Crowd::None) Fill(dungeon, crowd);
        map = view->mapGrid;
        table = view->creatureTable;
    }

    void Fill(bool dungeon, Crowd crowd) {
        for (int slot = 0; slot < CreatureSlots; ++slot) {
            int x = slot % BusyColumns, y = slot / BusyColumns;
            if (crowd == Crowd::Striking) {
                // Every slot on a square beside the player (several share one).
                x = dungeon ? 1 : 21;
                y = dungeon ? 0 : 20;
            } else {
                x += dungeon ? 4 : 30;
                y += dungeon ? 8 : 30;
            }
            const int tile = dungeon ? 1 : TileByte(Tile::FirstCreature + 1);
            CreatureAt(view->creatureTable, slot, CreatureColumn::X) = static_cast<uint8_t>(x);
            CreatureAt(view->creatureTable, slot, CreatureColumn::Y) = static_cast<uint8_t>(y);
            CreatureAt(view->creatureTable, slot, CreatureColumn::HitPoints) = ChaserHitPoints;
            CreatureAt(view->creatureTable, slot, CreatureColumn::Tile) =
                static_cast<uint8_t>(tile);
            if (dungeon) {
                CreatureAt(view->creatureTable, slot, CreatureColumn::Level) =
                    static_cast<uint8_t>(view->dungeonLevel);
                view->mapGrid[DungeonCell(view->dungeonLevel, x, y)] = static_cast<uint8_t>(tile);
            } else {
                CreatureAt(view->creatureTable, slot, CreatureColumn::Ground) =
                    view->mapGrid[SurfaceCell(x, y)];
                view->mapGrid[SurfaceCell(x, y)] = static_cast<uint8_t>(tile);
            }
        }
    }

    void Turn() {
        view->mapGrid = map;
        view->creatureTable = table;
        view->player.hp = PlentyOfHitPoints;
        view->player.food = PlentyOfHitPoints;
        view->GameMode = Mode::Play;
        host.flashes.clear();
        view->EndTurn();
    }

    ScriptHost host;
    std::unique_ptr<CTellur2View> view;
    MapGrid map{};
    CreatureTable table{};
};

void EndTurn(benchmark::State& state, bool dungeon, Crowd crowd) {
    TurnView t(dungeon, crowd);
    for (auto _ : state) {
        t.Turn();
        benchmark::DoNotOptimize(t.view->creatureTable.data());
    }
}

void BM_EndTurn_Surface_Empty(benchmark::State& s) {
    EndTurn(s, false, Crowd::None);
}
void BM_EndTurn_Surface_32Chasing(benchmark::State& s) {
    EndTurn(s, false, Crowd::Chasing);
}
void BM_EndTurn_Surface_32Striking(benchmark::State& s) {
    EndTurn(s, false, Crowd::Striking);
}
void BM_EndTurn_Dungeon_Empty(benchmark::State& s) {
    EndTurn(s, true, Crowd::None);
}
void BM_EndTurn_Dungeon_32Chasing(benchmark::State& s) {
    EndTurn(s, true, Crowd::Chasing);
}
void BM_EndTurn_Dungeon_32Striking(benchmark::State& s) {
    EndTurn(s, true, Crowd::Striking);
}

}  // namespace

BENCHMARK(BM_EndTurn_Surface_Empty);
BENCHMARK(BM_EndTurn_Surface_32Chasing);
BENCHMARK(BM_EndTurn_Surface_32Striking);
BENCHMARK(BM_EndTurn_Dungeon_Empty);
BENCHMARK(BM_EndTurn_Dungeon_32Chasing);
BENCHMARK(BM_EndTurn_Dungeon_32Striking);
