/*
 * Gives a script's names for game state a single form. ParseValueName turns a word such as "gold",
 * "map.3.4" or "setting.S.K" into a ValueName, and ParseValue checks a written value against it.
 * ReadValue, WriteValue and FormatValue then read, change and show the named state on a
 * CTellur2View and ScriptHost. Scalars come from the Fields table, whose entries hold typed
 * getters and setters built from pointers to members, together with the range a set may use; the
 * other kinds index arrays of the view. WriteDump walks every kind as one JSON object whose keys
 * take the same dotted forms.
 */
#include "runner/value_names.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/game_view.h"
#include "hosting/script_words.h"
#include "data/creature_table.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "data/vocabulary.h"
#include "hosting/script_host.h"

namespace runner {

namespace {

constexpr int64_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t U32Max = std::numeric_limits<uint32_t>::max();
// The default upper bound in ParseValue for kinds stored as single bytes.
constexpr int64_t ByteMax = 255;
// The last column or row of a map.
constexpr int64_t LastSquare = MapSide - 1;

template <size_t N>
constexpr int64_t LastIndex(const std::array<const char*, N>&) {
    return static_cast<int64_t>(N) - 1;
}

// The game's constants that a script may write instead of their numbers,
// each under its own identifier.
#define CONSTANT(space, id) \
    { #id, space::id }

// Each entry pairs the identifier's text, produced by the macro's #id stringizing, with its value.
constexpr NamedValue ModeNames[] = {
    CONSTANT(Mode, Introduction), CONSTANT(Mode, Demonstration), CONSTANT(Mode, TitleMenu),
    CONSTANT(Mode, Play),         CONSTANT(Mode, Statistics),    CONSTANT(Mode, Overview),
    CONSTANT(Mode, Dead),         CONSTANT(Mode, Ending),
};

constexpr NamedValue PromptNames[] = {
    CONSTANT(Prompt, Command),
    CONSTANT(Prompt, AttackDirection),
    CONSTANT(Prompt, FireDirection),
    CONSTANT(Prompt, TransactDirection),
    CONSTANT(Prompt, LadderSpell),
    CONSTANT(Prompt, SpellNumber),
    CONSTANT(Prompt, ArmourNumber),
    CONSTANT(Prompt, WeaponNumber),
    CONSTANT(Prompt, FreeText),
    CONSTANT(Prompt, ArmourShopChoice),
    CONSTANT(Prompt, ArmourShopConfirm),
    CONSTANT(Prompt, WeaponShopChoice),
    CONSTANT(Prompt, WeaponShopConfirm),
    CONSTANT(Prompt, PubChoice),
    CONSTANT(Prompt, PubTip),
    CONSTANT(Prompt, TransportShopConfirm),
    CONSTANT(Prompt, ClueSellerPay),
    CONSTANT(Prompt, MagicShopChoice),
    CONSTANT(Prompt, MagicShopConfirm),
    CONSTANT(Prompt, ClericShopChoice),
    CONSTANT(Prompt, ClericShopConfirm),
    CONSTANT(Prompt, FoodShopConfirm),
    CONSTANT(Prompt, OfferDirection),
    CONSTANT(Prompt, OfferAmount),
    CONSTANT(Prompt, UnlockDirection),
    CONSTANT(Prompt, StealDirection),
    CONSTANT(Prompt, Flight),
    CONSTANT(Prompt, Space),
    CONSTANT(Prompt, HyperwarpXeno),
    CONSTANT(Prompt, HyperwarpYako),
    CONSTANT(Prompt, HyperwarpZabo),
};

#undef CONSTANT

// A scalar value of the game. Numbers carry the range `set` accepts: the
// values the game itself can hold there, so that a script cannot hand the game
// a state it would index out of its tables with. Texts carry their length
// limits in the same two numbers.
struct Field {
    const char* name;
    const char* member;  // the C++ member of the view, or of view.player
    bool ofPlayer;
    bool text;
    int64_t min;
    int64_t max;
    // Numeric fields set getNumber and setNumber and leave the text pair null; text fields do the
    // reverse. Callers must branch on text before calling.
    int64_t (*getNumber)(const CTellur2View&);
    void (*setNumber)(CTellur2View&, int64_t);
    std::string (*getText)(const CTellur2View&);
    void (*setText)(CTellur2View&, const std::string&);
    std::span<const NamedValue> names;  // numbers a script may write by name
};

// Pointer-to-member templates give each field its own plain function, so the table can hold
// function pointers with no captured state.
template <auto Member>
int64_t GetView(const CTellur2View& view) {
    return static_cast<int64_t>(view.*Member);
}

template <auto Member>
void SetView(CTellur2View& view, int64_t value) {
    using T = std::remove_reference_t<decltype(view.*Member)>;
    // The cast narrows to the member's type; ParseValue checks a set value against the field's min
    // and max before WriteValue calls this.
    view.*Member = static_cast<T>(value);
}

template <auto Member>
int64_t GetPlayer(const CTellur2View& view) {
    return static_cast<int64_t>(view.player.*Member);
}

template <auto Member>
void SetPlayer(CTellur2View& view, int64_t value) {
    using T = std::remove_reference_t<decltype(view.player.*Member)>;
    view.player.*Member = static_cast<T>(value);
}

template <auto Member>
std::string GetPlayerText(const CTellur2View& view) {
    return view.player.*Member;
}

template <auto Member>
void SetPlayerText(CTellur2View& view, const std::string& value) {
    view.player.*Member = value;
}

// The generator's state: a script may read it to see how far the draws have
// gone, and write it as a new seed.
int64_t GetRandomState(const CTellur2View& view) {
    return static_cast<int64_t>(view.random.State());
}
void SetRandomState(CTellur2View& view, int64_t value) {
    // The value is cut to 32 bits, which loses nothing because set limits randomState to
    // 0..U32Max.
    view.random.Seed(static_cast<uint32_t>(value));
}

// clang-format off
#define VIEW_FIELD(member, lo, hi, names)                                              \
    Field{#member, #member, false, false, lo, hi, &GetView<&CTellur2View::member>,     \
          &SetView<&CTellur2View::member>, nullptr, nullptr, names}
// VIEW_FIELD uses the member's own name as the script name, while PLAYER_INT and PLAYER_TEXT take
// a separate script name, for example "class" for playerClass.
#define VIEW_INT(member, lo, hi) VIEW_FIELD(member, lo, hi, {})
#define PLAYER_INT(name, member, lo, hi)                                               \
    Field{name, #member, true, false, lo, hi, &GetPlayer<&PlayerRecord::member>,       \
          &SetPlayer<&PlayerRecord::member>, nullptr, nullptr, {}}
#define PLAYER_TEXT(name, member, lo, hi)                                              \
    Field{name, #member, true, true, lo, hi, nullptr, nullptr,                         \
          &GetPlayerText<&PlayerRecord::member>, &SetPlayerText<&PlayerRecord::member>, {}}
// clang-format on

// In the order of the dump.
const Field Fields[] = {
    VIEW_FIELD(GameMode, Mode::Introduction, Mode::Ending, ModeNames),
    VIEW_FIELD(PromptState, Prompt::Command, Prompt::HyperwarpZabo, PromptNames),
    VIEW_INT(vehicle, Vehicle::OnFoot, Vehicle::Rocket),
    VIEW_INT(timeStopTurns, 0, IntMax),
    VIEW_INT(armsParalysisTurns, 0, IntMax),
    VIEW_INT(legsParalysisTurns, 0, IntMax),
    VIEW_INT(sleepTurns, 0, IntMax),
    VIEW_INT(passedTurn, 0, 1),
    VIEW_INT(returnX, 0, LastSquare),
    VIEW_INT(returnY, 0, LastSquare),
    VIEW_INT(horseStepPending, 0, 1),
    VIEW_INT(quotedPrice, IntMin, IntMax),
    VIEW_INT(dealItem, 0, 255),
    VIEW_INT(dungeonLevel, 0, Cell::Levels - 1),
    VIEW_INT(facing, 0, 3),
    VIEW_INT(torchTurns, 0, IntMax),
    VIEW_INT(velocityX, -1, 1),
    VIEW_INT(velocityY, -1, 1),
    VIEW_INT(xeno, 0, 9),
    VIEW_INT(yako, 0, 9),
    VIEW_INT(zabo, 0, 9),
    VIEW_INT(planet, 0, 9),
    VIEW_INT(spaceTicks, 0, IntMax),
    VIEW_INT(hyperwarpFlash, 0, 1),
    VIEW_INT(slideIndex, 0, IntMax),
    VIEW_INT(currentLine, 0, 3),
    VIEW_INT(useStretchBlt, 0, 1),
    VIEW_INT(foodTick, 0, 4),
    VIEW_INT(typedCount, 0, IntMax),
    VIEW_INT(endingTick, 0, IntMax),
    Field{"randomState", "random", false, false, 0, U32Max, &GetRandomState, &SetRandomState,
          nullptr, nullptr, {}},
    // The name fits the file's 16 bytes; the location code is always two
    // characters.
    PLAYER_TEXT("name", name, 0, 16),
    PLAYER_INT("male", male, 0, 1),
    PLAYER_INT("class", playerClass, 0, LastIndex(ClassNames)),
    PLAYER_INT("race", race, 0, LastIndex(RaceNames)),
    PLAYER_TEXT("location", location, 2, 2),
    PLAYER_INT("strength", strength, 0, U32Max),
    PLAYER_INT("agility", agility, 0, U32Max),
    PLAYER_INT("stamina", stamina, 0, U32Max),
    PLAYER_INT("charisma", charisma, 0, U32Max),
    PLAYER_INT("wisdom", wisdom, 0, U32Max),
    PLAYER_INT("intelligence", intelligence, 0, U32Max),
    PLAYER_INT("hp", hp, 0, U32Max),
    PLAYER_INT("food", food, 0, U32Max),
    PLAYER_INT("exp", exp, 0, U32Max),
    PLAYER_INT("gold", gold, 0, U32Max),
    PLAYER_INT("weapon", weapon, 0, LastIndex(WeaponNames)),
    PLAYER_INT("armour", armour, 0, LastIndex(ArmourNames)),
    PLAYER_INT("spell", spell, 0, LastIndex(SpellNames)),
    PLAYER_INT("torches", torches, 0, U32Max),
    PLAYER_INT("keys", keys, 0, U32Max),
    PLAYER_INT("tools", tools, 0, U32Max),
    PLAYER_INT("x", x, 0, LastSquare),
    PLAYER_INT("y", y, 0, LastSquare),
    PLAYER_INT("ring", ring, 0, 1),
    PLAYER_INT("gatePhase", gatePhase, 0, 6),
    PLAYER_INT("gateCountdown", gateCountdown, 0, ByteMax),
    PLAYER_INT("gateCovered", gateCovered, 0, ByteMax),
    PLAYER_INT("spawnCounter", spawnCounter, 0, ByteMax),
};

#undef VIEW_FIELD
#undef VIEW_INT
#undef PLAYER_INT
#undef PLAYER_TEXT

// The player's count tables.
struct CountTable {
    const char* name;
    size_t size;
};
// The sizes come from the record's array types, so each count's index limit follows the record.
const CountTable Counts[] = {{"weapons", std::tuple_size_v<decltype(PlayerRecord::weapons)>},
                             {"armours", std::tuple_size_v<decltype(PlayerRecord::armours)>},
                             {"spells", std::tuple_size_v<decltype(PlayerRecord::spells)>},
                             {"items", std::tuple_size_v<decltype(PlayerRecord::items)>}};

// table is an index into Counts: 0 weapons, 1 armours, 2 spells, and any other value items. i is
// not checked here; ParseValueName bounds it by the table's size.
uint32_t& CountAt(PlayerRecord& p, int table, int i) {
    switch (table) {
    case 0:
        return p.weapons[static_cast<size_t>(i)];
    case 1:
        return p.armours[static_cast<size_t>(i)];
    case 2:
        return p.spells[static_cast<size_t>(i)];
    default:
        return p.items[static_cast<size_t>(i)];
    }
}

// The read-only form reuses the writing one and returns the count by value.
uint32_t CountAt(const PlayerRecord& p, int table, int i) {
    return CountAt(const_cast<PlayerRecord&>(p), table, i);
}

// The creature columns as the language names them, in the order of the dump.
struct ColumnName {
    const char* word;
    CreatureColumn column;
};
constexpr ColumnName CreatureColumnNames[] = {
    {"x", CreatureColumn::X},           {"y", CreatureColumn::Y},
    {"hp", CreatureColumn::HitPoints},  {"tile", CreatureColumn::Tile},
    {"ground", CreatureColumn::Ground}, {"behaviour", CreatureColumn::Behaviour},
};
// Only these timer ids appear in the dump.
constexpr int GameTimers[] = {Timer::Slides, Timer::Animation, Timer::Idle, Timer::Flight,
                              Timer::Space};

// Example: x 3, y 4 gives 4*64+3 = 259, and x 63, y 63 gives 4095.
size_t MapIndex(int x, int y) {
    return static_cast<size_t>(y * 64 + x);
}
// Cells index the same mapGrid array. Example: level 1, x 2, y 3 gives 256+48+2 = 306, and level
// 15, x 15, y 15 gives 4095, the same top index as map.63.63.
size_t CellIndex(int level, int x, int y) {
    return static_cast<size_t>(level * 256 + y * 16 + x);
}

std::string SettingKey(const ValueName& name) {
    return ScriptHost::SettingKey(name.section, name.key);
}

// Example: "map.3.4" gives "map", "3", "4". "a..b" gives an empty middle part, and a trailing dot
// gives an empty last part, which ParseIndex refuses.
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
    // Digits only, so signs and spaces are refused. At most nine digits keeps the value below
    // 2^31, which is why timer.N allows up to 999999999. Leading zeros pass: "007" reads as 7.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int value = 0;
    // After the checks above from_chars cannot fail, so its result is not examined.
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > max) return false;
    out = value;
    return true;
}

bool ParseNumber(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // A leading '+' is refused while '-' is accepted, and the range is that of int64_t.
    if (*begin == '+') return false;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// A stored setting that is a decimal integer written as the settings store
// writes integers.
bool IsCanonicalInteger(const std::string& text, int64_t& out) {
    // Example: "42" and "-7" count, but "007" and "-0" do not, since their to_string form differs;
    // those stay text.
    return ParseNumber(text, out) && std::to_string(out) == text;
}

const NamedValue* FindNamed(std::span<const NamedValue> names, std::string_view word) {
    // A linear search that returns the first entry with the word.
    for (const NamedValue& n : names)
        if (word == n.name) return &n;
    return nullptr;
}

void JsonString(std::ostream& out, std::string_view text) {
    out << '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Bytes of the game's texts are not UTF-8; each stands for itself.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out << buffer;
        } else {
            out << static_cast<char>(c);
        }
    }
    out << '"';
}

