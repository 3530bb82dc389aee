#pragma once
// The commands of play as the player learns them: each key, what it does, and
// the keys it asks for next. The window's Help > Keys shows this table, and
// `tellur2 --keys` prints it for the README.

#include <array>

struct CommandKeyHelp {
    const char* key;       // "A".."Z", or the arrow keys
    const char* command;   // what the key does
    const char* followUp;  // the keys asked for next; "" when none
};

inline constexpr const char* ArrowKeysName = "Arrow keys";

inline constexpr std::array<CommandKeyHelp, 27> CommandKeyTable{{
    {ArrowKeysName, "move west, north, east or south; in towers and dungeons Left and Right turn, Up "
     "advances, Down retreats",
     ""},
    {"A", "attack", "an arrow key for the direction (in towers and dungeons it strikes ahead)"},
    {"B", "board the horse, frigate, plane or rocket you stand on", ""},
    {"C", "cast the readied spell", ""},
    {"D", "descend a ladder", ""},
    {"E", "enter the village, town, castle, tower or dungeon you stand on", ""},
    {"F", "fire the frigate's cannon", "an arrow key for the direction"},
    {"G", "get what lies here: a cache or a chest", ""},
    {"H", "hyperwarp (in a rocket in space)", "in space: three digits, the sector to jump to"},
    {"I", "ignite a torch", ""},
    {"J", "jump", ""},
    {"K", "klimb a ladder", ""},
    {"L", "launch the plane or rocket you ride",
     "flying: arrow keys steer, L lands on open land; in space: Left and Right turn, Up dives, "
     "Down climbs, H hyperwarps, L asks to land"},
    {"M", "magic spell ready", "a digit 0-9, the spell"},
    {"N", "negate time: a strange coin stops time for 20 turns", ""},
    {"O", "offer gold", "an arrow key for the direction, then a digit: hundreds of gold"},
    {"P", "pass the turn", ""},
    {"Q", "quit or save: saves the character and the map (on foot, outdoors, on Earth)", ""},
    {"R", "ready a weapon", "a digit 0-9, the weapon"},
    {"S", "steal", "an arrow key for the direction"},
    {"T", "transact: talk, trade or pay",
     "an arrow key for the direction; at a shop a digit for the goods, then Y to buy"},
    {"U", "unlock a door (with a key)", "an arrow key for the direction"},
    {"V", "view the whole map with a magical helm (used up)", "any key returns to play"},
    {"W", "wear armour", "a digit 0-6, the armour"},
    {"X", "x-it: leave the vehicle", ""},
    {"Y", "yell", "letters and spaces, then Enter"},
    {"Z", "ztats: the character's statistics", "any key returns to play"},
}};

// The keys outside play.
inline constexpr const char* TitleMenuKeysHelp =
    "Introduction: any key shows the next card, Esc goes to the title menu. Title menu: C "
    "creates a character, P plays, D shows the demonstration. A sleeping character passes a "
    "turn with every key; without a key the turn passes by itself after 5 seconds.";
