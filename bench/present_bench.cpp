// One map-view redraw plus Present at window sizes, for both render methods,
// on a surface map, in a lit dungeon and in space, against two baselines
// measured in the same run: one painter fill per lit pixel (the plain form of
// the scaled-rectangle method) and a plain fill of a buffer the size of the
// target (the memory bound).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "hosting/script_host.h"
#include "render/qt/frame_composer.h"
#include "render/screen_layout.h"

namespace {

constexpr int Sizes[][2] = {{640, 400}, {1280, 800}, {3840, 2160}};

// Frames are composed into pixels but not copied anywhere: only Present and
// the composition are measured.
class DiscardingHost : public ScriptHost {
public:
    void ShowFrame(const Frame& frame) override {
        ++framesShown;
        benchmark::DoNotOptimize(composer.Compose(frame).constBits());
    }
    FrameComposer composer;
};

uint32_t Mix(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    return v ^ (v >> 16);
}

// A view in play on a surface map whose tiles hold runs of all four values,
// much like drawn terrain, and whose glyphs are half lit.
struct SurfaceView {
    SurfaceView(int width, int height, int method) {
        host.fixedTime = 1;
        host.SkipFirstRunMessage();
        host.clientWidth = width;
        host.clientHeight = height;
        host.framesWanted = true;
        view = std::make_unique<CTellur2View>(host, BenchFolder());
        for (int t = 0; t < 64; ++t)
            for (int row = 0; row < 16; ++row)
                for (int b = 0; b < 4; ++b) {
                    uint8_t byte = 0;
                    for (int p = 0; p < 4; ++p) {
                        const int x = 4 * b + p;
                        const int value =
                            static_cast<int>((x / (1 + t % 4) + row / (1 + t % 3) + t) % 4);
                        byte = static_cast<uint8_t>(byte << 2 | value);
                    }
                    view->tileSet[t * 64 + row * 4 + b] = byte;
                }
        for (int i = 0; i < 128 * 8; ++i)
            view->fontGlyphs[i] = static_cast<uint16_t>(Mix(i) & 0xAAAA);
        for (int i = 0; i < 4096; ++i)
            view->mapGrid[i] = static_cast<uint8_t>(4 * (Mix(i + 99) % 30));
        view->player.location = "20";
        view->player.x = 20;
        view->player.y = 20;
        view->GameMode = Mode::Play;
        view->useStretchBlt = method;
        view->RedrawMapView();
    }
    DiscardingHost host;
    std::unique_ptr<CTellur2View> view;
};

void SetCounters(benchmark::State& state, int w, int h) {
    state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(w) * h / 1e6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RedrawAndPresent(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    SurfaceView s(w, h, static_cast<int>(state.range(2)));
    for (auto _ : state) {
        s.view->RedrawMapView();
        s.view->Present();
    }
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) lit += PixelAt(s.view->screen, x, y) != 0;
    state.counters["lit%"] = 100.0 * lit / 64000.0;
    SetCounters(state, w, h);
}

// The first-person view: down a corridor seven cells deep with side
// openings, a ladder and a chest, and a close-up figure of 128 points next
// door.
void BM_DungeonRedrawAndPresent(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    SurfaceView s(w, h, static_cast<int>(state.range(2)));
    CTellur2View& view = *s.view;
    view.player.location = "25";
    view.torchTurns = 99;
    view.dungeonLevel = 0;
    view.facing = 0;
    view.player.x = 2;
    view.player.y = 8;
    view.mapGrid.fill(Cell::Solid);
    for (int x = 2; x < 16; ++x) view.mapGrid[DungeonCell(0, x, 8)] = Cell::Floor;
    for (int x = 3; x < 16; x += 2) view.mapGrid[DungeonCell(0, x, 7)] = Cell::Floor;
    view.mapGrid[DungeonCell(0, 5, 9)] = Cell::Door;
    view.mapGrid[DungeonCell(0, 4, 8)] = Cell::LadderUp | Cell::LadderDown;
    view.mapGrid[DungeonCell(0, 6, 8)] = Cell::Chest;
    view.mapGrid[DungeonCell(0, 3, 8)] = Cell::Floor | 1;
    for (int k = 0; k < 128; ++k) {
        view.figureTable[static_cast<size_t>(256 + 2 * k)] = static_cast<uint8_t>(1 + k % 60);
        view.figureTable[static_cast<size_t>(256 + 2 * k + 1)] =
            static_cast<uint8_t>((k % 5) << 5 | (1 + k % 30));
    }
    for (auto _ : state) {
        view.RedrawMapView();
        view.Present();
    }
    state.counters["lines"] = static_cast<double>(view.lineViews.Ops().size());
    SetCounters(state, w, h);
}

// The space view: the rocket in space, the map area black, the frame, the
// cross and 100 stars streaming outward (the first drawing scatters them,
// every later one moves each star and rebirths those that leave).
void BM_SpaceRedrawAndPresent(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    SurfaceView s(w, h, static_cast<int>(state.range(2)));
    CTellur2View& view = *s.view;
    view.PromptState = Prompt::Space;
    view.vehicle = Vehicle::Rocket;
    view.Present();  // scatters the field once, outside the measurement
    for (auto _ : state) {
        view.RedrawMapView();
        view.Present();
    }
    state.counters["lines"] = static_cast<double>(view.lineViews.Ops().size());
    SetCounters(state, w, h);
}

// The plain form: fill the target with colour 0, then one painter fill per
// lit buffer pixel.
void BM_BaselinePainterPerPixel(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    SurfaceView s(w, h, 0);
    const ScreenBuffer& screen = s.view->screen;
    const QColor colors[4] = {QColor(0, 0, 0), QColor(0, 192, 192), QColor(192, 0, 192),
                              QColor(192, 192, 192)};
    QImage image(w, h, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(colors[0]);
        QPainter painter(&image);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const int v = PixelAt(screen, x, y);
                if (v == 0) continue;
                painter.fillRect(QRect(QPoint(x * w / 320, y * h / 200),
                                       QPoint((x + 1) * w / 320 - 1, (y + 1) * h / 200 - 1)),
                                 colors[v]);
            }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    SetCounters(state, w, h);
}

// The memory bound: write every pixel of a target-sized buffer once.
void BM_BaselinePlainFill(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    std::vector<uint32_t> buffer(static_cast<size_t>(w) * h);
    uint32_t colour = 0xFF000000u;
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), colour++);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state, w, h);
}

void SizesAndMethods(benchmark::internal::Benchmark* b) {
    for (int method : {0, 1})
        for (const auto& size : Sizes) b->Args({size[0], size[1], method});
    b->ArgNames({"w", "h", "stretch"});
}

void SizesOnly(benchmark::internal::Benchmark* b) {
    for (const auto& size : Sizes) b->Args({size[0], size[1]});
    b->ArgNames({"w", "h"});
}

}  // namespace

BENCHMARK(BM_RedrawAndPresent)->Apply(SizesAndMethods)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DungeonRedrawAndPresent)->Apply(SizesAndMethods)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceRedrawAndPresent)->Apply(SizesAndMethods)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselinePainterPerPixel)->Apply(SizesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselinePlainFill)->Apply(SizesOnly)->Unit(benchmark::kMicrosecond);
