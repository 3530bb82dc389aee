// The window's keys as the game receives them.

#include "shell/key_translation.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "shell/game_widget.h"
#include "shell_test_support.h"

namespace {
using namespace key_modifiers;

struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    uint32_t scanCode;
    bool evdev;
    int code;
};

void ExpectCodes(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(TranslateKey(KeyPress{c.key, c.modifiers, c.scanCode, c.evdev}), c.code)
            << std::hex << "key " << c.key << " modifiers " << c.modifiers.toInt() << std::dec
            << " scan " << c.scanCode << (c.evdev ? " evdev" : "");
}
}  // namespace

TEST(KeyTranslation, MapsTheGamesOwnKeys) {
    ExpectCodes({
        {Qt::Key_A, None, 0, false, 65},
        {Qt::Key_A, Shift, 0, false, 65},
        {Qt::Key_Z, Shift, 0, false, 90},
        {Qt::Key_M, Ctrl, 0, false, 77},
        {Qt::Key_0, None, 0, false, 48},
        {Qt::Key_9, None, 0, false, 57},
        {Qt::Key_0, Keypad, 0, false, 48},
        {Qt::Key_7, Keypad, 0, false, 55},
        {Qt::Key_Left, None, 0, false, 37},
        {Qt::Key_Up, None, 0, false, 38},
        {Qt::Key_Right, None, 0, false, 39},
        {Qt::Key_Down, None, 0, false, 40},
        {Qt::Key_Left, Keypad, 0, false, 37},
        {Qt::Key_Down, Keypad, 0, false, 40},  // NumLock off
        {Qt::Key_Return, None, 0, false, 13},
        {Qt::Key_Enter, Keypad, 0, false, 13},
        {Qt::Key_Escape, None, 0, false, 27},
        {Qt::Key_Space, Shift, 0, false, 32},
    });
}

TEST(KeyTranslation, DeliversEveryOtherKeyButThoseTheWindowKeeps) {
    ExpectCodes({
        // Named keys, the keypad's with NumLock off, modifiers alone.
        {Qt::Key_Backspace, None, 22, true, 8},
        {Qt::Key_Tab, None, 23, true, 9},
        {Qt::Key_Backtab, Shift, 23, true, 9},
        {Qt::Key_Tab, Ctrl, 0, false, 9},
        {Qt::Key_Clear, Keypad, 84, true, 12},  // the keypad's 5
        {Qt::Key_Shift, Shift, 50, true, 16},
        {Qt::Key_Shift, None, 62, true, 16},
        {Qt::Key_Control, Ctrl, 37, true, 17},
        {Qt::Key_Pause, None, 0, false, 19},
        {Qt::Key_CapsLock, None, 66, true, 20},
        {Qt::Key_PageUp, None, 0, false, 33},
        {Qt::Key_PageDown, Keypad, 89, true, 34},
        {Qt::Key_End, None, 0, false, 35},
        {Qt::Key_Home, Keypad, 79, true, 36},
        {Qt::Key_Print, None, 0, false, 44},
        {Qt::Key_SysReq, None, 0, false, 44},
        {Qt::Key_Insert, Keypad, 90, true, 45},
        {Qt::Key_Delete, Shift, 0, false, 46},
        {Qt::Key_Help, None, 0, false, 47},
        {Qt::Key_Meta, Qt::MetaModifier, 0, false, 91},
        {Qt::Key_Super_L, None, 133, true, 91},
        {Qt::Key_Super_R, None, 134, true, 92},
        {Qt::Key_Menu, None, 135, true, 93},
        {Qt::Key_NumLock, None, 77, true, 144},
        {Qt::Key_ScrollLock, None, 78, true, 145},
        // The keypad's operators, whether or not scan codes are known.
        {Qt::Key_Asterisk, Keypad, 63, true, 106},
        {Qt::Key_Plus, Keypad, 86, true, 107},
        {Qt::Key_Minus, Keypad, 0, false, 109},
        {Qt::Key_Period, Keypad, 91, true, 110},
        {Qt::Key_Comma, Keypad, 91, true, 110},  // a decimal comma
        {Qt::Key_Slash, Keypad, 0, false, 111},
        // Function keys; only F5, F9 and F11 alone are the window's.
        {Qt::Key_F1, None, 67, true, 112},
        {Qt::Key_F5, Shift, 0, false, 116},
        {Qt::Key_F9, Ctrl, 0, false, 120},
        {Qt::Key_F6, Shift, 0, false, 117},
        {Qt::Key_F10, None, 0, false, 121},
        {Qt::Key_F11, Shift, 0, false, 122},
        {Qt::Key_F12, None, 0, false, 123},
        {Qt::Key_F24, None, 0, false, 135},
        // Punctuation and the shifted digit row by their US key, where the
        // physical key is not known.
        {Qt::Key_Semicolon, None, 0, false, 186},
        {Qt::Key_Colon, Shift, 0, false, 186},
        {Qt::Key_Equal, None, 0, false, 187},
        {Qt::Key_Plus, Shift, 0, false, 187},
        {Qt::Key_Comma, None, 0, false, 188},
        {Qt::Key_Less, Shift, 0, false, 188},
        {Qt::Key_Minus, None, 0, false, 189},
        {Qt::Key_Underscore, Shift, 0, false, 189},
        {Qt::Key_Period, None, 0, false, 190},
        {Qt::Key_Greater, Shift, 0, false, 190},
        {Qt::Key_Slash, None, 0, false, 191},
        {Qt::Key_Question, Shift, 0, false, 191},
        {Qt::Key_QuoteLeft, None, 0, false, 192},
        {Qt::Key_AsciiTilde, Shift, 0, false, 192},
        {Qt::Key_BracketLeft, None, 0, false, 219},
        {Qt::Key_BraceLeft, Shift, 0, false, 219},
        {Qt::Key_Backslash, None, 0, false, 220},
        {Qt::Key_Bar, Shift, 0, false, 220},
        {Qt::Key_BracketRight, None, 0, false, 221},
        {Qt::Key_BraceRight, Shift, 0, false, 221},
        {Qt::Key_Apostrophe, None, 0, false, 222},
        {Qt::Key_QuoteDbl, Shift, 0, false, 222},
        {Qt::Key_Exclam, Shift, 0, false, 49},
        {Qt::Key_At, Shift, 0, false, 50},
        {Qt::Key_NumberSign, Shift, 0, false, 51},
        {Qt::Key_Dollar, Shift, 0, false, 52},
        {Qt::Key_Percent, Shift, 0, false, 53},
        {Qt::Key_AsciiCircum, Shift, 0, false, 54},
        {Qt::Key_Ampersand, Shift, 0, false, 55},
        {Qt::Key_Asterisk, Shift, 0, false, 56},
        {Qt::Key_ParenLeft, Shift, 0, false, 57},
        {Qt::Key_ParenRight, Shift, 0, false, 48},
        // The window's keys: Alt alone or with anything, F5, F9 and F11 alone.
        {Qt::Key_F11, None, 95, true, -1},
        {Qt::Key_F5, None, 71, true, -1},  // quick save
        {Qt::Key_F9, None, 75, true, -1},  // quick load
        {Qt::Key_Return, Alt, 36, true, -1},
        {Qt::Key_Enter, Alt | Keypad, 104, true, -1},
        {Qt::Key_G, Alt, 42, true, -1},
        {Qt::Key_Backspace, Alt, 0, false, -1},
        {Qt::Key_1, Alt, 10, true, -1},
        {Qt::Key_Alt, Alt, 64, true, -1},
        {Qt::Key_Alt, None, 64, true, -1},
        {Qt::Key_AltGr, None, 108, true, -1},
        // Keys outside the set.
        {Qt::Key_VolumeUp, None, 123, true, -1},
        {Qt::Key_unknown, None, 0, false, -1},
    });
}

