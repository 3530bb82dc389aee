// The window's keys as the game receives them.

#include "shell/key_translation.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "shell/game_widget.h"

namespace {
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;
}  // namespace

TEST(KeyTranslation, MapsTheGamesKeysAndNothingElse) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_A, None, 65},
        {Qt::Key_A, Shift, 65},
        {Qt::Key_Z, Shift, 90},
        {Qt::Key_M, Qt::ControlModifier, 77},
        {Qt::Key_0, None, 48},
        {Qt::Key_9, None, 57},
        {Qt::Key_0, Keypad, 48},
        {Qt::Key_7, Keypad, 55},
        {Qt::Key_Left, None, 37},
        {Qt::Key_Up, None, 38},
        {Qt::Key_Right, None, 39},
        {Qt::Key_Down, None, 40},
        {Qt::Key_Left, Keypad, 37},
        {Qt::Key_Down, Keypad, 40},  // NumLock off
        {Qt::Key_Return, None, 13},
        {Qt::Key_Enter, Keypad, 13},
        {Qt::Key_Escape, None, 27},
        {Qt::Key_Space, Shift, 32},
        {Qt::Key_F5, None, -1},
        {Qt::Key_Tab, None, -1},
        {Qt::Key_Home, Keypad, -1},
        {Qt::Key_Clear, Keypad, -1},
        {Qt::Key_Backspace, None, -1},
        {Qt::Key_Shift, Shift, -1},
        {Qt::Key_Exclam, Shift, -1},
        {Qt::Key_Comma, None, -1},
        {Qt::Key_G, Qt::AltModifier, -1},  // the menus' mnemonics
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateKey(KeyPress{c.key, c.modifiers, 0, false}), c.code)
            << std::hex << c.key << " " << c.modifiers.toInt();
}

TEST(KeyTranslation, PhysicalKeysFillInWhereTheLayoutGivesNoLatinKey) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        uint32_t scanCode;
        bool evdev;
        int code;
    } cases[] = {
        {Qt::Key_Exclam, Shift, 10, true, 49},      // Shift+1
        {Qt::Key_ParenRight, Shift, 19, true, 48},  // Shift+0
        {Qt::Key_Ampersand, None, 10, true, 49},    // a layout with symbols on the number row
        {Qt::Key_Exclam, Shift, 10, false, -1},     // scan codes of unknown meaning are not used
        {0x0424, None, 38, true, 65},               // a Cyrillic letter on the key of A
        {0x0419, None, 24, true, 81},               // ... on the key of Q
        {Qt::Key_Comma, None, 58, true, -1},        // a Latin layout's symbol on a letter key
        {Qt::Key_M, None, 47, true, 77},            // ... and its letter elsewhere
        {Qt::Key_Q, None, 38, true, 81},            // the layout's own letter wins
        {Qt::Key_Home, Keypad, 79, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateKey(KeyPress{c.key, c.modifiers, c.scanCode, c.evdev}), c.code)
            << std::hex << c.key << " scan " << std::dec << c.scanCode;
}

TEST(GameWidgetKeys, DeliversTranslatedPressesIncludingAutoRepeat) {
    GameWidget widget;
    std::vector<int> keys;
    widget.onKey = [&keys](int key) { keys.push_back(key); };
    widget.resize(320, 200);
    widget.show();
    QTest::keyClick(&widget, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(&widget, Qt::Key_A);
    QTest::keyClick(&widget, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&widget, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&widget, Qt::Key_F5);
    QTest::keyClick(&widget, Qt::Key_Tab);
    QTest::keyRelease(&widget, Qt::Key_B);  // releases are not presses
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&widget, &repeat);
    QCoreApplication::sendEvent(&widget, &repeat);
    EXPECT_EQ(keys, (std::vector<int>{65, 65, 53, 13, 37, 37}));
}
