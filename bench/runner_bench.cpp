// Headless play speed: key presses and ends of turn per second on a surface
// map with creatures, the way the runner (and a fuzzer) drives the game. The
// target is 300,000 key presses a second, through OnKeyDown and through the
// runner alike; the map redraw that every key in play costs is measured
// alongside as the baseline.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "bench_support.h"
#include "core/game_view.h"
#include "core/tiles.h"
#include "data/location.h"
#include "hosting/script_host.h"
#include "hosting/script.h"
#include "hosting/session.h"

namespace {

constexpr uint8_t OpenLand = TileByte(Tile::OpenLand);
constexpr uint8_t Water = TileByte(Tile::Water);
constexpr uint8_t Closed = TileByte(Tile::Closed);

// A 64 x 64 surface with water and closed terrain among open land, a character
// in the middle of it and a few creatures standing on the map.
void SetUpSurfacePlay(CTellur2View& view) {
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            view.mapGrid[static_cast<size_t>(y * 64 + x)] = (x * 7 + y * 3) % 11 == 0 ? Water
                                                            : (x + y * 5) % 13 == 0   ? Closed
                                                                                      : OpenLand;
    view.creatureTable.fill(0);
    const struct {
        int x, y, hp, tile;
    } creatures[] = {{22, 20, 40, 12}, {18, 23, 60, 13}, {25, 25, 30, 60}, {15, 17, 90, 14}};
    for (size_t i = 0; i < std::size(creatures); ++i) {
        const auto& c = creatures[i];
        const auto byteOfTile = static_cast<uint8_t>(TileByte(c.tile));
        const size_t cell = SurfaceCell(c.x, c.y);
        const int slot = static_cast<int>(i);
        CreatureAt(view.creatureTable, slot, CreatureColumn::X) = static_cast<uint8_t>(c.x);
        CreatureAt(view.creatureTable, slot, CreatureColumn::Y) = static_cast<uint8_t>(c.y);
        CreatureAt(view.creatureTable, slot, CreatureColumn::HitPoints) =
            static_cast<uint8_t>(c.hp);
        CreatureAt(view.creatureTable, slot, CreatureColumn::Tile) = byteOfTile;
        CreatureAt(view.creatureTable, slot, CreatureColumn::Ground) = view.mapGrid[cell];
        view.mapGrid[cell] = byteOfTile;
    }
    view.player.name = "BENCH";
    view.player.location = "20";
    view.player.x = 20;
    view.player.y = 20;
    view.GameMode = Mode::Play;
    view.PromptState = Prompt::Command;
}

// Keeps the character alive, awake, free to move and in play however many
// turns pass, so that every arrow is a move: the casters among the creatures
// would otherwise paralyse the legs or put the player to sleep, and the keys
// would measure refusals and passed turns instead.
void KeepPlaying(CTellur2View& view) {
    view.player.food = 400;
    view.player.hp = 400;
    view.legsParalysisTurns = 0;
    view.armsParalysisTurns = 0;
    view.sleepTurns = 0;
    view.GameMode = Mode::Play;
}

struct HeadlessGame {
    HeadlessGame() {
        host.fixedTime = 1;
        host.framesWanted = false;
        host.SkipFirstRunMessage();
        view = std::make_unique<CTellur2View>(host, BenchFolder());
        host.onTimer = [this](Timer id) { view->OnTimer(id); };
        view->OnInitialUpdate();
        SetUpSurfacePlay(*view);
        view->RestartIdleTimer();
    }
    ScriptHost host;
    std::unique_ptr<CTellur2View> view;
};

constexpr int Arrows[] = {Key::Right, Key::Down, Key::Left, Key::Up};

void BM_KeyDownInPlay(benchmark::State& state) {
    HeadlessGame game;
    size_t i = 0;
    for (auto _ : state) {
        game.view->OnKeyDown(Arrows[i++ & 3]);
        KeepPlaying(*game.view);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["keys/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeyDownInPlay);

void BM_EndTurnOnSurface(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        game.view->EndTurn();
        KeepPlaying(*game.view);
    }
    state.counters["turns/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EndTurnOnSurface);

// Every key in play ends with a redraw of the map view: the floor under the
// cost of a key.
void BM_RedrawMapViewBaseline(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        game.view->RedrawMapView();
        benchmark::DoNotOptimize(game.view->screen.data());
    }
    state.counters["redraws/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawMapViewBaseline);

// The same keys through the runner: a parsed `press` line of four arrows.
void BM_RunnerPressInPlay(benchmark::State& state) {
    std::ostringstream log;
    runner::SessionOptions options;
    options.playDir = BenchFolder();
    options.seed = 1;
    runner::Session session("bench.t2s", options, log, log);
    // A script that does not parse, or a line that does not run, would leave
    // nothing to measure: the benchmark fails instead.
    const runner::ParseResult setup =
        runner::ParseScript("set setting.Settings.FirstTime 0\nwait 0\n", "bench.t2s");
    if (setup.error) {
        state.SkipWithError(("set-up script: " + setup.error->message).c_str());
        return;
    }
    for (const auto& command : setup.script.commands)
        if (session.Execute(command) != runner::Outcome::Continue) {
            state.SkipWithError(("set-up script failed: " + log.str()).c_str());
            return;
        }
    if (!session.Started()) {
        state.SkipWithError("set-up script started no game");
        return;
    }
    SetUpSurfacePlay(session.View());
    const runner::ParseResult press =
        runner::ParseScript("press Right Down Left Up\n", "bench.t2s");
    if (press.error || press.script.commands.size() != 1 ||
        press.script.commands.front().kind != runner::CommandKind::Press ||
        press.script.commands.front().keys.size() != 4) {
        const std::string why = press.error ? press.error->message : "another command";
        state.SkipWithError(("the press line does not parse to four keys: " + why).c_str());
        return;
    }
    const runner::Command& arrows = press.script.commands.front();
    for (auto _ : state) {
        if (session.Execute(arrows) != runner::Outcome::Continue) {
            state.SkipWithError(("the press line failed: " + log.str()).c_str());
            break;
        }
        KeepPlaying(session.View());
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["keys/s"] = benchmark::Counter(static_cast<double>(state.iterations() * 4),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunnerPressInPlay);

}  // namespace
