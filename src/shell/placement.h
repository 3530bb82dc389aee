#pragma once
// The main window's remembered placement: the text form of its rectangle in
// the settings store, and the decisions between the stored flags and the
// window's show state. Plain functions, so they are checked without a window.

#include <string>
#include <vector>

namespace placement {

// A window rectangle, right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle of a first run, when nothing is stored: a window rectangle,
// frame included. Its size fits a game view of twice the 320x200 picture only
// with one particular frame, so a first run takes its corner for the window's
// position and sizes the window around a game view of DefaultZoom instead.
constexpr Rect DefaultRect{25, 25, 677, 475};
constexpr int DefaultZoom = 2;

// The settings store's names.
constexpr const char* Section = "Window size";
constexpr const char* RectKey = "Rect";
constexpr const char* IconKey = "icon";
constexpr const char* MaxKey = "max";

// "%04d %04d %04d %04d" of left, top, right, bottom: -8 is written "-008".
std::string FormatRect(const Rect& rect);

// Reads four integers at character positions 0, 5, 10 and 15. Each reads like
// atoi: leading blanks, a sign, then digits up to the first non-digit. A field
// the text does not reach, or one without digits, is 0. An empty text gives
// the default rectangle. Values are held to +/-1000000 so that no width or
// height computed from them overflows.
Rect ParseRect(const std::string& text);

enum class ShowState { Normal, Minimized, Maximized };

// How the window opens, from the stored flags.
struct Opening {
    Rect normal;
    ShowState show = ShowState::Normal;
    bool restoreToMaximized = false;  // what a minimised window restores to
    bool isDefault = false;           // no rectangle stored: normal is DefaultRect
};
Opening OpeningFromStored(const std::string& rectText, int icon, int max);

// What is stored at close, from the window's state. A window that shows
// neither minimised nor maximised (normal, or full screen) stores icon 0 and
// max 0, unless it would go back to maximised.
struct Stored {
    std::string rect;
    int icon = 0;
    int max = 0;
};
Stored StoredFromState(const Rect& normal, bool minimized, bool maximized);

// Keeps a rectangle usable on the screens at hand: at least a small minimum
// size, and moved back to the default position on the first screen when it
// shares no more than a sliver with every screen (a monitor that is gone, or a
// broken entry).
Rect KeepOnScreen(const Rect& rect, const std::vector<Rect>& screens);

}  // namespace placement