// Writes a JSON object: the constructor opens the brace and the destructor closes it, so the dump
// is complete only once the writer goes out of scope. Keys come in call order, and duplicates are
// not checked.
class DumpWriter {
public:
    explicit DumpWriter(std::ostream& out) : out_(out) { out_ << "{"; }
    ~DumpWriter() { out_ << "\n}\n"; }
    void Number(std::string_view key, int64_t value) {
        Key(key);
        out_ << value;
    }
    void Text(std::string_view key, std::string_view value) {
        Key(key);
        JsonString(out_, value);
    }

private:
    void Key(std::string_view key) {
        // The first key follows the brace directly, and each later one comes after a comma; every
        // key starts its own indented line.
        out_ << (first_ ? "\n  " : ",\n  ");
        first_ = false;
        JsonString(out_, key);
        out_ << ": ";
    }
    std::ostream& out_;
    bool first_ = true;
};

}  // namespace

std::vector<FieldName> FieldNames() {
    std::vector<FieldName> names;
    // Copies the name, member and owner of each Fields entry, in dump order.
    for (const Field& field : Fields) names.push_back({field.name, field.member, field.ofPlayer});
    return names;
}

// An unknown field and a field without named constants both give an empty span.
std::span<const NamedValue> NamedValues(std::string_view field) {
    for (const Field& f : Fields)
        if (field == f.name) return f.names;
    return {};
}

