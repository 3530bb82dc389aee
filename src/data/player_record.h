#pragma once
#include <array>
#include <cstdint>
#include <string>

// The one character of the game, and the 256-byte image of its file.
struct PlayerRecord {
    std::string name;
    uint32_t male = 1;
    uint32_t playerClass = 0;     // fighter, cleric, wizard, thief
    uint32_t race = 0;            // human, elf, dwarf, hobbit
    std::string location = "20";  // LocationCode: always two characters
    uint32_t strength = 15;
    uint32_t agility = 15;
    uint32_t stamina = 15;
    uint32_t charisma = 15;
    uint32_t wisdom = 15;
    uint32_t intelligence = 15;
    uint32_t hp = 400;
    uint32_t food = 400;
    uint32_t exp = 0;
    uint32_t gold = 400;
    uint32_t weapon = 0;
    uint32_t armour = 0;
    uint32_t spell = 0;
    uint32_t torches = 0;
    uint32_t keys = 0;
    uint32_t tools = 0;
    uint32_t x = 20;
    uint32_t y = 20;
    uint32_t ring = 0;
    uint32_t gatePhase = 0;
    uint32_t gateCountdown = 8;
    uint32_t gateCovered = 0;
    uint8_t spawnCounter = 0;
    std::array<uint32_t, 10> weapons{};
    std::array<uint32_t, 7> armours{};
    std::array<uint32_t, 10> spells{};
    std::array<uint32_t, 16> items{};
    // The PlayerFileRecord last read or written; unmapped bytes travel through.
    std::array<uint8_t, 256> fileImage{};
};

// Item numbers that commands test by number.
namespace Item {
constexpr int Ring = 0;
constexpr int TriLithium = 15;
}  // namespace Item
