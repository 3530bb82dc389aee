#pragma once
// Turns a key press of the window system into the game's key code.

#include <QtCore/qnamespace.h>

#include <cstdint>

// The scan codes of X11 and Wayland (evdev + 8) name physical keys; they let
// the number row give digits with Shift held or on layouts that need Shift
// for them, the punctuation keys give the codes of their place on a US
// keyboard whatever they type, and the letter keys give letters on
// non-Latin layouts.
struct KeyPress {
    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    uint32_t nativeScanCode = 0;
    bool evdevScanCodes = false;
};

// The game's code for a key press: the key's code in the virtual-key set.
// Every key of that set is delivered, modifiers alone too:
// - letters 65..90 whatever the shift state, by the key's place on non-Latin
//   layouts; digits 48..57 of the main row (Shift held too) and of the keypad;
// - the keypad's arrows, Home, End, Page keys, Insert and Delete (NumLock
//   off) as the named keys, its 5 as Clear 12, both Enter keys 13, its
//   operators * + - . / as 106 107 109 110 111;
// - punctuation by the US key that carries it (; 186, = 187, , 188, - 189,
//   . 190, / 191, ` 192, [ 219, \ 220, ] 221, ' 222), the shifted symbols of
//   the digit row by their digit;
// - F1..F24 112..135, Backspace, Tab (Shift+Tab too), Shift, Ctrl, Pause,
//   Caps Lock, Esc, space, Print, Help, the logo (Meta) and menu keys,
//   Num Lock and Scroll Lock by their codes.
// The keys the window keeps for itself give -1 and are not delivered: Alt
// alone or with any key (the menu bar's; Alt+Enter switches full screen) and
// the window's keys alone (window_keys.h: F11 full screen, F5 and F9 quick
// save and load). So does a key outside the set.
//
// Codes 96..122 (keypad operators, F1..F11) are also the lower-case ASCII
// letters. That is harmless: a letter key gives its upper-case code in
// either case, and the game's handlers take letters by 65..90 only.
int TranslateKey(const KeyPress& press);
