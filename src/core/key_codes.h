#pragma once
#include <optional>

// Key codes as the game receives them: the codes of the virtual-key set, the
// window's translation delivers every key in them. Letters are 65..90 in
// either case; handlers compare letter keys with those codes only, because
// 96..122 are the codes of the keypad operators and F1..F11.

namespace Key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Clear = 12;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Pause = 19;
constexpr int CapsLock = 20;
constexpr int Esc = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int PrintScreen = 44;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Help = 47;
constexpr int Digit0 = 48;
constexpr int A = 65;
constexpr int Z = 90;
constexpr int LeftMeta = 91;
constexpr int RightMeta = 92;
constexpr int Applications = 93;  // the menu key
constexpr int KeypadMultiply = 106;
constexpr int KeypadAdd = 107;
constexpr int KeypadSubtract = 109;
constexpr int KeypadDecimal = 110;
constexpr int KeypadDivide = 111;
constexpr int F1 = 112;
constexpr int NumLock = 144;
constexpr int ScrollLock = 145;
// Punctuation, by the US key: its unshifted and shifted characters.
constexpr int Semicolon = 186;     // ; :
constexpr int Equals = 187;        // = +
constexpr int Comma = 188;         // , <
constexpr int Minus = 189;         // - _
constexpr int Period = 190;        // . >
constexpr int Slash = 191;         // / ?
constexpr int Grave = 192;         // ` ~
constexpr int BracketLeft = 219;   // [ {
constexpr int Backslash = 220;     // \ |
constexpr int BracketRight = 221;  // ] }
constexpr int Apostrophe = 222;    // ' "
constexpr int Iso102nd = 226;      // the extra key beside the left Shift of ISO keyboards

constexpr int Digit(int n) {
    return Digit0 + n;
}
}  // namespace Key

// The digit 0..9 of a digit key, or nothing for any other key.
constexpr std::optional<int> DigitOf(int key) {
    if (key >= Key::Digit(0) && key <= Key::Digit(9)) return key - Key::Digit(0);
    return std::nullopt;
}
