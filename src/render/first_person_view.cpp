// The first-person view of towers and dungeons: the corridor ahead drawn as
// a wire frame, up to seven cells deep, and the nearest creature ahead within
// four cells as a figure of points. Lines go into the line canvas behind the
// screen buffer; the figure's points go into the buffer itself.

#include "core/directions.h"
#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "render/figure_points.h"

namespace {

// The step ahead and the step to the left side for a facing; the left side
// is the step ahead turned a quarter to the left (east: north), the right
// side its opposite.
struct Steps {
    int aheadX, aheadY, leftX, leftY;
};
constexpr Steps FacingSteps(int facing) {
    const Step ahead = FacingStep(facing);
    return {ahead.dx, ahead.dy, ahead.dy, -ahead.dx};
}

constexpr int Deepest = 7;
constexpr int FigureDistance = 4;

bool OnLevel(int x, int y) {
    return x >= 0 && x < Cell::Side && y >= 0 && y < Cell::Side;
}

// A closed figure through the given points, back to the first.
template <size_t N>
void Closed(LineCanvas& c, const int (&points)[N][2]) {
    c.ScaledMoveTo(points[0][0], points[0][1]);
    for (size_t i = 1; i < N; ++i) c.ScaledLineTo(points[i][0], points[i][1]);
    c.ScaledLineTo(points[0][0], points[0][1]);
}

// An open line through the given points.
template <size_t N>
void Polyline(LineCanvas& c, const int (&points)[N][2]) {
    c.ScaledMoveTo(points[0][0], points[0][1]);
    for (size_t i = 1; i < N; ++i) c.ScaledLineTo(points[i][0], points[i][1]);
}

}  // namespace

