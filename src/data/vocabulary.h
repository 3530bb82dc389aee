#pragma once
// The words the game names its classes, races, weapons, armour, spells and
// items with. The record keeps only indices, and a damaged player file can
// hold any byte there, so every lookup answers for any index: an index
// outside its table gives UnknownWord.

#include <array>
#include <cstdint>
#include <string>

inline constexpr std::array<const char*, 4> ClassNames = {"FIGHTER", "CLERIC", "WIZARD", "THIEF"};
inline constexpr std::array<const char*, 4> RaceNames = {"HUMAN", "ELF", "DWARF", "HOBBIT"};
inline constexpr std::array<const char*, 10> WeaponNames = {
    "HANDS", "DAGGER",      "MACE",        "AXE",    "BOW",
    "SWORD", "GREAT SWORD", "LIGHT SWORD", "PHASER", "QUICK SWORD"};
inline constexpr std::array<const char*, 7> ArmourNames = {"SKIN",  "CLOTH",   "LEATHER", "CHAIN",
                                                           "PLATE", "REFLECT", "POWER"};
inline constexpr std::array<const char*, 10> SpellNames = {
    "NONE",    "LIGHT",  "DOWN LADDER",   "UP LADDER", "PASSWALL",
    "SURFACE", "PRAYER", "MAGIC MISSILE", "BLINK",     "KILL"};
inline constexpr std::array<const char*, 16> ItemNames = {
    "RING",        "WAND",         "STAFF",      "BOOTS",      "CLOAK",     "HELM",
    "GEM",         "ANKH",         "RED GEM",    "SKULL KEY",  "GREEN GEM", "BRASS BUTTON",
    "BLUE TASSLE", "STRANGE COIN", "GREEN IDOL", "TRI-LITHIUM"};

// Shown for an index that names nothing.
inline constexpr const char* UnknownWord = "?";

// Each takes any index; a negative one or one past the table gives UnknownWord.
std::string ClassName(int64_t index);
std::string RaceName(int64_t index);
std::string WeaponName(int64_t index);
std::string ArmourName(int64_t index);
std::string SpellName(int64_t index);
std::string ItemName(int64_t index);
// The readying and shop menus' "n-NAME" entries for weapons or armour first
// to last, joined by ", ": weapons by their first two letters ("1-DA, 2-MA"),
// armour by the whole name.
std::string WeaponMenu(int first, int last);
std::string ArmourMenu(int first, int last);
// "MALE" when the flag is set (any value but 0), "FEMALE" when it is clear.
std::string SexName(int64_t maleFlag);
