#pragma once
// Dialog units: a quarter of the dialog font's average character width
// horizontally and an eighth of its height vertically, so that a layout
// given in them keeps its proportions with any font.

#include <QRect>

class QWidget;

class DialogUnits {
public:
    explicit DialogUnits(const QWidget& dialog);
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    // Widens the horizontal unit, if need be, so that a widget's preferred
    // width fits in `units` dialog units: fonts differ in their proportions,
    // and a label must not be cut.
    void FitWidth(int preferredPixels, int units);

    int X(int units) const { return (units * baseX_ + 2) / 4; }
    int Y(int units) const { return (units * baseY_ + 4) / 8; }
    QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }
    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }

private:
    int baseX_;
    int baseY_;
};
