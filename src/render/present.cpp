// Presentation: the line views are drawn at the target size, then the host
// shows them with the screen buffer laid over them. Turning that into window
// pixels is render/qt/'s work, which a host nobody looks at may skip; the
// drawing itself (and what it changes in the game) happens on every Present.

#include <algorithm>

#include "core/game_view.h"

void CTellur2View::Present() {
    const int clientW = std::max(0, host.ClientWidth());
    const int clientH = std::max(0, host.ClientHeight());
    const bool stretch = useStretchBlt != 0;
    lineViews.Reset(stretch ? ScreenWidth : clientW, stretch ? ScreenHeight : clientH);
    if (DungeonLit()) DrawFirstPersonView(lineViews);
    if (InSpace()) DrawSpaceView(lineViews);
    host.ShowFrame(Frame{screen, colorMap, lineViews, stretch, clientW, clientH});
}

bool CTellur2View::PictureUnseen() const {
    return keyRedrawFollows && !host.FramesSeen();
}

void CTellur2View::FlashScreen() {
    host.ShowFlash(ColorToRgb(colorMap[3]));
    RedrawMapView();
    host.Pause(50);
    Present();
}
