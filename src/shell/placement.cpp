/*
 * Turns the main window's placement into its stored text and flags and back, and keeps a loaded
 * rectangle reachable on the present screens. FormatRect writes four fields at steps of five
 * characters, and ParseRect reads the fields at exactly those positions. OpeningFromStored and
 * StoredFromState map between the icon and max flags and the window's show state.
 */
#include "shell/placement.h"

#include <algorithm>
#include <cstdio>

namespace placement {

namespace {

constexpr long long Limit = 1000000;
constexpr int MinWidth = 160;
constexpr int MinHeight = 100;
// How much of the window must lie on a screen for the player to reach it.
constexpr int GrabWidth = 40;
constexpr int GrabHeight = 20;

// Reads one field at a fixed offset and stops at the first non-digit. Example: "-008 0025" at
// position 0 skips no blanks, takes the sign and reads 008, giving -8.
int ParseField(const std::string& text, size_t pos) {
    if (pos >= text.size()) return 0;
    size_t i = pos;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // The cap is applied at each digit, so a long run of digits neither overflows nor leaves
        // the int range.
        value = std::min(value * 10 + (text[i] - '0'), Limit);
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::string FormatRect(const Rect& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d %04d %04d %04d", rect.left, rect.top, rect.right,
                  rect.bottom);
    return text;
}

Rect ParseRect(const std::string& text) {
    // A non-empty text without digits gives all zeros, which KeepOnScreen then widens to the
    // minimum size.
    if (text.empty()) return DefaultRect;
    return Rect{ParseField(text, 0), ParseField(text, 5), ParseField(text, 10),
                ParseField(text, 15)};
}

Opening OpeningFromStored(const std::string& rectText, int icon, int max) {
    Opening opening;
    opening.normal = ParseRect(rectText);
    opening.isDefault = rectText.empty();
    // Minimised comes before maximised; max then only says what the window restores to.
    if (icon != 0) {
        opening.show = ShowState::Minimized;
        opening.restoreToMaximized = max != 0;
    } else if (max != 0) {
        opening.show = ShowState::Maximized;
        opening.restoreToMaximized = true;
    }
    return opening;
}

Stored StoredFromState(const Rect& normal, bool minimized, bool maximized) {
    Stored stored;
    stored.rect = FormatRect(normal);
    stored.icon = minimized ? 1 : 0;
    stored.max = maximized ? 1 : 0;
    return stored;
}

Rect KeepOnScreen(const Rect& rect, const std::vector<Rect>& screens) {
    Rect r = rect;
    // The minimum is added from the left and top edges, so an inverted rectangle also becomes 160
    // by 100.
    if (r.Width() < MinWidth) r.right = r.left + MinWidth;
    if (r.Height() < MinHeight) r.bottom = r.top + MinHeight;
    // With no screens known, only the minimum size is applied.
    if (screens.empty()) return r;
    for (const Rect& s : screens) {
        const int overlapW = std::min(r.right, s.right) - std::max(r.left, s.left);
        const int overlapH = std::min(r.bottom, s.bottom) - std::max(r.top, s.top);
        // At least 40 by 20 pixels on any one screen keeps the rectangle where it is.
        if (overlapW >= GrabWidth && overlapH >= GrabHeight) return r;
    }
    const int w = r.Width();
    const int h = r.Height();
    const Rect& home = screens.front();
    r.left = home.left + DefaultRect.left;
    r.top = home.top + DefaultRect.top;
    // Keeps the size but caps it to what fits from the default corner, never below the minimum.
    // Example: home 0,0,1024,768 and a 2000 by 300 rectangle give 25,25,1024,325.
    r.right = r.left + std::min(w, std::max(home.Width() - DefaultRect.left, MinWidth));
    r.bottom = r.top + std::min(h, std::max(home.Height() - DefaultRect.top, MinHeight));
    return r;
}

}  // namespace placement
