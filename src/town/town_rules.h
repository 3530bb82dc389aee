#pragma once
// The settlement around the player as the town commands see it: counters,
// merchants and locked doors in the map, the person on a square, and which
// shop serves which quarter of the map.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/key_codes.h"
#include "core/tiles.h"
#include "data/creature_table.h"
#include "data/location.h"

// A tile compare ignores the two low bits of a map byte.
constexpr int TileCompareMask = 0xFC;

// Tile 31 and above serve as a shop counter.
constexpr bool IsCounterByte(int byte) {
    return (byte & TileCompareMask) >= TileByte(Tile::FirstCounter);
}
// A merchant stands behind a counter to serve.
constexpr bool IsMerchantByte(int byte) {
    return (byte & TileCompareMask) == TileByte(Tile::Merchant);
}
constexpr bool IsLockedDoorByte(int byte) {
    return (byte & TileCompareMask) == TileByte(Tile::LockedDoor);
}

// The map byte of a square of a 64 x 64 map, or nothing beyond its edge:
// off the map there is no counter, merchant or door.
inline std::optional<int> SquareByte(const std::array<uint8_t, 4096>& map, int x, int y) {
    const std::optional<size_t> cell = SettlementCell(x, y);
    if (!cell) return std::nullopt;
    return map[*cell];
}

// The person on a square: the highest-numbered slot standing there, or
// NoPerson.
constexpr int NoPerson = -1;
inline int PersonAt(const CreatureTable& creatures, int x, int y) {
    for (int slot = CreatureSlots - 1; slot >= 0; --slot)
        if (CreatureAt(creatures, slot, CreatureColumn::X) == x &&
            CreatureAt(creatures, slot, CreatureColumn::Y) == y)
            return slot;
    return NoPerson;
}

// The four quarters of a 64 x 64 map, by the player's own square.
enum class Quarter { NorthWest, SouthWest, NorthEast, SouthEast };
constexpr Quarter QuarterOf(int x, int y) {
    constexpr int half = MapSide / 2;
    if (x < half) return y < half ? Quarter::NorthWest : Quarter::SouthWest;
    return y < half ? Quarter::NorthEast : Quarter::SouthEast;
}

// The counters of a town sell weapons, drinks, armour and horses; those of
// every other place clues, spells, food and a cleric's blessings.
enum class Shop { Weapon, Pub, Armour, Transport, ClueSeller, Magic, Food, Cleric };
constexpr Shop ShopOf(bool town, Quarter quarter) {
    switch (quarter) {
    case Quarter::NorthWest:
        return town ? Shop::Weapon : Shop::ClueSeller;
    case Quarter::SouthWest:
        return town ? Shop::Pub : Shop::Magic;
    case Quarter::NorthEast:
        return town ? Shop::Armour : Shop::Food;
    case Quarter::SouthEast:
    default:
        return town ? Shop::Transport : Shop::Cleric;
    }
}

// The digit of a digit key, or nothing for any other key.
constexpr std::optional<int> DigitOf(int key) {
    if (key >= Key::Digit(0) && key <= Key::Digit(9)) return key - Key::Digit(0);
    return std::nullopt;
}

// The one character a key finishes a line with: the character of its code.
inline std::string KeyText(int key) {
    return std::string(1, static_cast<char>(key));
}

// "Y" is the only yes: the letter key gives that code in either case.
constexpr bool IsYes(int key) {
    return key == 'Y';
}

// What every refused purchase says.
constexpr const char* TooLittleGold = "YOU DON'T HAVE THAT MUCH!";
