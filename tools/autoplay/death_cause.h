#pragma once
// Why the character died, read from the message lines as a player reads them:
// the lines the fatal key printed above the "... IS DEAD!" line name the
// trap, the gremlin, the Sun, the launch, the fuel, the force field or a
// spell; a death with none of them is hunger when the food shown before was
// nearly gone, poisoned ground when the player stands on it, else the
// creatures' blows.

#include <array>
#include <string>
#include <string_view>

namespace autoplay {

enum class DeathCause { Trap, Hunger, Blows, Spell, Sun, Gremlin, Launch, Fuel, ForceField, Ground };
inline constexpr int DeathCauseCount = 10;

std::string_view DeathCauseName(DeathCause cause);

// `lines`: the four message lines after the death; `foodBefore`: the food the
// status panel showed before the fatal key; `onPoisonedGround`: the map shows
// the player on poisoned fen, which takes its toll without a word.
DeathCause ReadDeathCause(const std::array<std::string, 4>& lines, unsigned foodBefore,
                          bool onPoisonedGround);

}  // namespace autoplay
