#include "shell/key_translation.h"

#include "core/game_view.h"

namespace {

// The codes of the virtual-key set that the window delivers.
namespace vk {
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
}  // namespace vk

// The game names the codes it reads itself; they are the same.
static_assert(vk::Enter == Key::Enter && vk::Esc == Key::Esc && vk::Space == Key::Space);
static_assert(vk::Left == Key::Left && vk::Up == Key::Up && vk::Right == Key::Right &&
              vk::Down == Key::Down);
static_assert(vk::Digit0 == Key::Digit0 && vk::A == Key::A);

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
    {Qt::Key_Backspace, vk::Backspace},
    {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Clear, vk::Clear},
    {Qt::Key_Return, vk::Enter},
    {Qt::Key_Enter, vk::Enter},
    {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},
    {Qt::Key_Pause, vk::Pause},
    {Qt::Key_CapsLock, vk::CapsLock},
    {Qt::Key_Escape, vk::Esc},
    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::PageUp},
    {Qt::Key_PageDown, vk::PageDown},
    {Qt::Key_End, vk::End},
    {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},
    {Qt::Key_Print, vk::PrintScreen},
    {Qt::Key_SysReq, vk::PrintScreen},
    {Qt::Key_Insert, vk::Insert},
    {Qt::Key_Delete, vk::Delete},
    {Qt::Key_Help, vk::Help},
    {Qt::Key_Meta, vk::LeftMeta},
    {Qt::Key_Super_L, vk::LeftMeta},
    {Qt::Key_Super_R, vk::RightMeta},
    {Qt::Key_Menu, vk::Applications},
    {Qt::Key_NumLock, vk::NumLock},
    {Qt::Key_ScrollLock, vk::ScrollLock},
};

// The keypad's operators. Some layouts put a comma on its decimal key.
constexpr Mapping<int> KeypadOperators[] = {
    {Qt::Key_Asterisk, vk::KeypadMultiply}, {Qt::Key_Plus, vk::KeypadAdd},
    {Qt::Key_Minus, vk::KeypadSubtract},    {Qt::Key_Period, vk::KeypadDecimal},
    {Qt::Key_Comma, vk::KeypadDecimal},     {Qt::Key_Slash, vk::KeypadDivide},
};

// Characters by the key that types them on a US keyboard, for when the
// physical key is not known.
constexpr Mapping<int> Characters[] = {
    {Qt::Key_Semicolon, vk::Semicolon},
    {Qt::Key_Colon, vk::Semicolon},
    {Qt::Key_Equal, vk::Equals},
    {Qt::Key_Plus, vk::Equals},
    {Qt::Key_Comma, vk::Comma},
    {Qt::Key_Less, vk::Comma},
    {Qt::Key_Minus, vk::Minus},
    {Qt::Key_Underscore, vk::Minus},
    {Qt::Key_Period, vk::Period},
    {Qt::Key_Greater, vk::Period},
    {Qt::Key_Slash, vk::Slash},
    {Qt::Key_Question, vk::Slash},
    {Qt::Key_QuoteLeft, vk::Grave},
    {Qt::Key_AsciiTilde, vk::Grave},
    {Qt::Key_BracketLeft, vk::BracketLeft},
    {Qt::Key_BraceLeft, vk::BracketLeft},
    {Qt::Key_Backslash, vk::Backslash},
    {Qt::Key_Bar, vk::Backslash},
    {Qt::Key_BracketRight, vk::BracketRight},
    {Qt::Key_BraceRight, vk::BracketRight},
    {Qt::Key_Apostrophe, vk::Apostrophe},
    {Qt::Key_QuoteDbl, vk::Apostrophe},
    {Qt::Key_Exclam, vk::Digit(1)},
    {Qt::Key_At, vk::Digit(2)},
    {Qt::Key_NumberSign, vk::Digit(3)},
    {Qt::Key_Dollar, vk::Digit(4)},
    {Qt::Key_Percent, vk::Digit(5)},
    {Qt::Key_AsciiCircum, vk::Digit(6)},
    {Qt::Key_Ampersand, vk::Digit(7)},
    {Qt::Key_Asterisk, vk::Digit(8)},
    {Qt::Key_ParenLeft, vk::Digit(9)},
    {Qt::Key_ParenRight, vk::Digit(0)},
};

// X keycodes of the main digit row ("1".."9", "0"), of the punctuation keys
// and of the letter keys by their position on a US keyboard.
constexpr uint32_t DigitRowFirst = 10;
constexpr uint32_t DigitRowLast = 19;
constexpr Mapping<uint32_t> PunctuationKeys[] = {
    {20, vk::Minus},     {21, vk::Equals},     {34, vk::BracketLeft}, {35, vk::BracketRight},
    {47, vk::Semicolon}, {48, vk::Apostrophe}, {49, vk::Grave},       {51, vk::Backslash},
    {59, vk::Comma},     {60, vk::Period},     {61, vk::Slash},       {94, vk::Iso102nd},
};
struct LetterRow {
    uint32_t first;
    const char* letters;
};
constexpr LetterRow LetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

int FromScanCode(uint32_t code, int qtKey) {
    if (code >= DigitRowFirst && code <= DigitRowLast)
        return code == DigitRowLast ? vk::Digit(0) : vk::Digit(static_cast<int>(code - 9));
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
// screen); F11 alone switches full screen, Shift+F11 and the like are free.
bool IsWindowKey(const KeyPress& press) {
    if (press.modifiers & Qt::AltModifier) return true;
    if (press.key == Qt::Key_Alt || press.key == Qt::Key_AltGr) return true;
    constexpr Qt::KeyboardModifiers Held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier;
    return press.key == Qt::Key_F11 && !(press.modifiers & Held);
}

}  // namespace

int TranslateKey(const KeyPress& press) {
    if (IsWindowKey(press)) return -1;
    const int k = press.key;
    const bool keypad = press.modifiers & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return vk::A + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return vk::Digit(k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::F1 + (k - Qt::Key_F1);
    if (const int code = Lookup(NamedKeys, k); code >= 0) return code;
    if (keypad) {
        if (const int code = Lookup(KeypadOperators, k); code >= 0) return code;
    } else if (press.evdevScanCodes) {
        if (const int code = FromScanCode(press.nativeScanCode, k); code >= 0) return code;
    }
    return Lookup(Characters, k);
}
