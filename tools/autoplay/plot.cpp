// The picture of a run: gold and hit points over turns for the first games,
// and the spread of turns to win (of turns played when no game won).

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "autoplay/autoplay.h"

namespace autoplay {

namespace {

// Draws three stacked panels into one PNG: gold over turns and hit points over turns for at most
// the first four games, one coloured line each, then a histogram of turns. DrawPlot finds the
// shared axis maxima, DrawFrame boxes and labels each panel, and Series traces the lines.
constexpr int Width = 960;
constexpr int PanelHeight = 260;
constexpr int Margin = 50;
constexpr size_t GamesDrawn = 4;
constexpr int Bins = 20;
// One colour per drawn game, indexed by its position in the list, so games past GamesDrawn are
// never drawn.
const QColor Colours[GamesDrawn] = {QColor(200, 40, 40), QColor(40, 110, 200),
                                    QColor(30, 150, 60), QColor(170, 90, 200)};

// Labels only the ends of the axes: maxY beside the top left corner, and 0 and maxX under the
// bottom corners.
void DrawFrame(QPainter& p, const QRect& r, const QString& title, double maxX, double maxY) {
    p.setPen(Qt::black);
    p.drawRect(r);
    p.drawText(r.left(), r.top() - 8, title);
    p.drawText(r.left() - 45, r.top() + 10, QString::number(maxY, 'f', 0));
    p.drawText(r.left() - 15, r.bottom() + 15, "0");
    p.drawText(r.right() - 40, r.bottom() + 15, QString::number(maxX, 'f', 0));
}

void Series(QPainter& p, const QRect& r, const std::vector<GameRecord>& games, bool gold,
            double maxX, double maxY) {
    for (size_t g = 0; g < std::min(GamesDrawn, games.size()); ++g) {
        p.setPen(QPen(Colours[g], 1.5));
        QPointF last;
        bool first = true;
        for (const Sample& s : games[g].samples) {
            const double v = gold ? s.gold : s.hp;
            // Turn is scaled against maxX across the width and the value against maxY up from the
            // bottom; with maxX 1000, turn 250 lands a quarter of the way across.
            const QPointF pt(r.left() + r.width() * s.turn / maxX,
                             r.bottom() - r.height() * v / maxY);
            // The first sample only sets the start point; each later one draws a segment from the
            // one before.
            if (!first) p.drawLine(last, pt);
            last = pt;
            first = false;
        }
        // The legend: each game's seed in its colour, 14 pixels below the one before.
        p.drawText(r.right() - 150, r.top() + 16 + 14 * static_cast<int>(g),
                   QString("seed %1").arg(games[g].seed));
    }
}

}  // namespace

bool DrawPlot(const std::filesystem::path& file, const std::vector<GameRecord>& games) {
    QImage image(Width, 3 * PanelHeight + Margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Starting at 1 keeps the scales from dividing by zero when no game has samples.
    double maxTurn = 1, maxGold = 1, maxHp = 1;
    for (size_t g = 0; g < std::min(GamesDrawn, games.size()); ++g)
        for (const Sample& s : games[g].samples) {
            maxTurn = std::max(maxTurn, static_cast<double>(s.turn));
            maxGold = std::max(maxGold, static_cast<double>(s.gold));
            maxHp = std::max(maxHp, static_cast<double>(s.hp));
        }
    const QRect goldPanel(Margin, Margin / 2 + 20, Width - 2 * Margin, PanelHeight - 60);
    const QRect hpPanel(Margin, PanelHeight + Margin / 2 + 20, Width - 2 * Margin, PanelHeight - 60);
    const QRect spreadPanel(Margin, 2 * PanelHeight + Margin / 2 + 20, Width - 2 * Margin,
                            PanelHeight - 60);
    DrawFrame(p, goldPanel, "gold over turns", maxTurn, maxGold);
    Series(p, goldPanel, games, true, maxTurn, maxGold);
    DrawFrame(p, hpPanel, "hit points over turns", maxTurn, maxHp);
    Series(p, hpPanel, games, false, maxTurn, maxHp);

    std::vector<double> turns;
    bool anyWin = false;
    for (const GameRecord& g : games) anyWin = anyWin || g.won;
    for (const GameRecord& g : games)
        if (g.won || !anyWin) turns.push_back(g.turns);
    const double maxT = turns.empty() ? 1 : std::max(1.0, *std::max_element(turns.begin(), turns.end()));
    std::array<int, Bins> bins{};
    // Bin is floor(20 * t / maxT), clamped to 19 so a game at exactly maxT lands in the last bin;
    // with maxT 1000, t 430 goes to bin 8.
    for (const double t : turns) ++bins[static_cast<size_t>(std::min(Bins - 1, static_cast<int>(Bins * t / maxT)))];
    const int tallest = std::max(1, *std::max_element(bins.begin(), bins.end()));
    DrawFrame(p, spreadPanel,
          anyWin ? "turns to win (games per bin)" : "no game won: turns played (games per bin)",
          maxT, tallest);
    p.setBrush(QColor(90, 90, 90));
    for (int b = 0; b < Bins; ++b) {
        const int h = spreadPanel.height() * bins[static_cast<size_t>(b)] / tallest;
        // The panel is 860 pixels wide, so each bin gets 43 and its bar 39, with 2 spare on each
        // side.
        const int w = spreadPanel.width() / Bins;
        p.drawRect(spreadPanel.left() + b * w + 2, spreadPanel.bottom() - h, w - 4, h);
    }
    // Painting ends before the image is written; the result is whether the PNG was saved.
    p.end();
    return image.save(QString::fromStdString(file.string()), "PNG");
}

}  // namespace autoplay
