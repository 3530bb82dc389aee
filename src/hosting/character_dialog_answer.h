#pragma once
// The answers a user gives to the character dialog, and the one way a script
// fills the dialog with them, as a user would. The runner replays `dialog`
// lines this way, and the window's recordings write what a player chose so
// that this way gives it back.

#include <array>
#include <string>

#include "title/character_dialog_model.h"

struct CharacterDialogAnswer {
    bool cancel = false;
    std::string name;
    // What is typed into the six attribute edits, in the dialog's order:
    // strength, agility, stamina, charisma, wisdom, intelligence.
    std::array<std::string, 6> attributes;
    int gender = 0;       // 0 male, 1 female
    int race = 0;         // human, elf, dwarf, hobbit
    int playerClass = 0;  // fighter, cleric, wizard, thief
};

// Types the name into the name edit (it takes MaxNameLength characters),
// types each attribute into its edit in turn and leaves it, clicks one button
// of each group and presses OK. True when the dialog accepts the character.
bool FillCharacterDialog(CharacterDialogModel& model, const CharacterDialogAnswer& answer);

// What the controls of a dialog closed with OK hold, as answers.
CharacterDialogAnswer AnswerOfControls(const CharacterDialogModel::Controls& controls);

// The word a script names a choice by: its button's label in lower case
// ("female", "dwarf", "wizard").
std::string ChoiceWord(CharacterDialogModel::Group group, int index);
