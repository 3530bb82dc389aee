/*
 * Works out what killed the character from the four message lines left at death. It finds the
 * lowest line ending in " IS DEAD!" and then reads upward for a known warning until it reaches the
 * line where the fatal command was typed. The first warning found gives the cause. Without one, it
 * falls back on food and the ground under the character: hunger, then poisoned ground, else blows.
 * DeathCauseName gives the label the reports print.
 */
#include "autoplay/death_cause.h"

#include <optional>

#include "core/game_view.h"

namespace autoplay {

namespace {

struct Sign {
    std::string_view text;
    DeathCause cause;
};
// The lines that say what is about to kill; the nearest above the death wins.
constexpr Sign Signs[] = {
    {"ARGH! A TRAP!", DeathCause::Trap},
    {"A GREMLIN STOLE SOME FOOD!", DeathCause::Gremlin},
    {"YOU HIT THE SUN!!", DeathCause::Sun},
    {"YOU HAVE EXPLODED!", DeathCause::Launch},
    {"OUT OF FUEL!", DeathCause::Fuel},
    {"FIELD CAUSES 1000 DAMAGE!", DeathCause::ForceField},
    {"VEZUR CRIES: DIE FOOL!", DeathCause::Spell},
    {"MAGIC MISSILE!", DeathCause::Spell},
};

constexpr std::string_view DeadSuffix = " IS DEAD!";

// Empty when the suffix is longer than the line.
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::string_view DeathCauseName(DeathCause cause) {
    switch (cause) {
    case DeathCause::Trap:
        return "trap";
    case DeathCause::Hunger:
        return "hunger";
    case DeathCause::Blows:
        return "blows";
    case DeathCause::Spell:
        return "spell";
    case DeathCause::Sun:
        return "sun";
    case DeathCause::Gremlin:
        return "gremlin";
    case DeathCause::Launch:
        return "launch";
    case DeathCause::Fuel:
        return "fuel";
    case DeathCause::ForceField:
        return "force field";
    case DeathCause::Ground:
        return "poisoned ground";
    }
    // Reached only for a value outside the named causes.
    return "?";
}

DeathCause ReadDeathCause(const std::array<std::string, 4>& lines, unsigned foodBefore,
                          bool onPoisonedGround) {
    // Stays -1 when no line ends in the suffix; the upward scan is then skipped and only the
    // fallbacks decide.
    int dead = -1;
    for (int i = 3; i >= 0; --i)
        if (EndsWith(lines[static_cast<size_t>(i)], DeadSuffix)) {
            dead = i;
            break;
        }
    // Upwards from the death to the line the fatal command was typed on.
    for (int i = dead - 1; i >= 0; --i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        // When a line holds several warnings, the first one in Signs wins.
        for (const Sign& sign : Signs)
            if (line.find(sign.text) != std::string::npos) return sign.cause;
        // A line that starts with the prompt is searched before stopping, because the fatal
        // warning may be printed on the same line as the command.
        if (line.rfind(CommandPrompt, 0) == 0) break;
    }
    // Food of 1 or less before the last key is read as starvation, ahead of the ground test.
    if (foodBefore <= 1) return DeathCause::Hunger;
    if (onPoisonedGround) return DeathCause::Ground;
    return DeathCause::Blows;
}

}  // namespace autoplay
