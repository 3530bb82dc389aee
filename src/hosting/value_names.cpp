/*
 * Maps the script language's dotted names onto values of the view and of the host's settings
 * store. ParseValueName turns a name into a kind and up to three indices, each checked against its
 * table's bounds. ParseValue then reads the VALUE word for that name, and for `set` it also keeps
 * the value within what the target can hold. ReadValue and WriteValue index the view with those
 * stored indices and check no bounds of their own, so a ValueName must come from ParseValueName.
 * FormatValue writes a Value back in the language's form for reports.
 */
#include "hosting/value_names.h"

#include <charconv>
#include <limits>
#include <vector>

#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "hosting/script_host.h"
#include "hosting/script_words.h"
#include "hosting/name_table.h"

namespace runner {

namespace {

// ReadValue and WriteValue both build the store's key here, so a set and a later check of the same
// name reach the same entry.
std::string SettingKey(const ValueName& name) {
    return ScriptHost::SettingKey(name.section, name.key);
}

// Empty parts are kept, so "map..3" gives "map", "", "3". A text without a dot gives one part, so
// parts[0] exists for any input.
std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// An index word: decimal digits only, within 0..max.
bool ParseIndex(std::string_view text, int max, int& out) {
    // At most nine digits keeps any accepted value below the int limit, so from_chars cannot
    // overflow here. The digit loop rejects signs and spaces. Leading zeros pass, so "07" reads as
    // 7.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > max) return false;
    out = value;
    return true;
}

// The whole word must be one int64 in decimal. "12x" fails because ptr stops short of end, and a
// value out of range fails through ec. A leading '-' is accepted but '+' is not.
bool ParseNumber(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') return false;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// Exact, case-sensitive comparison; the first match in table order wins.
const NamedValue* FindNamed(std::span<const NamedValue> names, std::string_view word) {
    for (const NamedValue& n : names)
        if (word == n.name) return &n;
    return nullptr;
}

}  // namespace

std::vector<FieldName> FieldNames() {
    std::vector<FieldName> names;
    // Copies each field's script word, member name and ofPlayer flag in table order, which is the
    // dump's order.
    for (const Field& field : Fields()) names.push_back({field.name, field.member, field.ofPlayer});
    return names;
}

// An absent value equals only another absent value, whatever its other members hold. Past that, a
// text never equals a number, so "3" differs from 3.
bool operator==(const Value& left, const Value& right) {
    if (left.absent || right.absent) return left.absent == right.absent;
    if (left.isText != right.isText) return false;
    return left.isText ? left.text == right.text : left.number == right.number;
}

std::optional<ValueName> ParseValueName(std::string_view text, std::string& error) {
    ValueName name;
    name.text = std::string(text);
    const std::span<const Field> fields = Fields();
    // Whole field names are tried before any dotted form, and a match records the field's position
    // in Fields() as the index.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (text == fields[i].name) {
            name.kind = NameKind::Field;
            name.index = static_cast<int>(i);
            return name;
        }
    }

