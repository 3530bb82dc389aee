/*
 * Builds the table of named game values. Each Field pairs a script name with the member it reads
 * and writes, the range that member accepts, and function pointers made from member pointers.
 * Through those pointers the runner and saved states reach any scalar of the view or of the player
 * without naming its type. Separate tables list the player's four count arrays and the creature
 * columns, and CountAt picks a count array by its position in CountTables. A range comes either
 * from the game's own limits or, for a named value, from its lowest and highest name.
 */
#include "hosting/name_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>
#include <type_traits>

#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "data/vocabulary.h"

namespace game_values {

namespace {

// These are the int32_t limits widened to int64_t. They give signed 32-bit members their whole
// span, and they are the starting points for Lowest and Highest.
constexpr int64_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t IntMax = std::numeric_limits<int32_t>::max();
// The last column or row of a map.
constexpr int64_t LastSquare = MapSide - 1;

template <size_t N>
constexpr int64_t LastIndex(const std::array<const char*, N>&) {
    // The highest valid index of a vocabulary table: ClassNames has four entries, so this gives 3.
    return static_cast<int64_t>(N) - 1;
}

// The lowest and highest number the game names in a table: what `set` takes.
constexpr int64_t Lowest(std::span<const NamedValue> names) {
    // Starting at IntMax means an empty names table gives a lowest of IntMax and a highest of
    // IntMin, so a range built from it accepts nothing.
    int64_t lowest = IntMax;
    for (const NamedValue& n : names) lowest = std::min<int64_t>(lowest, n.value);
    return lowest;
}
constexpr int64_t Highest(std::span<const NamedValue> names) {
    int64_t highest = IntMin;
    for (const NamedValue& n : names) highest = std::max<int64_t>(highest, n.value);
    return highest;
}

template <auto Member>
int64_t GetView(const CTellur2View& view) {
    // Member is a pointer to a data member of CTellur2View. Each instantiation is a plain
    // function, so its address fits Field::getNumber without a capture.
    return static_cast<int64_t>(view.*Member);
}

template <auto Member>
void SetView(CTellur2View& view, int64_t value) {
    using T = std::remove_reference_t<decltype(view.*Member)>;
    // The value is cast to the member's own type with no range check here. The range lives in the
    // Field's min and max, and a value outside the member's type would wrap.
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
    // Only the low 32 bits of the value become the seed, which matches the 0..U32Max range the
    // field declares.
    view.random.Seed(static_cast<uint32_t>(value));
}

// clang-format off
#define VIEW_FIELD(member, lo, hi, names)                                              \
    Field{#member, #member, false, false, lo, hi, &GetView<&CTellur2View::member>,     \
          &SetView<&CTellur2View::member>, nullptr, nullptr, names}
#define VIEW_INT(member, lo, hi) VIEW_FIELD(member, lo, hi, {})
// A named view number spans its names' lowest to highest value. The names list is also kept, so
// DecodeNumber can refuse values that fall between names.
#define VIEW_NAMED(member, names) VIEW_FIELD(member, Lowest(names), Highest(names), names)
// A player field takes a separate script name because it can differ from the member's name, as
// "class" does for playerClass.
#define PLAYER_INT(name, member, lo, hi)                                               \
    Field{name, #member, true, false, lo, hi, &GetPlayer<&PlayerRecord::member>,       \
          &SetPlayer<&PlayerRecord::member>, nullptr, nullptr, {}}
// A text field fills only the text accessors, and its min and max are length limits, not values.
#define PLAYER_TEXT(name, member, lo, hi)                                              \
    Field{name, #member, true, true, lo, hi, nullptr, nullptr,                         \
          &GetPlayerText<&PlayerRecord::member>, &SetPlayerText<&PlayerRecord::member>, {}}
// clang-format on

// In the order of the dump.
const Field FieldTable[] = {
    VIEW_NAMED(GameMode, ModeNames),
    VIEW_NAMED(PromptState, PromptNames),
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
#undef VIEW_NAMED
#undef PLAYER_INT
#undef PLAYER_TEXT

// The order here matches the cases of CountAt, so a table's position in this array is the number
// CountAt takes. Each size comes from the array's type, so it follows the record.
const CountTable Counts[] = {{"weapons", std::tuple_size_v<decltype(PlayerRecord::weapons)>},
                             {"armours", std::tuple_size_v<decltype(PlayerRecord::armours)>},
                             {"spells", std::tuple_size_v<decltype(PlayerRecord::spells)>},
                             {"items", std::tuple_size_v<decltype(PlayerRecord::items)>}};

constexpr ColumnName Columns[] = {
    {"x", CreatureColumn::X},           {"y", CreatureColumn::Y},
    {"hp", CreatureColumn::HitPoints},  {"tile", CreatureColumn::Tile},
    {"ground", CreatureColumn::Ground}, {"behaviour", CreatureColumn::Behaviour},
};

}  // namespace

// Each span refers to a static array, so it stays valid for the whole run of the program.
std::span<const Field> Fields() {
    return FieldTable;
}

std::span<const CountTable> CountTables() {
    return Counts;
}

// Tables 0, 1 and 2 select weapons, armours and spells, and any other number selects items. `i`
// must be below the chosen table's size from CountTables, because it is used as the index
// unchecked.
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

uint32_t CountAt(const PlayerRecord& p, int table, int i) {
    // The const overload reuses the mutable one and returns the count by value.
    return CountAt(const_cast<PlayerRecord&>(p), table, i);
}

std::span<const ColumnName> CreatureColumnNames() {
    return Columns;
}


}  // namespace game_values
