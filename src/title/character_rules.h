#pragma once
// The bonuses of a new character's choices: which attribute each sex, race and
// class raises and by how much. The dialog shows them as text and character
// creation adds them, both from this one table.

#include <string>

namespace character_rules {

// The six attributes, in the dialog's order.
enum Attribute { Strength, Agility, Stamina, Charisma, Wisdom, Intelligence };
constexpr int AttributeCount = 6;

// The three groups of choices, and how many choices each offers.
enum Group { Gender, Race, Class };
constexpr int GroupCount = 3;
constexpr int MaxChoices = 4;
constexpr int ChoiceCount[GroupCount] = {2, 4, 4};

// How an attribute is named in a bonus text.
constexpr const char* Abbreviations[AttributeCount] = {"STR", "AGI", "STA", "CHA", "WIS", "INT"};

struct Bonus {
    Attribute attribute = Strength;
    int amount = 0;  // 0: no such choice
};

// By group, then by choice: gender male, female; race human, elf, dwarf,
// hobbit; class fighter, cleric, wizard, thief.
constexpr Bonus Bonuses[GroupCount][MaxChoices] = {
    {{Strength, 5}, {Charisma, 10}, {}, {}},
    {{Intelligence, 5}, {Agility, 5}, {Strength, 5}, {Wisdom, 10}},
    {{Strength, 15}, {Wisdom, 10}, {Intelligence, 10}, {Agility, 10}},
};

constexpr bool IsChoice(Group group, int index) {
    return group >= Gender && group <= Class && index >= 0 && index < ChoiceCount[group];
}

// The bonus of a choice; amount 0 for no choice (-1) or one out of range.
constexpr Bonus BonusOf(Group group, int index) {
    return IsChoice(group, index) ? Bonuses[group][index] : Bonus{};
}

// As the dialog shows it: "+5 STR"; empty for no choice.
inline std::string BonusText(Group group, int index) {
    const Bonus bonus = BonusOf(group, index);
    if (bonus.amount == 0) return "";
    return "+" + std::to_string(bonus.amount) + " " + Abbreviations[bonus.attribute];
}

}  // namespace character_rules