void CTellur2View::DrawFirstPersonView(LineCanvas& c) {
    const int savedWidth = c.PenWidth();
    const int savedValue = c.PenValue();
    c.SelectViewPen();

    const Steps step = FacingSteps(facing);
    const int level = dungeonLevel & (Cell::Levels - 1);
    const int px = static_cast<int>(player.x & (Cell::Side - 1));
    const int py = static_cast<int>(player.y & (Cell::Side - 1));
    // A side cell beyond the level's edge counts as a wall.
    const auto cellAt = [&](int x, int y) {
        return OnLevel(x, y) ? static_cast<int>(mapGrid[DungeonCell(level, x, y)]) : Cell::Solid;
    };

    // The view's frame.
    Closed(c, {{32, 16}, {287, 16}, {287, 144}, {32, 144}});

    int s = 32;
    int p = 16;
    for (int d = 0; d <= Deepest; ++d) {
        const int h = 1 << (Deepest - d);
        const int g = h / 2;
        const int ax = px + d * step.aheadX;
        const int ay = py + d * step.aheadY;
        // Beyond the level's edge: a plain wall, and the corridor ends here.
        bool stop = !OnLevel(ax, ay);
        int a = stop ? Cell::Solid : cellAt(ax, ay) & Cell::FeatureMask;
        const int left = cellAt(ax + step.leftX, ay + step.leftY) & Cell::FeatureMask;
        const int right = cellAt(ax - step.leftX, ay - step.leftY) & Cell::FeatureMask;
        if (d == Deepest) stop = true;

        if (stop || (a & Cell::Solid) != 0) {
            Closed(c, {{s, p}, {s + 2 * h, p}, {s + 2 * h, p + h}, {s, p + h}});
            if (a == Cell::Door || (d == 0 && a == Cell::InnerDoor)) {
                const int q = 2 * h / 4;
                const int Q = 2 * h / 2 + 2 * h / 4;
                Polyline(c,
                         {{s + q, p + h}, {s + q, p + h / 4}, {s + Q, p + h / 4}, {s + Q, p + h}});
            }
            // Standing in a doorway, the corridor goes on beyond it.
            if (stop || d != 0) break;
        } else {
            if ((a & Cell::LadderDown) != 0)
                Closed(c, {{s + 352 * h / 512, p + 206 * h / 256},
                           {s + 670 * h / 512, p + 206 * h / 256},
                           {s + 732 * h / 512, p + 238 * h / 256},
                           {s + 288 * h / 512, p + 238 * h / 256}});
            if ((a & Cell::LadderUp) != 0)
                Closed(c, {{s + 672 * h / 512, p + 50 * h / 256},
                           {s + 358 * h / 512, p + 50 * h / 256},
                           {s + 292 * h / 512, p + 18 * h / 256},
                           {s + 736 * h / 512, p + 18 * h / 256}});
            if ((a & (Cell::LadderUp | Cell::LadderDown)) != 0) {
                Polyline(c, {{s + h - 1, p + 18 * h / 256}, {s + h - 1, p + 238 * h / 256}});
                Polyline(c, {{s + h, p + 18 * h / 256}, {s + h, p + 238 * h / 256}});
            }
            if (a == Cell::Chest) {
                const int F = s + 384 * h / 512;
                const int H = s + 570 * h / 512;
                const int K = s + 638 * h / 512;
                const int G = p + 224 * h / 256;
                const int I = p + 240 * h / 256;
                const int J = p + 208 * h / 256;
                Polyline(c, {{F, G},
                             {H, G},
                             {H, I},
                             {F, I},
                             {F, G},
                             {s + 444 * h / 512, J},
                             {K, J},
                             {H, G},
                             {F, G}});
                Polyline(c, {{H, I}, {K, G}, {K, J}});
            }

            const int e = p + g / 2;
            const int E = p + h - g / 2;
            if ((left & Cell::Solid) != 0) {
                Polyline(c, {{s, p}, {s + g, e}});
                Polyline(c, {{s, p + h}, {s + g, E}});
                if (left == Cell::Door)
                    Polyline(c, {{s + g / 4, p + 15 * h / 16},
                                 {s + g / 4, p + h / 4},
                                 {s + 3 * g / 4, p + 5 * h / 16 + 1},
                                 {s + 3 * g / 4, p + 13 * h / 16}});
            } else {
                Polyline(c, {{s, e}, {s + g, e}, {s + g, E}, {s, E}});
                Polyline(c, {{s, p}, {s, p + h}});
            }

            const int R = s + 2 * h - 1;
            if ((right & Cell::Solid) != 0) {
                Polyline(c, {{R, p}, {R - g, e}});
                Polyline(c, {{R, p + h}, {R - g, E}});
                if (right == Cell::Door)
                    Polyline(c, {{s + 2 * h - g / 4, p + 15 * h / 16},
                                 {s + 2 * h - g / 4, p + h / 4},
                                 {s + 2 * h - 3 * g / 4, p + 5 * h / 16 + 1},
                                 {s + 2 * h - 3 * g / 4, p + 13 * h / 16}});
            } else {
                Polyline(c, {{R, e}, {R - g, e}, {R - g, E}, {R, E}});
                Polyline(c, {{R, p}, {R, p + h}});
            }
        }
        s += g;
        p += g / 2;
    }

    // The nearest creature straight ahead, unless something solid stands
    // between: close up at one cell, a distant figure at two to four.
    for (int i = 1; i <= FigureDistance; ++i) {
        const int x = px + i * step.aheadX;
        const int y = py + i * step.aheadY;
        if (!OnLevel(x, y)) continue;
        const int cell = cellAt(x, y);
        const int type = cell & Cell::CreatureMask;
        if (type != 0) {
            DrawFigure(c, i == 1 ? type : 1 - i);
            break;
        }
        if ((cell & Cell::Solid) != 0) break;
    }

    c.SetPen(savedWidth, savedValue);
}

void CTellur2View::DrawFigure(LineCanvas& c, int figure) {
    // Distant figures -1..-3 are stretches of block 0; 1..7 a whole block.
    // The table has no block for a type above 7: such a creature shows none.
    int block = 0;
    PointRange range{0, 0};
    if (figure >= -3 && figure <= -1) {
        range = DistantFigurePoints[-figure - 1];
    } else if (figure >= 1 && figure < FigureBlocks) {
        block = figure;
        range = {0, FigurePointsPerBlock};
    }
    for (int k = range.first; k < range.end; ++k) {
        const FigurePoint point = FigurePointAt(figureTable, block, k);
        // A point past the buffer's line (a damaged table) is left out whole.
        if (point.Empty() || !point.OnScreen()) continue;
        const int x = 4 * point.column + 32;
        const int y = point.Top();
        c.ScaledFillRect(x, y, x + 4, y + 4, 0);  // erases the corridor under it
        DrawFigurePoint(screen, point);
    }
}
