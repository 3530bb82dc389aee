#include "shell/key_translation.h"

#include "core/key_codes.h"
#include "shell/window_keys.h"

namespace {

template <class From>
struct Mapping {
    From from;
    int code;
};

template <class From, size_t N>
int Lookup(const Mapping<From> (&table)[N], From from) {
    for (const Mapping<From>& entry : table)
        if (entry.from == from) return entry.code;
    return -1;
}

// Keys the window system names, wherever they sit (the keypad's with NumLock
// off among them).
constexpr Mapping<int> NamedKeys[] = {
    {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Backtab, Key::Tab},
    {Qt::Key_Clear, Key::Clear},
    {Qt::Key_Return, Key::Enter},
    {Qt::Key_Enter, Key::Enter},
    {Qt::Key_Shift, Key::Shift},
    {Qt::Key_Control, Key::Control},
    {Qt::Key_Pause, Key::Pause},
    {Qt::Key_CapsLock, Key::CapsLock},
    {Qt::Key_Escape, Key::Esc},
    {Qt::Key_Space, Key::Space},
    {Qt::Key_PageUp, Key::PageUp},
    {Qt::Key_PageDown, Key::PageDown},
    {Qt::Key_End, Key::End},
    {Qt::Key_Home, Key::Home},
    {Qt::Key_Left, Key::Left},
    {Qt::Key_Up, Key::Up},
    {Qt::Key_Right, Key::Right},
    {Qt::Key_Down, Key::Down},
    {Qt::Key_Print, Key::PrintScreen},
    {Qt::Key_SysReq, Key::PrintScreen},
    {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Delete, Key::Delete},
    {Qt::Key_Help, Key::Help},
    {Qt::Key_Meta, Key::LeftMeta},
    {Qt::Key_Super_L, Key::LeftMeta},
    {Qt::Key_Super_R, Key::RightMeta},
    {Qt::Key_Menu, Key::Applications},
    {Qt::Key_NumLock, Key::NumLock},
    {Qt::Key_ScrollLock, Key::ScrollLock},
};

// The keypad's operators. Some layouts put a comma on its decimal key.
constexpr Mapping<int> KeypadOperators[] = {
    {Qt::Key_Asterisk, Key::KeypadMultiply}, {Qt::Key_Plus, Key::KeypadAdd},
    {Qt::Key_Minus, Key::KeypadSubtract},    {Qt::Key_Period, Key::KeypadDecimal},
    {Qt::Key_Comma, Key::KeypadDecimal},     {Qt::Key_Slash, Key::KeypadDivide},
};

// Characters by the key that types them on a US keyboard, for when the
// physical key is not known.
constexpr Mapping<int> Characters[] = {
    {Qt::Key_Semicolon, Key::Semicolon},
    {Qt::Key_Colon, Key::Semicolon},
    {Qt::Key_Equal, Key::Equals},
    {Qt::Key_Plus, Key::Equals},
    {Qt::Key_Comma, Key::Comma},
    {Qt::Key_Less, Key::Comma},
    {Qt::Key_Minus, Key::Minus},
    {Qt::Key_Underscore, Key::Minus},
    {Qt::Key_Period, Key::Period},
    {Qt::Key_Greater, Key::Period},
    {Qt::Key_Slash, Key::Slash},
    {Qt::Key_Question, Key::Slash},
    {Qt::Key_QuoteLeft, Key::Grave},
    {Qt::Key_AsciiTilde, Key::Grave},
    {Qt::Key_BracketLeft, Key::BracketLeft},
    {Qt::Key_BraceLeft, Key::BracketLeft},
    {Qt::Key_Backslash, Key::Backslash},
    {Qt::Key_Bar, Key::Backslash},
    {Qt::Key_BracketRight, Key::BracketRight},
    {Qt::Key_BraceRight, Key::BracketRight},
    {Qt::Key_Apostrophe, Key::Apostrophe},
    {Qt::Key_QuoteDbl, Key::Apostrophe},
    {Qt::Key_Exclam, Key::Digit(1)},
    {Qt::Key_At, Key::Digit(2)},
    {Qt::Key_NumberSign, Key::Digit(3)},
    {Qt::Key_Dollar, Key::Digit(4)},
    {Qt::Key_Percent, Key::Digit(5)},
    {Qt::Key_AsciiCircum, Key::Digit(6)},
    {Qt::Key_Ampersand, Key::Digit(7)},
    {Qt::Key_Asterisk, Key::Digit(8)},
    {Qt::Key_ParenLeft, Key::Digit(9)},
    {Qt::Key_ParenRight, Key::Digit(0)},
};

// X keycodes of the main digit row ("1".."9", "0"), of the punctuation keys
// and of the letter keys by their position on a US keyboard.
constexpr uint32_t DigitRowFirst = 10;
constexpr uint32_t DigitRowLast = 19;
constexpr Mapping<uint32_t> PunctuationKeys[] = {
    {20, Key::Minus},     {21, Key::Equals},     {34, Key::BracketLeft}, {35, Key::BracketRight},
    {47, Key::Semicolon}, {48, Key::Apostrophe}, {49, Key::Grave},       {51, Key::Backslash},
    {59, Key::Comma},     {60, Key::Period},     {61, Key::Slash},       {94, Key::Iso102nd},
};
struct LetterRow {
    uint32_t first;
    const char* letters;
};
constexpr LetterRow LetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

int FromScanCode(uint32_t code, int qtKey) {
    if (code >= DigitRowFirst && code <= DigitRowLast)
        return code == DigitRowLast ? Key::Digit(0) : Key::Digit(static_cast<int>(code - 9));
    if (const int punctuation = Lookup(PunctuationKeys, code); punctuation >= 0) return punctuation;
    // Letters only for keys that gave a non-Latin character: a Latin layout
    // already names its letters itself, and its symbols on letter keys are
    // taken by the character.
    if (qtKey <= 0x7F || qtKey >= Qt::Key_Escape) return -1;
    for (const LetterRow& row : LetterRows) {
        for (int i = 0; row.letters[i] != '\0'; ++i)
            if (code == row.first + static_cast<uint32_t>(i)) return row.letters[i];
    }
    return -1;
}

// Alt alone or with any key belongs to the menu bar (Alt+Enter switches full
// screen); the window's keys alone are its commands (F11 full screen, F5 and
// F9 quick save and load), Shift+F11 and the like are free.
bool IsWindowKey(const KeyPress& press) {
    if (press.modifiers & Qt::AltModifier) return true;
    if (press.key == Qt::Key_Alt || press.key == Qt::Key_AltGr) return true;
    constexpr Qt::KeyboardModifiers Held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (press.modifiers & Held) return false;
    for (const WindowKey& windowKey : WindowKeyTable)
        if (windowKey.key != Qt::Key_unknown && press.key == windowKey.key) return true;
    return false;
}

}  // namespace

int TranslateKey(const KeyPress& press) {
    if (IsWindowKey(press)) return -1;
    const int k = press.key;
    const bool keypad = press.modifiers & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return Key::A + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return Key::Digit(k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return Key::F1 + (k - Qt::Key_F1);
    if (const int code = Lookup(NamedKeys, k); code >= 0) return code;
    if (keypad) {
        if (const int code = Lookup(KeypadOperators, k); code >= 0) return code;
    } else if (press.evdevScanCodes) {
        if (const int code = FromScanCode(press.nativeScanCode, k); code >= 0) return code;
    }
    return Lookup(Characters, k);
}