// An absent setting equals only another absent value, and text never equals a number, even "5" and
// 5.
bool operator==(const Value& left, const Value& right) {
    if (left.absent || right.absent) return left.absent == right.absent;
    if (left.isText != right.isText) return false;
    return left.isText ? left.text == right.text : left.number == right.number;
}

// Fields are tried first, so a bare word such as "x" or "hp" names a field, and dotted forms are
// matched by their head. On failure, error holds a message and nullopt is returned.
std::optional<ValueName> ParseValueName(std::string_view text, std::string& error) {
    ValueName name;
    name.text = std::string(text);
    for (size_t i = 0; i < std::size(Fields); ++i) {
        if (text == Fields[i].name) {
            name.kind = NameKind::Field;
            name.index = static_cast<int>(i);
            return name;
        }
    }

    constexpr std::string_view SettingPrefix = "setting.";
    if (text.substr(0, SettingPrefix.size()) == SettingPrefix) {
        const std::string_view rest = text.substr(SettingPrefix.size());
        const size_t dot = rest.find('.');
        // Only the first dot after the prefix splits, so "setting.A.b.c" gives section "A" and key
        // "b.c"; an empty section or key is refused.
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
    // Checks that exactly count indices follow the head and parses each against its maximum into
    // a, b and c in turn. Example: "map.3.70" with maxima 63 and 63 fails on 70.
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

    for (size_t t = 0; t < std::size(Counts); ++t) {
        if (head == Counts[t].name) {
            name.kind = NameKind::Count;
            name.index = static_cast<int>(t);
            const std::string form = std::string(Counts[t].name) + ".N";
            // The slot limit is the table's size minus one.
            if (!indices(1, {static_cast<int>(Counts[t].size) - 1}, form.c_str()))
                return std::nullopt;
            return name;
        }
    }
    if (head == "line") {
        name.kind = NameKind::Line;
        return indices(1, {3}, "line.N") ? std::optional(name) : std::nullopt;
    }
    if (head == "map") {
        name.kind = NameKind::Map;
        return indices(2, {63, 63}, "map.X.Y") ? std::optional(name) : std::nullopt;
    }
    if (head == "cell") {
        name.kind = NameKind::Cell;
        return indices(3, {15, 15, 15}, "cell.L.X.Y") ? std::optional(name) : std::nullopt;
    }
    if (head == "color") {
        name.kind = NameKind::Color;
        return indices(1, {3}, "color.N") ? std::optional(name) : std::nullopt;
    }
    if (head == "timer") {
        name.kind = NameKind::Timer;
        return indices(1, {999999999}, "timer.N") ? std::optional(name) : std::nullopt;
    }
    if (head == "creature") {
        name.kind = NameKind::Creature;
        // name.a gets the slot, and name.index gets the column's enum value.
        if (parts.size() != 3 || !ParseIndex(parts[1], CreatureSlots - 1, name.a)) {
            error = "expected creature.N.COLUMN, with N 0..31";
            return std::nullopt;
        }
        for (const ColumnName& column : CreatureColumnNames) {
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
        // Index 0 stands for x and 1 for y, as ReadValue and WriteValue read it.
        name.index = parts[2] == "x" ? 0 : 1;
        return name;
    }
    error = "unknown name";
    return std::nullopt;
}

// Lines and settings are always text, and a field is text by its table entry; every other kind is
// a number.
bool IsTextName(const ValueName& name) {
    switch (name.kind) {
    case NameKind::Field:
        return Fields[name.index].text;
    case NameKind::Line:
    case NameKind::Setting:
        return true;
    default:
        return false;
    }
}

// Returns an error message, or nullopt with the parsed value in out. Ranges and text lengths are
// checked only when forSet is true, so an expectation may compare against any value.
std::optional<std::string> ParseValue(const ValueName& name, std::string_view word, bool forSet,
                                      Value& out) {
    out = Value{};
    if (forSet && name.kind == NameKind::Timer)
        return "timer.N can only be checked: timers start and stop through the game";
    if (IsTextName(name)) {
        out.isText = true;
        out.text = std::string(word);
        // Length limits apply only to text fields; lines and settings take any text.
        if (forSet && name.kind == NameKind::Field) {
            const Field& field = Fields[name.index];
            const auto length = static_cast<int64_t>(word.size());
            // Example: location is 2..2, so "A" gets "takes exactly 2 characters", and a 17-byte
            // name gets "takes at most 16 characters".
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

    // A word that is not a decimal number may still name one of the field's constants, e.g. "Play"
    // for GameMode.
    if (!ParseNumber(word, out.number)) {
        const std::span<const NamedValue> names =
            name.kind == NameKind::Field ? Fields[name.index].names : std::span<const NamedValue>();
        if (names.empty()) return "expected a decimal number";
        const NamedValue* named = FindNamed(names, word);
        if (!named) {
            std::string list;
            for (const NamedValue& n : names)
                list += (list.empty() ? "" : ", ") + std::string(n.name);
            return "expected a decimal number or a name of " +
                   std::string(Fields[name.index].name) + " (" + list + ")";
        }
        out.number = named->value;
    }
    if (!forSet) return std::nullopt;
    // Kinds without their own case fall back to 0..255, the range of the bytes WriteValue stores
    // for map, cell and creature.
    int64_t min = 0;
    int64_t max = ByteMax;
    switch (name.kind) {
    case NameKind::Field:
        min = Fields[name.index].min;
        max = Fields[name.index].max;
        break;
    case NameKind::Count:
        max = U32Max;
        break;
    case NameKind::Color:
        // 0xFFFFFF is 16777215, the largest 24-bit value.
        max = 0xFFFFFF;
        break;
    case NameKind::Star:
        // The field's extent: what a drawing of the space view leaves there.
        max = name.index == 0 ? SpaceView::MaxX : SpaceView::MaxY;
        break;
    default:
        break;  // map, cell and creature bytes
    }
    // Example: setting map.3.4 to 300 gives "map.3.4 takes 0..255".
    if (out.number < min || out.number > max)
        return name.text + " takes " + std::to_string(min) + ".." + std::to_string(max);
    return std::nullopt;
}

// Indices are not checked here; ParseValueName has already bounded them.
Value ReadValue(const ValueName& name, const CTellur2View& view, const ScriptHost& host) {
    Value v;
    switch (name.kind) {
    case NameKind::Field: {
        const Field& field = Fields[name.index];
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
        v.number = view.mapGrid[MapIndex(name.a, name.b)];
        break;
    case NameKind::Cell:
        v.number = view.mapGrid[CellIndex(name.a, name.b, name.c)];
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
        v.number = host.TimerRunning(name.a) ? 1 : 0;
        break;
    case NameKind::Setting: {
        v.isText = true;
        // A missing key gives an absent value rather than empty text, so a check can tell the two
        // apart.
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
    // Computed once for the byte kinds. The narrowing keeps the low eight bits, and set's 0..255
    // check leaves nothing to lose.
    const auto byte = static_cast<uint8_t>(value.number);
    switch (name.kind) {
    case NameKind::Field: {
        const Field& field = Fields[name.index];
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
        view.mapGrid[MapIndex(name.a, name.b)] = byte;
        break;
    case NameKind::Cell:
        view.mapGrid[CellIndex(name.a, name.b, name.c)] = byte;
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
        // Settings are stored as the given text, so a number is kept in its digits as typed.
        host.settings[SettingKey(name)] = value.text;
        break;
    }
}

std::string QuoteText(std::string_view text) {
    return QuoteScriptText(text);
}

std::string FormatValue(const ValueName& name, const Value& value) {
    // An absent setting is reported in words rather than as a value.
    if (value.absent) return "no such setting";
    if (!value.isText) {
        // A number the game names shows its name too: "3 (Play)".
        if (name.kind == NameKind::Field)
            for (const NamedValue& n : Fields[name.index].names)
                if (n.value == value.number)
                    return std::to_string(value.number) + " (" + std::string(n.name) + ")";
        return std::to_string(value.number);
    }
    // The settings store keeps integers as their decimal text.
    int64_t number = 0;
    // Canonical integers print bare, matching how WriteSettingInt stores them with std::to_string;
    // any other text is quoted in the script's own form.
    if (name.kind == NameKind::Setting && IsCanonicalInteger(value.text, number)) return value.text;
    return QuoteText(value.text);
}

void WriteDump(std::ostream& out, const CTellur2View& view, const ScriptHost& host) {
    // The keys below use the dotted forms ParseValueName reads.
    DumpWriter dump(out);
    for (const Field& field : Fields) {
        if (field.text)
            dump.Text(field.name, field.getText(view));
        else
            dump.Number(field.name, field.getNumber(view));
    }
    for (size_t t = 0; t < std::size(Counts); ++t)
        for (size_t i = 0; i < Counts[t].size; ++i)
            dump.Number(std::string(Counts[t].name) + "." + std::to_string(i),
                        CountAt(view.player, static_cast<int>(t), static_cast<int>(i)));
    for (size_t i = 0; i < view.messageLines.size(); ++i)
        dump.Text("line." + std::to_string(i), view.messageLines[i]);
    // Map squares go row by row: map.0.0, map.1.0 up to map.63.0, then row y 1.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            dump.Number("map." + std::to_string(x) + "." + std::to_string(y),
                        view.mapGrid[MapIndex(x, y)]);
    // Cells go level by level, each level row by row in the same way.
    for (int level = 0; level < 16; ++level)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                dump.Number("cell." + std::to_string(level) + "." + std::to_string(x) + "." +
                                std::to_string(y),
                            view.mapGrid[CellIndex(level, x, y)]);
    for (int slot = 0; slot < CreatureSlots; ++slot)
        for (const ColumnName& column : CreatureColumnNames)
            dump.Number("creature." + std::to_string(slot) + "." + column.word,
                        CreatureAt(view.creatureTable, slot, column.column));
    for (size_t i = 0; i < view.starField.size(); ++i) {
        dump.Number("star." + std::to_string(i) + ".x", view.starField[i].x);
        dump.Number("star." + std::to_string(i) + ".y", view.starField[i].y);
    }
    for (size_t i = 0; i < view.colorMap.size(); ++i)
        dump.Number("color." + std::to_string(i), view.colorMap[i]);
    for (int id : GameTimers)
        dump.Number("timer." + std::to_string(id), host.TimerRunning(id) ? 1 : 0);
    for (const auto& [key, stored] : host.settings) {
        // The store's "Section/Key" back into the script's setting.Section.Key.
        std::string dumped = "setting." + key;
        // Only the first slash turns into a dot, so "Section/Key" reads back as
        // setting.Section.Key.
        const size_t slash = dumped.find('/');
        if (slash != std::string::npos) dumped[slash] = '.';
        int64_t number = 0;
        // Stored integers in canonical form appear as JSON numbers, and all other stored text as
        // strings.
        if (IsCanonicalInteger(stored, number))
            dump.Number(dumped, number);
        else
            dump.Text(dumped, stored);
    }
}

}  // namespace runner