    constexpr std::string_view SettingPrefix = "setting.";
    // Only the first dot after the prefix splits section from key, so setting.A.B.C has section A
    // and key "B.C". An empty section or key is refused.
    if (text.substr(0, SettingPrefix.size()) == SettingPrefix) {
        const std::string_view rest = text.substr(SettingPrefix.size());
        const size_t dot = rest.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
            error = "a setting is named setting.SECTION.KEY";
            return std::nullopt;
        }
        name.kind = NameKind::Setting;
        name.section = std::string(rest.substr(0, dot));
        name.key = std::string(rest.substr(dot + 1));
        return name;
    }

    const std::vector<std::string_view> parts = SplitDots(text);
    const std::string_view head = parts[0];
    // Needs exactly `count` words after the head and parses them into a, b and c in order, each
    // against its own maximum from `maxima`.
    const auto indices = [&](size_t count, std::initializer_list<int> maxima, const char* form) {
        if (parts.size() != count + 1) {
            error = std::string("expected ") + form;
            return false;
        }
        int* targets[] = {&name.a, &name.b, &name.c};
        size_t i = 0;
        for (int max : maxima) {
            if (!ParseIndex(parts[i + 1], max, *targets[i])) {
                error =
                    std::string("expected ") + form + ", with indices 0.." + std::to_string(max);
                return false;
            }
            ++i;
        }
        return true;
    };

    const std::span<const CountTable> counts = CountTables();
    for (size_t t = 0; t < counts.size(); ++t) {
        if (head == counts[t].name) {
            name.kind = NameKind::Count;
            name.index = static_cast<int>(t);
            const std::string form = std::string(counts[t].name) + ".N";
            // A table of size 10 accepts NAME.0 to NAME.9; the error names the form and the
            // largest index.
            if (!indices(1, {static_cast<int>(counts[t].size) - 1}, form.c_str()))
                return std::nullopt;
            return name;
        }
    }
    if (head == "line") {
        name.kind = NameKind::Line;
        // Message lines take indices 0 to 3.
        return indices(1, {3}, "line.N") ? std::optional(name) : std::nullopt;
    }
    if (head == "map") {
        name.kind = NameKind::Map;
        return indices(2, {MapSide - 1, MapSide - 1}, "map.X.Y") ? std::optional(name)
                                                                 : std::nullopt;
    }
    if (head == "cell") {
        name.kind = NameKind::Cell;
        return indices(3, {Cell::Levels - 1, Cell::Side - 1, Cell::Side - 1}, "cell.L.X.Y")
                   ? std::optional(name)
                   : std::nullopt;
    }
    if (head == "color") {
        name.kind = NameKind::Color;
        return indices(1, {3}, "color.N") ? std::optional(name) : std::nullopt;
    }
    if (head == "timer") {
        name.kind = NameKind::Timer;
        // Here the timer index is bounded only by ParseIndex's nine digits; this step checks no
        // timer table.
        return indices(1, {999999999}, "timer.N") ? std::optional(name) : std::nullopt;
    }
    if (head == "creature") {
        name.kind = NameKind::Creature;
        // Exactly three parts are required: the slot, checked against CreatureSlots, and a column
        // word looked up in CreatureColumnNames. The column's enum value is kept as the index.
        if (parts.size() != 3 || !ParseIndex(parts[1], CreatureSlots - 1, name.a)) {
            error = "expected creature.N.COLUMN, with N 0..31";
            return std::nullopt;
        }
        for (const ColumnName& column : CreatureColumnNames()) {
            if (parts[2] == column.word) {
                name.index = static_cast<int>(column.column);
                return name;
            }
        }
        error = "a creature's COLUMN is one of x, y, hp, tile, ground, behaviour";
        return std::nullopt;
    }
    if (head == "star") {
        name.kind = NameKind::Star;
        if (parts.size() != 3 || !ParseIndex(parts[1], StarCount - 1, name.a) ||
            (parts[2] != "x" && parts[2] != "y")) {
            error = "expected star.N.x or star.N.y, with N 0..99";
            return std::nullopt;
        }
        // index 0 selects a star's x and 1 its y; ReadValue and WriteValue read it the same way.
        name.index = parts[2] == "x" ? 0 : 1;
        return name;
    }
    error = "unknown name";
    return std::nullopt;
}

bool IsTextName(const ValueName& name) {
    // Fields follow their table's text flag, lines and settings are always texts, and every other
    // kind is a number.
    switch (name.kind) {
    case NameKind::Field:
        return Fields()[name.index].text;
    case NameKind::Line:
    case NameKind::Setting:
        return true;
    default:
        return false;
    }
}

