#pragma once
// The table of the game's values by name: the scalar fields a script names,
// each with the range the game itself can hold there and how to read and write
// it; the player's count tables; the creature columns. The runner's parsing,
// formatting and dump walk these, and a saved state carries and checks its
// scalar fields by them.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "core/game_states.h"
#include "data/creature_table.h"

class CTellur2View;
struct PlayerRecord;

namespace game_values {

// The largest values of the unsigned fields a name may hold.
inline constexpr int64_t U32Max = std::numeric_limits<uint32_t>::max();
inline constexpr int64_t ByteMax = 255;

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
    int64_t (*getNumber)(const CTellur2View&);
    void (*setNumber)(CTellur2View&, int64_t);
    std::string (*getText)(const CTellur2View&);
    void (*setText)(CTellur2View&, const std::string&);
    std::span<const NamedValue> names;  // numbers a script may write by name
};

// In the order of the dump.
std::span<const Field> Fields();

// The player's count tables: weapons.N, armours.N, spells.N, items.N.
struct CountTable {
    const char* name;
    size_t size;
};
std::span<const CountTable> CountTables();
uint32_t& CountAt(PlayerRecord& p, int table, int i);
uint32_t CountAt(const PlayerRecord& p, int table, int i);

// The creature columns as the language names them, in the order of the dump.
struct ColumnName {
    const char* word;
    CreatureColumn column;
};
std::span<const ColumnName> CreatureColumnNames();

}  // namespace game_values
