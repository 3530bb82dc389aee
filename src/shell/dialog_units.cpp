/*
 * Derives the dialog-unit bases from the dialog's font and lets a layout widen the horizontal one.
 */
#include "shell/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

DialogUnits::DialogUnits(const QWidget& dialog) {
    const QFontMetrics metrics(dialog.font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // (advance / 26 + 1) / 2 is the average width over the 52 letters, rounded to nearest, and at
    // least 1.
    baseX_ = std::max(1, (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
}

void DialogUnits::FitWidth(int preferredPixels, int units) {
    if (units <= 0) return;
    // Ceiling of preferredPixels * 4 / units: 300 pixels in 119 units gives 11, and X(119) = (1309
    // + 2) / 4 = 327, which covers 300.
    baseX_ = std::max(baseX_, (preferredPixels * 4 + units - 1) / units);
}
