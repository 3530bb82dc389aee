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

// Tile 31 and above serve as a shop counter; a merchant stands one square
// beyond it to serve. A map byte counts by its tile: the two low bits are
// ignored.
constexpr bool IsCounterTile(int tile) {
    return tile >= Tile::FirstCounter;
}
constexpr bool IsMerchantTile(int tile) {
    return tile == Tile::Merchant;
}
constexpr bool IsCounterByte(int byte) {
    return IsCounterTile(TileOfByte(byte));
}
constexpr bool IsMerchantByte(int byte) {
    return IsMerchantTile(TileOfByte(byte));
}
constexpr bool IsLockedDoorByte(int byte) {
    return TileOfByte(byte) == Tile::LockedDoor;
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
inline int PersonAt(const CreatureTable& creatures, int x, int y) {
    for (int slot = CreatureSlots - 1; slot >= 0; --slot)
        if (CreatureAt(creatures, slot, CreatureColumn::X) == x &&
            CreatureAt(creatures, slot, CreatureColumn::Y) == y)
            return slot;
    return NoPerson;
}

// The ruler's tribute, and the hit points it raises: 300 below 5000, 200
// below 7500, 100 below 9900, and nothing from there.
constexpr uint32_t RulerTribute = 50;
constexpr uint32_t RulerGift(uint32_t hp) {
    if (hp < 5000) return 300;
    if (hp < 7500) return 200;
    if (hp < 9900) return 100;
    return 0;
}
// Tributes that raise `from` hit points to `to` or more; those past the last
// gift count as none.
constexpr uint32_t TributesToReach(uint32_t from, uint32_t to) {
    uint32_t n = 0;
    while (from < to && RulerGift(from) > 0) {
        from += RulerGift(from);
        ++n;
    }
    return n;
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

constexpr const char* ShopName(Shop shop) {
    switch (shop) {
    case Shop::Weapon:
        return "weapon shop";
    case Shop::Pub:
        return "pub";
    case Shop::Armour:
        return "armour shop";
    case Shop::Transport:
        return "transport shop";
    case Shop::ClueSeller:
        return "clue seller";
    case Shop::Magic:
        return "magic shop";
    case Shop::Food:
        return "food shop";
    case Shop::Cleric:
        return "cleric's shop";
    }
    return "";
}

// The person whose talk hands on the old man's secret (the ring flag), and
// where.
constexpr const char* RingFlagLocation = "93";
constexpr int RingFlagBehaviour = Behaviour::Speaker + 1;

// The town where offers buy more than thanks, and what each person gives.
constexpr const char* OfferLocation = "32";
constexpr int QuickSwordBehaviour = Behaviour::Speaker + 1;  // for 500 gold or more
constexpr int RingBehaviour = Behaviour::Speaker + 2;        // for 500 gold, once the flag is set
constexpr int WeaponGiftBehaviour = Behaviour::Speaker + 3;  // a weapon for any offer
// 128 and 132 on raise an attribute.
constexpr bool AttributeGiftBehaviour(int behaviour) {
    return behaviour == Behaviour::Speaker || behaviour > WeaponGiftBehaviour;
}
