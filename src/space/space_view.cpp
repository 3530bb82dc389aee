// The space view: a frame, the ship's cross at its centre, and a hundred
// stars streaming outward. It is drawn behind the screen buffer on every
// Present while the ship is in space, and every drawing moves the stars, so
// the generator's draws do not depend on whether anyone looks.

#include <cmath>

#include "core/game_view.h"

using namespace SpaceView;

Star StarMovedOut(Star star) {
    double h = star.x - CentreX;
    double v = star.y - CentreY;
    if (h != 0 && v != 0) {
        // Along the ray through the star; r is negative west of the centre.
        const double a = std::atan(v / h);
        double r = v / std::sin(a);
        r = r > 0 ? r + StarStep : r - StarStep;
        h = r * std::cos(a);
        v = r * std::sin(a);
    } else if (h == 0) {
        v = v > 0 ? v + StarStep : v - StarStep;
    } else {
        h = h > 0 ? h + StarStep : h - StarStep;
    }
    // Cut towards zero, as a conversion to int does.
    return Star{static_cast<int>(h + CentreX), static_cast<int>(v + CentreY)};
}

void CTellur2View::DrawSpaceView(LineCanvas& target) {
    const int previousWidth = target.PenWidth();
    const int previousValue = target.PenValue();
    target.SelectViewPen();

    target.ScaledMoveTo(Left, Top);
    target.ScaledLineTo(Right, Top);
    target.ScaledLineTo(Right, Bottom);
    target.ScaledLineTo(Left, Bottom);
    target.ScaledLineTo(Left, Top);

    // At the screen's own size the cross is a pixel longer each way.
    const int reach = target.Width() == ScreenWidth && target.Height() == ScreenHeight ? 1 : 0;
    target.ScaledMoveTo(CrossX - 5, CrossY);
    target.ScaledLineTo(CrossX + 5 + reach, CrossY);
    target.ScaledMoveTo(CrossX, CrossY - 3);
    target.ScaledLineTo(CrossX, CrossY + 3 + reach);

    for (Star& star : starField) {
        if (star.x != 0 && star.y != 0 && hyperwarpFlash == 0) {
            star = StarMovedOut(star);
            if (star.x > MaxX || star.y > MaxY || star.x < 1 || star.y < 1) {
                star.x = RebornLeft + random.Below(RebornWidth);
                star.y = RebornTop + random.Below(RebornHeight);
            }
        } else {
            star.x = random.Below(ScatterWidth);
            star.y = random.Below(ScatterHeight);
        }
        target.ScaledMoveTo(star.x + Left, star.y + Top);
        target.ScaledLineTo(star.x + Left + 1, star.y + Top);
    }

    hyperwarpFlash = 0;
    target.SetPen(previousWidth, previousValue);
}
