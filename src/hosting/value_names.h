#pragma once
// The values a script can set, check and dump, by the names the language gives
// them: fields of the view and of the player, message lines, map bytes,
// creature columns, colours, timers and settings.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosting/name_table.h"

class CTellur2View;
class ScriptHost;

namespace runner {

// The table of the game's values is the runner's table of names.
using namespace game_values;

enum class NameKind {
    Field,     // a scalar field of the view, a process counter or a player field
    Count,     // weapons.N, armours.N, spells.N, items.N
    Line,      // line.N
    Map,       // map.X.Y
    Cell,      // cell.L.X.Y
    Creature,  // creature.N.COLUMN
    Star,      // star.N.x, star.N.y
    Color,     // color.N
    Timer,     // timer.N
    Setting,   // setting.SECTION.KEY
};

struct ValueName {
    std::string text;  // as written in the script
    NameKind kind = NameKind::Field;
    int index = 0;  // field, count table, creature column, or a star's 0 x / 1 y
    int a = 0, b = 0, c = 0;
    std::string section, key;  // settings
};

// A value of the game: a number, a text, or (for a setting) nothing stored.
struct Value {
    bool isText = false;
    bool absent = false;
    int64_t number = 0;
    std::string text;
};

bool operator==(const Value& left, const Value& right);

// Every scalar field a script names, in the order of the dump: the word of the
// language and the C++ member it stands for, of the view or of its player.
struct FieldName {
    std::string_view script;
    std::string_view member;
    bool ofPlayer = false;
};
std::vector<FieldName> FieldNames();

// Parses a NAME; on failure returns nullopt and says why in `error`.
std::optional<ValueName> ParseValueName(std::string_view text, std::string& error);

// Whether the name holds a text rather than a number.
bool IsTextName(const ValueName& name);

// Reads the VALUE word of `set` (forSet) or `expect` for this name. Numbers
// are decimal, or for GameMode and PromptState a name from the game's
// ModeNames and PromptNames; `set` also keeps each value inside what the game
// can hold. Returns the reason when the word does not fit.
std::optional<std::string> ParseValue(const ValueName& name, std::string_view word, bool forSet,
                                      Value& out);

Value ReadValue(const ValueName& name, const CTellur2View& view, const ScriptHost& host);
void WriteValue(const ValueName& name, const Value& value, CTellur2View& view, ScriptHost& host);

// Writes a text the way the language quotes it, so that what the runner
// reports can be pasted back into a script.
std::string QuoteText(std::string_view text);

// A value of this name as the language writes it: a decimal number or a
// quoted text (a setting that holds an integer shows as the number). A
// number the game names has its name after it: "3 (Play)".
std::string FormatValue(const ValueName& name, const Value& value);

// The number a stored setting holds, when the store wrote it as an integer
// (its decimal text exactly); nothing for any other text.
std::optional<int64_t> SettingNumber(const std::string& stored);

}  // namespace runner
