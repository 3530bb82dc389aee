#pragma once
// The keys the window keeps for its own commands: they never reach the game.
// The menus give them to their commands, and Help > Keys and `tellur2 --keys`
// list them after the game's commands.

#include <QKeySequence>
#include <QList>
#include <QtCore/qnamespace.h>

struct WindowKey {
    // The key that, pressed alone (without Shift, Ctrl or Meta), is the
    // window's and never the game's; Qt::Key_unknown where the window keeps
    // its keys another way (the menu bar's Alt, Game > Pause's shortcuts).
    Qt::Key key;
    const char* keys;  // as the keys table writes them
    const char* does;
};

inline constexpr WindowKey QuickSaveKey{
    Qt::Key_F5, "F5", "quick save: keeps the whole game in the quick slot (Game > Save State)"};
inline constexpr WindowKey QuickLoadKey{
    Qt::Key_F9, "F9", "quick load: brings back the game of the quick slot (Game > Load State)"};
inline constexpr WindowKey FullScreenKey{Qt::Key_F11, "F11, Alt+Enter",
                                         "full screen on and off (Zoom > Full Screen)"};
inline constexpr WindowKey MenuBarKey{Qt::Key_unknown, "Alt",
                                      "in full screen: shows or hides the menu bar"};
inline constexpr WindowKey PauseKey{Qt::Key_unknown, "Pause, Ctrl+P",
                                    "stops the game's clock, and starts it again (Game > Pause)"};

inline constexpr WindowKey WindowKeyTable[] = {QuickSaveKey, QuickLoadKey, FullScreenKey,
                                               MenuBarKey, PauseKey};

// Game > Pause's shortcuts, as PauseKey names them.
inline QList<QKeySequence> PauseKeys() {
    return {QKeySequence(Qt::Key_Pause), QKeySequence(Qt::CTRL | Qt::Key_P)};
}