std::optional<std::string> ParseValue(const ValueName& name, std::string_view word, bool forSet,
                                      Value& out) {
    // Resetting `out` first keeps values from an earlier call out of this one.
    out = Value{};
    // Timers are refused for `set` before the word is looked at.
    if (forSet && name.kind == NameKind::Timer)
        return "timer.N can only be checked: timers start and stop through the game";
    if (IsTextName(name)) {
        out.isText = true;
        out.text = std::string(word);
        // For a text field on `set`, the length must lie within the field's min and max. When min
        // equals max, the message says "exactly".
        if (forSet && name.kind == NameKind::Field) {
            const Field& field = Fields()[name.index];
            const auto length = static_cast<int64_t>(word.size());
            if (length < field.min || length > field.max) {
                if (field.min == field.max)
                    return std::string(field.name) + " takes exactly " + std::to_string(field.max) +
                           " characters";
                return std::string(field.name) + " takes at most " + std::to_string(field.max) +
                       " characters";
            }
            if (word.find('\0') != std::string_view::npos)
                return std::string(field.name) + " cannot hold a zero byte";
        }
        return std::nullopt;
    }

    // A word that is not decimal is looked up among the field's named values. Any other kind gets
    // an empty list and fails with "expected a decimal number".
    if (!ParseNumber(word, out.number)) {
        const std::span<const NamedValue> names = name.kind == NameKind::Field
                                                      ? Fields()[name.index].names
                                                      : std::span<const NamedValue>();
        if (names.empty()) return "expected a decimal number";
        const NamedValue* named = FindNamed(names, word);
        if (!named) {
            std::string list;
            for (const NamedValue& n : names)
                list += (list.empty() ? "" : ", ") + std::string(n.name);
            return "expected a decimal number or a name of " +
                   std::string(Fields()[name.index].name) + " (" + list + ")";
        }
        out.number = named->value;
    }
    // `expect` gets no range check, so it can compare against any int64.
    if (!forSet) return std::nullopt;
    // The defaults 0..ByteMax apply to map, cell and creature bytes.
    int64_t min = 0;
    int64_t max = ByteMax;
    switch (name.kind) {
    case NameKind::Field:
        min = Fields()[name.index].min;
        max = Fields()[name.index].max;
        break;
    case NameKind::Count:
        // Counts take the full unsigned 32-bit range that WriteValue's cast stores.
        max = U32Max;
        break;
    case NameKind::Color:
        // Colours take 0 to 0xFFFFFF: 24 bits.
        max = 0xFFFFFF;
        break;
    case NameKind::Star:
        // The field's extent: what a drawing of the space view leaves there.
        max = name.index == 0 ? SpaceView::MaxX : SpaceView::MaxY;
        break;
    default:
        break;  // map, cell and creature bytes
    }
    if (out.number < min || out.number > max)
        return name.text + " takes " + std::to_string(min) + ".." + std::to_string(max);
    // A field the game names takes only the numbers it names: a mode or a
    // prompt between two of them is no state the game can be in.
    if (name.kind == NameKind::Field && !Fields()[name.index].names.empty()) {
        // The refusal lists each name with its number, as "Name 3, Other 4", so the script can use
        // either form.
        const std::span<const NamedValue> names = Fields()[name.index].names;
        bool named = false;
        std::string list;
        for (const NamedValue& n : names) {
            named = named || n.value == out.number;
            list += (list.empty() ? "" : ", ") + std::string(n.name) + " " + std::to_string(n.value);
        }
        if (!named) return name.text + " takes one of " + list;
    }
    return std::nullopt;
}

