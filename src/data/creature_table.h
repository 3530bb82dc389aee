#pragma once
// The creature table of the current location: 32 slots stored as six byte
// columns, column c of slot s at byte 32c + s, then 64 bytes nothing uses.
// Every reader and writer goes through CreatureAt, which keeps any slot and
// column inside the table.

#include <array>
#include <cstddef>
#include <cstdint>

using CreatureTable = std::array<uint8_t, 256>;

constexpr int CreatureSlots = 32;
constexpr int CreatureColumnCount = 6;

// The columns, named after what they hold.
enum class CreatureColumn : int {
    X = 0,  // column 0..63; 0..15 on dungeon maps
    Y = 1,  // row 0..63; 0..15 on dungeon maps
    HitPoints = 2,
    // Surface and settlement maps: the map byte that shows the creature.
    // Dungeon maps: the creature type 1..7. 0 marks a free slot on both.
    Tile = 3,
    Ground = 4,  // the map byte the creature covers; unused on dungeon maps
    // Settlement maps: the behaviour code (0 still, 1 hostile, 2 follows,
    // 3 wanders, 128 + n speaks talk string n); 0 on surface maps.
    Behaviour = 5,
    // Dungeon maps keep the creature's level 0..15 in the same column; slots
    // 2L and 2L + 1 belong to level L.
    Level = 5,
};

// Behaviour codes of settlement creatures. A speaker (128 + n, string n of
// the talk table) stands still like code 0; the others move.
namespace Behaviour {
constexpr int Still = 0;
constexpr int Hostile = 1;
constexpr int Follows = 2;
constexpr int Wanders = 3;
constexpr int Speaker = 128;  // 128 + n speaks talk string n
}  // namespace Behaviour

constexpr bool StandsStill(int behaviour) {
    return behaviour == Behaviour::Still || behaviour >= Behaviour::Speaker;
}

// Byte index of a slot's column. Slots wrap round into 0..31 and columns into
// 0..5, so a damaged slot number from a file never reads past the table.
constexpr size_t CreatureIndex(int slot, CreatureColumn column) {
    const auto c = static_cast<unsigned>(column) % static_cast<unsigned>(CreatureColumnCount);
    return static_cast<size_t>(c) * CreatureSlots + static_cast<size_t>(slot & (CreatureSlots - 1));
}

inline uint8_t& CreatureAt(CreatureTable& table, int slot, CreatureColumn column) {
    return table[CreatureIndex(slot, column)];
}

inline uint8_t CreatureAt(const CreatureTable& table, int slot, CreatureColumn column) {
    return table[CreatureIndex(slot, column)];
}

// What names no slot: nobody stands on the square.
constexpr int NoPerson = -1;

// A settlement's alarm: slots 0..7 turn hostile, and `slot` too unless it is
// NoPerson.
constexpr int AlarmedSlots = 8;
inline void SoundAlarm(CreatureTable& table, int slot) {
    for (int s = 0; s < AlarmedSlots; ++s)
        CreatureAt(table, s, CreatureColumn::Behaviour) = Behaviour::Hostile;
    if (slot != NoPerson) CreatureAt(table, slot, CreatureColumn::Behaviour) = Behaviour::Hostile;
}