TEST(KeyTranslation, PhysicalKeysDecideWhereScanCodesAreKnown) {
    ExpectCodes({
        {Qt::Key_Exclam, Shift, 10, true, 49},           // Shift+1
        {Qt::Key_ParenRight, Shift, 19, true, 48},       // Shift+0
        {Qt::Key_Ampersand, None, 10, true, 49},         // a layout with symbols on the number row
        {Qt::Key_Minus, None, 15, true, 54},             // ... and its "-" on the key of 6
        {Qt::Key_Ampersand, None, 10, false, 55},        // no scan codes: the US key of "&"
        {0x0424, None, 38, true, 65},                    // a Cyrillic letter on the key of A
        {0x0419, None, 24, true, 81},                    // ... on the key of Q
        {0x0416, None, 47, true, 186},                   // ... on the key of ";"
        {Qt::Key_Comma, None, 58, true, 188},            // a Latin layout's symbol on a letter key
        {Qt::Key_M, None, 47, true, 77},                 // ... and its letter on the key of ";"
        {Qt::Key_Q, None, 38, true, 81},                 // the layout's own letter wins
        {Qt::Key_Exclam, None, 61, true, 191},           // "!" on the key of "/"
        {Qt::Key_Plus, None, 35, true, 221},             // "+" on the key of "]"
        {Qt::Key_Odiaeresis, None, 47, true, 186},       // a Latin letter on the key of ";"
        {Qt::Key_Dead_Circumflex, None, 49, true, 192},  // a dead key on the key of "`"
        {Qt::Key_Apostrophe, None, 48, true, 222},
        {Qt::Key_Backslash, None, 51, true, 220},
        {Qt::Key_Minus, None, 20, true, 189},
        {Qt::Key_Equal, None, 21, true, 187},
        {Qt::Key_BracketLeft, None, 34, true, 219},
        {Qt::Key_Period, None, 60, true, 190},
        {Qt::Key_Less, None, 94, true, 226},  // the extra key of ISO keyboards
        {Qt::Key_Home, Keypad, 79, true, 36},
    });
}

TEST(GameWidgetKeys, DeliversTranslatedPressesIncludingAutoRepeat) {
    GameWidget widget;
    std::vector<int> keys;
    widget.onKey = [&keys](int key) { keys.push_back(key); };
    widget.resize(320, 200);
    widget.show();
    QTest::keyClick(&widget, Qt::Key_A, Qt::ShiftModifier);  // Shift, then A
    QTest::keyClick(&widget, Qt::Key_A);
    QTest::keyClick(&widget, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&widget, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&widget, Qt::Key_F6);
    QTest::keyClick(&widget, Qt::Key_Tab);  // no focus change
    QTest::keyClick(&widget, Qt::Key_F11);  // the window's
    QTest::keyClick(&widget, Qt::Key_F5);   // the window's
    QTest::keyRelease(&widget, Qt::Key_B);  // releases are not presses
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&widget, &repeat);
    QCoreApplication::sendEvent(&widget, &repeat);
    EXPECT_EQ(keys, (std::vector<int>{16, 65, 65, 53, 13, 117, 9, 37, 37}));
}
