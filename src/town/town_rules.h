#pragma once
// Where the town rules look: which shop a counter opens, by the quarter the
// player stands in and the kind of settlement, and the people the offer and
// the talk of a few places give a meaning to.

#include "core/tiles.h"
#include "data/creature_table.h"
#include "data/location.h"

enum class Shop { Weapon, Pub, Armour, Transport, ClueSeller, Magic, Food, Cleric };

// The second LocationCode character of a town: its quarters hold the weapon,
// armour and transport shops and the pub; every other place the clue seller
// and the magic, food and cleric's shops.
constexpr char TownKind = '2';

// Quarters split the 64 x 64 settlement at this column and row.
constexpr int QuarterSplit = MapSide / 2;

// The shop a counter opens for a player standing on (x, y) of a place of the
// given kind (the second LocationCode character).
constexpr Shop ShopOfQuarter(char kind, int x, int y) {
    const bool west = x < QuarterSplit;
    const bool north = y < QuarterSplit;
    if (kind == TownKind) {
        if (west) return north ? Shop::Weapon : Shop::Pub;
        return north ? Shop::Armour : Shop::Transport;
    }
    if (west) return north ? Shop::ClueSeller : Shop::Magic;
    return north ? Shop::Food : Shop::Cleric;
}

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

// A counter serves when its tile is a counter and a merchant stands one
// square further on.
constexpr bool IsCounterTile(int tile) {
    return tile >= Tile::FirstCounter;
}
constexpr bool IsMerchantTile(int tile) {
    return tile == Tile::Merchant;
}

// Behaviour SpeakingBehaviour + n says string n of the talk table.
constexpr int SpeakingBehaviour = CreatureBehaviour::Speaks;

// The person whose talk sets the ring flag, and where.
constexpr const char* RingFlagLocation = "93";
constexpr int RingFlagBehaviour = SpeakingBehaviour + 1;

// The place where offers buy more than thanks, and what each person gives.
constexpr const char* OfferLocation = "32";
constexpr int QuickSwordBehaviour = SpeakingBehaviour + 1;  // for 500 gold or more
constexpr int RingBehaviour = SpeakingBehaviour + 2;        // for 500 gold, once the flag is set
constexpr int WeaponGiftBehaviour = SpeakingBehaviour + 3;  // a weapon for any offer
// 128 and 132 on raise an attribute.
constexpr bool AttributeGiftBehaviour(int behaviour) {
    return behaviour == SpeakingBehaviour || behaviour > WeaponGiftBehaviour;
}
