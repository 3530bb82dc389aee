#pragma once
// The keys the window keeps for its own commands: pressed alone (without
// Shift, Ctrl or Meta) they never reach the game. The menus give them to their
// commands, and Help > Keys and `tellur2 --keys` list them.

#include <QtCore/qnamespace.h>

struct WindowKey {
    Qt::Key key;
    const char* name;  // as the keys table writes it
    const char* does;
};

inline constexpr WindowKey QuickSaveKey{
    Qt::Key_F5, "F5", "quick save: keeps the whole game in the quick slot (Game > Save State)"};
inline constexpr WindowKey QuickLoadKey{
    Qt::Key_F9, "F9", "quick load: brings back the game of the quick slot (Game > Load State)"};
inline constexpr WindowKey FullScreenKey{Qt::Key_F11, "F11, Alt+Enter",
                                         "full screen, and back (Zoom > Full Screen)"};

inline constexpr WindowKey WindowKeys[] = {QuickSaveKey, QuickLoadKey, FullScreenKey};
