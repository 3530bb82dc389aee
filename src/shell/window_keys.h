#pragma once
// The keys the window keeps for itself: they never reach the game. Help >
// Keys and `tellur2 --keys` list them after the game's commands.

#include <QKeySequence>
#include <QList>

struct WindowKeyHelp {
    const char* keys;
    const char* does;
};

inline constexpr WindowKeyHelp WindowKeyTable[] = {
    {"F11, Alt+Enter", "full screen on and off (Zoom > Full Screen)"},
    {"Alt", "in full screen: shows or hides the menu bar"},
    {"Pause, Ctrl+P", "stops the game's clock, and starts it again (Game > Pause)"},
};

// Game > Pause's shortcuts, as WindowKeyTable names them.
inline QList<QKeySequence> PauseKeys() {
    return {QKeySequence(Qt::Key_Pause), QKeySequence(Qt::CTRL | Qt::Key_P)};
}
