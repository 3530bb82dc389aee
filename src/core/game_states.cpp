/*
 * Turns a mode, prompt or timer into the text that scripts, logs and reports show, by looking its
 * number up in the tables of names.
 */
#include "core/game_states.h"

#include <ostream>

// The first entry with the number wins. Each table holds each number once, so the match is unique.
std::string Describe(std::span<const NamedValue> names, int64_t number) {
    for (const NamedValue& n : names)
        if (n.value == number) return std::to_string(number) + " (" + std::string(n.name) + ")";
    return std::to_string(number);
}

std::ostream& operator<<(std::ostream& out, Mode mode) {
    return out << Describe(ModeNames, NumberOf(mode));
}

std::ostream& operator<<(std::ostream& out, Prompt prompt) {
    return out << Describe(PromptNames, NumberOf(prompt));
}

std::ostream& operator<<(std::ostream& out, Timer timer) {
    return out << Describe(TimerNames, NumberOf(timer));
}
