#pragma once
// Turns a key press of the window system into the game's key code.

#include <QtCore/qnamespace.h>

#include <cstdint>

// The scan codes of X11 and Wayland (evdev + 8) name physical keys; they let
// the number row give digits with Shift held or on layouts that need Shift
// for them, and the letter keys give letters on non-Latin layouts.
struct KeyPress {
    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    uint32_t nativeScanCode = 0;
    bool evdevScanCodes = false;
};

// The game's code: letters 65..90 whatever the shift state, digits 48..57 of
// the main row and of the keypad, arrows 37..40 (the keypad's too, NumLock
// off), Enter 13 of both, Esc 27, space 32. Any other key, and any key with
// Alt held (those belong to the menus), gives -1: it is not delivered.
int TranslateKey(const KeyPress& press);
