#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

// Where a new character starts and with what. A newly constructed record
// holds these values; the world must make the starting square walkable.
constexpr const char* StartLocation = "20";  // the era 2 surface
constexpr uint32_t StartX = 20;
constexpr uint32_t StartY = 20;
constexpr uint32_t StartHitPoints = 400;
constexpr uint32_t StartFood = 400;
constexpr uint32_t StartGold = 400;
constexpr uint32_t StartGateCountdown = 8;  // turns before the era gate first moves

// Weapon numbers, in the order of the weapon names.
namespace Weapon {
constexpr int Hands = 0;
constexpr int Dagger = 1;
constexpr int Mace = 2;
constexpr int Axe = 3;
constexpr int Bow = 4;
constexpr int Sword = 5;
constexpr int GreatSword = 6;
constexpr int LightSword = 7;
constexpr int Phaser = 8;
constexpr int QuickSword = 9;  // only given, never sold
}  // namespace Weapon

// Armour numbers, in the order of the armour names.
namespace Armour {
constexpr int Skin = 0;
constexpr int Cloth = 1;
constexpr int Leather = 2;
constexpr int Chain = 3;
constexpr int Plate = 4;
constexpr int Reflect = 5;  // the first that survives a rocket's launch
constexpr int Power = 6;
}  // namespace Armour

// The one character of the game, and the 256-byte image of its file.
struct PlayerRecord {
    std::string name;
    uint32_t male = 1;
    uint32_t playerClass = 0;              // fighter, cleric, wizard, thief
    uint32_t race = 0;                     // human, elf, dwarf, hobbit
    std::string location = StartLocation;  // LocationCode: always two characters
    uint32_t strength = 15;
    uint32_t agility = 15;
    uint32_t stamina = 15;
    uint32_t charisma = 15;
    uint32_t wisdom = 15;
    uint32_t intelligence = 15;
    uint32_t hp = StartHitPoints;
    uint32_t food = StartFood;
    uint32_t exp = 0;
    uint32_t gold = StartGold;
    uint32_t weapon = 0;
    uint32_t armour = 0;
    uint32_t spell = 0;
    uint32_t torches = 0;
    uint32_t keys = 0;
    uint32_t tools = 0;
    uint32_t x = StartX;
    uint32_t y = StartY;
    uint32_t ring = 0;
    uint32_t gatePhase = 0;
    uint32_t gateCountdown = StartGateCountdown;
    uint32_t gateCovered = 0;
    uint8_t spawnCounter = 0;
    std::array<uint32_t, Weapon::QuickSword + 1> weapons{};
    std::array<uint32_t, Armour::Power + 1> armours{};
    std::array<uint32_t, 10> spells{};
    std::array<uint32_t, 16> items{};
    // The PlayerFileRecord last read or written; unmapped bytes travel through.
    std::array<uint8_t, 256> fileImage{};

    // Every field back to a new record's values. The file image stays, so the
    // bytes that no field maps travel on to the next save.
    void ResetFields() {
        PlayerRecord fresh;
        fresh.fileImage = fileImage;
        *this = std::move(fresh);
    }
};

// Class numbers, in the order of the class names.
namespace PlayerClass {
constexpr uint32_t Fighter = 0;
constexpr uint32_t Cleric = 1;
constexpr uint32_t Wizard = 2;
constexpr uint32_t Thief = 3;
}  // namespace PlayerClass

// Spell numbers, in the order of the spell names.
namespace Spell {
constexpr int None = 0;
constexpr int Light = 1;
constexpr int DownLadder = 2;
constexpr int UpLadder = 3;
constexpr int Passwall = 4;
constexpr int Surface = 5;
constexpr int Prayer = 6;
constexpr int MagicMissile = 7;
constexpr int Blink = 8;
constexpr int Kill = 9;
}  // namespace Spell

// Item numbers that commands test by number.
namespace Item {
constexpr int Ring = 0;
constexpr int Wand = 1;
constexpr int Staff = 2;
constexpr int Boots = 3;  // saves from the legs' paralysis
constexpr int Cloak = 4;  // saves from the arms' paralysis
constexpr int Helm = 5;
constexpr int Ankh = 7;         // the rocket's key
constexpr int SkullKey = 9;     // the plane's
constexpr int BrassButton = 11;  // without it a plane cannot launch
constexpr int BlueTassle = 12;  // the frigate's
constexpr int StrangeCoin = 13;
constexpr int GreenIdol = 14;  // saves from the sleep spell
constexpr int TriLithium = 15;
}  // namespace Item
