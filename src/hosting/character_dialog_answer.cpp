/*
 * Plays a CharacterDialogAnswer into a CharacterDialogModel through the same calls that a user's
 * typing and clicks make. It also reads a closed dialog's controls back into an answer, so a
 * recorded choice replays to the same character.
 */
#include "hosting/character_dialog_answer.h"

#include <algorithm>
#include <cctype>

bool FillCharacterDialog(CharacterDialogModel& model, const CharacterDialogAnswer& answer) {
    model.controls.name = answer.name.substr(0, CharacterDialogModel::MaxNameLength);
    for (size_t i = 0; i < answer.attributes.size(); ++i) {
        model.controls.attributes[i] = answer.attributes[i];
        // Each edit is left right after its text is set, so the model's focus-lost handling runs
        // once per attribute, in the dialog's order, as when a user tabs through them.
        model.AttributeFocusLost();
    }
    model.RadioClicked(CharacterDialogModel::Gender, answer.gender);
    model.RadioClicked(CharacterDialogModel::Race, answer.race);
    model.RadioClicked(CharacterDialogModel::Class, answer.playerClass);
    return model.Ok();
}

CharacterDialogAnswer AnswerOfControls(const CharacterDialogModel::Controls& controls) {
    CharacterDialogAnswer answer;
    answer.name = controls.name;
    answer.attributes = controls.attributes;
    // A negative choice becomes 0, the first button of its group, so the answer never holds a
    // negative index.
    answer.gender = std::max(0, controls.choices[CharacterDialogModel::Gender]);
    answer.race = std::max(0, controls.choices[CharacterDialogModel::Race]);
    answer.playerClass = std::max(0, controls.choices[CharacterDialogModel::Class]);
    return answer;
}

std::string ChoiceWord(CharacterDialogModel::Group group, int index) {
    std::string word = CharacterDialogModel::ChoiceLabel(group, index);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}
