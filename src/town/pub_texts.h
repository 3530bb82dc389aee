#pragma once
// The barkeep's sayings and the clue seller's verse: constant for the life of
// the program.

#include <array>
#include <cstdint>

inline constexpr std::array<const char*, 10> BarkeepSayings = {
    "CAUGH...",
    "ISN'T THIS A GREAT GAME?",
    "HHMMM...",
    "SOME FIGHTERS WEAR MAGIC HELMS",
    "AVIATORS USE SKULL KEYS!",
    "SAYLORS WEAR BLUE TASSLES!",
    "MAGES CARRY WANDS OR STAFFS!",
    "GUARDS CARRY KEYS!",
    "ANKHS OPEN SPACE!",
    "PLANES NEED BRASS BUTTONS!",
};

// Read in pairs: the digit d paid selects lines 2d and 2d + 1.
inline constexpr std::array<const char*, 20> ClueVerses = {
    "ASK ME NO QUESTIONS,",
    "I'LL TELL YOU NO LIES.",
    "THE QUEEN IS THE KING",
    "AND THE KING IS A SPY.",
    "THE EVIL MEN DO",
    "IS A HORRIBLE THING.",
    "BUT DISPELLING MEANS",
    "THAT YOU MUST HAVE THE RING.",
    "JUST WHERE IT IS,",
    "I CANNOT SAY.",
    "BUT I'LL TELL YOU RIGHT NOW,",
    "THERE IS NO OTHER WAY.",
    "I HEAR IN A TOWN",
    "WHERE THE WATER RUNS FREE.",
    "THERE IS AN OLD MAN",
    "LIVING UNDER A TREE.",
    "HE HAS NOT A NAME",
    "BUT HE DOES HAVE A CLUE",
    "MAYHAPS IF YOU FIND HIM,",
    "HE'LL TELL IT TO YOU!",
};

// A drink's price, and how many sayings a drink or a tip chooses among.
constexpr uint32_t DrinkPrice = 5;
constexpr int SayingsHeard = 3;
// A clue is paid in hundreds of gold.
constexpr uint32_t CluePriceUnit = 100;
