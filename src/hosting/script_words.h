#pragma once
// How the scripted-play language writes keys and texts. The runner reads
// scripts with these rules, and the window writes its recordings with them.

#include <string>
#include <string_view>

#include "core/host.h"

// The keys a script names by a word. Letters and digits are named by their
// character, any other key as code:N.
struct ScriptKeyName {
    const char* name;
    int code;
};
extern const ScriptKeyName ScriptKeyNames[7];

// The word a script names the key `code` by.
std::string ScriptKeyWord(int code);

// A text in double quotes: \" for a quote, \\ for a backslash, \xHH for a
// byte outside printable ASCII.
std::string QuoteScriptText(std::string_view text);

// The word a script answers a message box with: ok, cancel, yes or no.
const char* ScriptAnswerWord(MessageResult result);
// Every answer, in the order a script's error message lists them.
inline constexpr MessageResult ScriptAnswers[4] = {MessageResult::Yes, MessageResult::No,
                                                   MessageResult::Ok, MessageResult::Cancel};
