#include "shell/key_translation.h"

#include "core/game_view.h"

namespace {

// X keycodes of the main digit row ("1".."9", "0") and of the letter keys by
// their position on a US keyboard.
constexpr uint32_t DigitRowFirst = 10;
constexpr uint32_t DigitRowLast = 19;
struct LetterRow {
    uint32_t first;
    const char* letters;
};
constexpr LetterRow LetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

int FromScanCode(uint32_t code, int qtKey) {
    if (code >= DigitRowFirst && code <= DigitRowLast)
        return code == DigitRowLast ? Key::Digit0 : Key::Digit0 + static_cast<int>(code - 9);
    // Letters only for keys that gave a non-Latin character: a Latin layout
    // already names its letters itself.
    if (qtKey <= 0x7F || qtKey >= Qt::Key_Escape) return -1;
    for (const LetterRow& row : LetterRows) {
        for (int i = 0; row.letters[i] != '\0'; ++i)
            if (code == row.first + static_cast<uint32_t>(i)) return row.letters[i];
    }
    return -1;
}

}  // namespace

int TranslateKey(const KeyPress& press) {
    if (press.modifiers & Qt::AltModifier) return -1;
    const int k = press.key;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return Key::A + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return Key::Digit0 + (k - Qt::Key_0);
    switch (k) {
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Escape:
        return Key::Esc;
    case Qt::Key_Space:
        return Key::Space;
    default:
        break;
    }
    if (press.evdevScanCodes && !(press.modifiers & Qt::KeypadModifier))
        return FromScanCode(press.nativeScanCode, k);
    return -1;
}
