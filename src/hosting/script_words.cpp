/*
 * Turns key codes, texts and message-box results into the words of a script line.
 */
#include "hosting/script_words.h"

#include <cstdio>

#include "core/key_codes.h"

const ScriptKeyName ScriptKeyNames[7] = {
    {"Enter", Key::Enter}, {"Esc", Key::Esc},     {"Space", Key::Space}, {"Left", Key::Left},
    {"Up", Key::Up},       {"Right", Key::Right}, {"Down", Key::Down}};

std::string ScriptKeyWord(int code) {
    // Letters A to Z and the codes DigitOf accepts are written as the character of the code
    // itself; then the named keys are tried; anything else falls to code:N.
    if ((code >= Key::A && code <= Key::Z) || DigitOf(code))
        return std::string(1, static_cast<char>(code));
    for (const ScriptKeyName& key : ScriptKeyNames)
        if (key.code == code) return key.name;
    return "code:" + std::to_string(code);
}

std::string QuoteScriptText(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* ScriptAnswerWord(MessageResult result) {
    switch (result) {
    case MessageResult::Ok:
        return "ok";
    case MessageResult::Cancel:
        return "cancel";
    case MessageResult::Yes:
        return "yes";
    case MessageResult::No:
        return "no";
    }
    // A value outside the four cases is written as ok.
    return "ok";
}
