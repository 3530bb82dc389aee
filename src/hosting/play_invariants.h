#pragma once
// What must hold after every key or tick of play, whatever the player does:
// the mode and the prompt are values the game knows, the player stands on the
// map, the level and the vehicle are in range, a craft in the air or in space
// keeps its timer, heading and sector, every star lies in the field, and the
// dead have nothing left. The key fuzz target and the autoplayer check it.

#include "core/game_view.h"
#include "hosting/script_host.h"

// The first property that does not hold, as a sentence, or nullptr when all
// hold. `commandKey`: the event just handled was a key at the command prompt
// of play, after which a surface or settlement position is back on its map.
const char* BrokenPlayInvariant(const CTellur2View& view, const ScriptHost& host,
                                bool commandKey);