// The indices are used as they stand, with no bounds check. A setting missing from the store reads
// as a text value marked absent.
Value ReadValue(const ValueName& name, const CTellur2View& view, const ScriptHost& host) {
    Value v;
    switch (name.kind) {
    case NameKind::Field: {
        const Field& field = Fields()[name.index];
        if (field.text) {
            v.isText = true;
            v.text = field.getText(view);
        } else {
            v.number = field.getNumber(view);
        }
        break;
    }
    case NameKind::Count:
        v.number = CountAt(view.player, name.index, name.a);
        break;
    case NameKind::Line:
        v.isText = true;
        v.text = view.messageLines[static_cast<size_t>(name.a)];
        break;
    case NameKind::Map:
        v.number = view.mapGrid[SurfaceCell(name.a, name.b)];
        break;
    case NameKind::Cell:
        v.number = view.mapGrid[DungeonCell(name.a, name.b, name.c)];
        break;
    case NameKind::Creature:
        v.number = CreatureAt(view.creatureTable, name.a, static_cast<CreatureColumn>(name.index));
        break;
    case NameKind::Star: {
        const Star& star = view.starField[static_cast<size_t>(name.a)];
        v.number = name.index == 0 ? star.x : star.y;
        break;
    }
    case NameKind::Color:
        v.number = view.colorMap[static_cast<size_t>(name.a)];
        break;
    case NameKind::Timer:
        v.number = host.TimerRunning(static_cast<Timer>(name.a)) ? 1 : 0;
        break;
    case NameKind::Setting: {
        v.isText = true;
        const auto it = host.settings.find(SettingKey(name));
        if (it == host.settings.end())
            v.absent = true;
        else
            v.text = it->second;
        break;
    }
    }
    return v;
}

void WriteValue(const ValueName& name, const Value& value, CTellur2View& view, ScriptHost& host) {
    // Only the low byte is kept. For map, cell and creature names, ParseValue's `set` check holds
    // the number within 0..ByteMax before it reaches here.
    const auto byte = static_cast<uint8_t>(value.number);
    switch (name.kind) {
    case NameKind::Field: {
        const Field& field = Fields()[name.index];
        if (field.text)
            field.setText(view, value.text);
        else
            field.setNumber(view, value.number);
        break;
    }
    case NameKind::Count:
        CountAt(view.player, name.index, name.a) = static_cast<uint32_t>(value.number);
        break;
    case NameKind::Line:
        view.messageLines[static_cast<size_t>(name.a)] = value.text;
        break;
    case NameKind::Map:
        view.mapGrid[SurfaceCell(name.a, name.b)] = byte;
        break;
    case NameKind::Cell:
        view.mapGrid[DungeonCell(name.a, name.b, name.c)] = byte;
        break;
    case NameKind::Creature:
        CreatureAt(view.creatureTable, name.a, static_cast<CreatureColumn>(name.index)) = byte;
        break;
    case NameKind::Star: {
        Star& star = view.starField[static_cast<size_t>(name.a)];
        (name.index == 0 ? star.x : star.y) = static_cast<int>(value.number);
        break;
    }
    case NameKind::Color:
        view.colorMap[static_cast<size_t>(name.a)] = static_cast<uint32_t>(value.number);
        break;
    case NameKind::Timer:
        break;  // refused when the script is read
    case NameKind::Setting:
        // The store keeps only text; a number is written as its decimal text.
        host.settings[SettingKey(name)] = value.text;
        break;
    }
}

std::optional<int64_t> SettingNumber(const std::string& stored) {
    int64_t number = 0;
    // The round trip through to_string accepts only the canonical form: "42" gives 42, while
    // "042", "-0" and "+4" give nothing.
    if (ParseNumber(stored, number) && std::to_string(number) == stored) return number;
    return std::nullopt;
}

std::string QuoteText(std::string_view text) {
    return QuoteScriptText(text);
}

std::string FormatValue(const ValueName& name, const Value& value) {
    // An absent setting prints "no such setting". A numeric field goes through Describe with its
    // named values, and other numbers print bare. A setting holding canonical integer text prints
    // unquoted, and any other text is quoted through QuoteScriptText.
    if (value.absent) return "no such setting";
    if (!value.isText) {
        // A number the game names shows its name too: "3 (Play)".
        if (name.kind == NameKind::Field) return Describe(Fields()[name.index].names, value.number);
        return std::to_string(value.number);
    }
    // The settings store keeps integers as their decimal text.
    if (name.kind == NameKind::Setting && SettingNumber(value.text)) return value.text;
    return QuoteText(value.text);
}

}  // namespace runner
