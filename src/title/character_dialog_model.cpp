/*
 * Runs the dialog's events over two copies of its state: the controls as shown and the fields as
 * gathered. The focus, radio and OK events first restore the gathered points-left text. Then
 * Gather reads the controls in a fixed order and stops at the first bad one. The focus and radio
 * events then copy the fields back with ShowFields, while Ok adds whole-character checks and
 * answers with a last Gather.
 */
#include "title/character_dialog_model.h"

#include <cctype>
#include <climits>

namespace {

constexpr const char* DialogCaption = "Character Generation";
constexpr const char* FieldCaption = "Tellur II";

// Indexed by group, then choice; the null gender slots are never returned, because ChoiceLabel
// checks IsChoice first.
constexpr const char* Labels[character_rules::GroupCount][character_rules::MaxChoices] = {
    {"Male", "Female", nullptr, nullptr},
    {"Human", "Elf", "Dwarf", "Hobbit"},
    {"Fighter", "Cleric", "Wizard", "Thief"},
};

constexpr CharacterDialogModel::Focus AttributeFocus[6] = {
    CharacterDialogModel::Focus::Strength, CharacterDialogModel::Focus::Agility,
    CharacterDialogModel::Focus::Stamina,  CharacterDialogModel::Focus::Charisma,
    CharacterDialogModel::Focus::Wisdom,   CharacterDialogModel::Focus::Intelligence,
};

// An integer edit's text: optional blanks, an optional sign, digits, blanks.
bool ParseInteger(const std::string& text, int& value) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    long long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + (text[i] - '0');
        // Stops once the magnitude passes INT_MAX + 1, so v never overflows; INT_MAX + 1 itself is
        // let through so that "-2147483648" can become INT_MIN.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
        ++i;
    }
    if (i == digitsStart) return false;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i != text.size()) return false;
    if (negative) v = -v;
    // An unsigned 2147483648 fails here while its negation passes; value is written only on
    // success.
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

const char* CharacterDialogModel::ChoiceLabel(Group group, int index) {
    return character_rules::IsChoice(group, index) ? Labels[group][index] : "";
}

// Six fields of 10 give 90 - 60 = 30, the same text Open shows.
int64_t CharacterDialogModel::PointsLeft() const {
    int64_t sum = 0;
    for (int a : attributes) sum += a;
    return TotalPoints - sum;
}

MessageResult CharacterDialogModel::Message(const std::string& text, const std::string& caption,
                                            MessageButtons buttons, MessageIcon icon) {
    if (showMessage) return showMessage(text, caption, buttons, icon);
    // Without a handler a Yes/No question answers No, so Ok refuses a character with points left.
    return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
}

void CharacterDialogModel::Open() {
    name.clear();
    attributes = {10, 10, 10, 10, 10, 10};
    choices = {-1, -1, -1};
    bonuses = {"", "", ""};
    pointsLeft = "30";
    pointsTyped_ = false;
    focus = Focus::Name;
    ShowFields();
}

void CharacterDialogModel::ShowFields() {
    controls.name = name;
    for (int i = 0; i < 6; ++i) controls.attributes[i] = std::to_string(attributes[i]);
    controls.choices = choices;
    controls.bonuses = bonuses;
    controls.pointsLeft = pointsLeft;
}

// An integer outside 10..40 is stored before it is rejected, so a typed 50 still counts against
// the points left.
bool CharacterDialogModel::GatherAttribute(Attribute which) {
    int value = 0;
    if (!ParseInteger(controls.attributes[which], value)) {
        Message("Please enter an integer.", FieldCaption, MessageButtons::Ok, MessageIcon::Warning);
        focus = AttributeFocus[which];
        return false;
    }
    attributes[which] = value;
    if (value < MinAttribute || value > MaxAttribute) {
        Message("Please enter an integer between 10 and 40.", FieldCaption, MessageButtons::Ok,
                MessageIcon::Warning);
        focus = AttributeFocus[which];
        return false;
    }
    return true;
}

// Reads every control into its field in the dialog's own order, stopping at
// the first failure.
bool CharacterDialogModel::Gather() {
    // Agility and Charisma come first; if either fails, the name and all three choices keep their
    // old values.
    if (!GatherAttribute(Agility) || !GatherAttribute(Charisma)) return false;
    choices[Class] = controls.choices[Class];
    bonuses[Class] = controls.bonuses[Class];
    choices[Gender] = controls.choices[Gender];
    bonuses[Gender] = controls.bonuses[Gender];
    if (!GatherAttribute(Intelligence)) return false;
    name = controls.name.substr(0, MaxNameLength);
    // A text over three characters, such as "-100", stops the gathering here, before race and the
    // last three attributes are read.
    if (controls.pointsLeft.size() > 3) {
        Message("Please enter no more than 3 characters.", FieldCaption, MessageButtons::Ok,
                MessageIcon::Warning);
        return false;
    }
    pointsLeft = controls.pointsLeft;
    choices[Race] = controls.choices[Race];
    bonuses[Race] = controls.bonuses[Race];
    return GatherAttribute(Stamina) && GatherAttribute(Strength) && GatherAttribute(Wisdom);
}

void CharacterDialogModel::AttributeTyped() {
    int64_t sum = 0;
    for (int i = 0; i < 6; ++i) {
        int value = attributes[i];
        ParseInteger(controls.attributes[i], value);  // leaves `value` when it fails
        sum += value;
    }
    // Edits 10, 10, 10, 10, 10 and "abc" over a field of 15 sum to 55, so the label shows 35.
    controls.pointsLeft = std::to_string(TotalPoints - sum);
    pointsTyped_ = true;
}

void CharacterDialogModel::EndTypedPoints() {
    // Without this, Gather would read the live figure as the points-left field.
    if (pointsTyped_) controls.pointsLeft = pointsLeft;
    pointsTyped_ = false;
}

void CharacterDialogModel::AttributeFocusLost() {
    EndTypedPoints();
    // Its result is ignored: the points are recomputed from whatever it stored, and ShowFields
    // overwrites every control, so a rejected edit reverts to its field's value.
    Gather();
    pointsLeft = std::to_string(PointsLeft());
    ShowFields();
}

void CharacterDialogModel::RadioClicked(Group group, int index) {
    EndTypedPoints();
    controls.choices[group] = index;
    Gather();
    // Set after Gather, which copies the labels' old bonus texts, so the clicked choice's bonus is
    // the one shown.
    bonuses[group] = character_rules::BonusText(group, index);
    ShowFields();
}

bool CharacterDialogModel::Ok() {
    EndTypedPoints();
    Gather();
    const int64_t left = PointsLeft();
    // Fields summing 95 leave -5 and are refused before any other check.
    if (left < 0) {
        Message("Too many points allocated, try again!", DialogCaption, MessageButtons::Ok,
                MessageIcon::Information);
        focus = Focus::Strength;
        return false;
    }
    struct Check {
        bool failed;
        const char* text;
        Focus focus;
    };
    const Check checks[] = {
        {name.empty(), "Please choose a name.", Focus::Name},
        {choices[Gender] < 0, "Please choose a gender.", Focus::Male},
        {choices[Race] < 0, "Please choose a race.", Focus::Human},
        {choices[Class] < 0, "Please choose a class.", Focus::Fighter},
    };
    for (const Check& check : checks) {
        if (check.failed) {
            Message(check.text, DialogCaption, MessageButtons::Ok, MessageIcon::Information);
            focus = check.focus;
            return false;
        }
    }
    // Any answer but Yes keeps the dialog open.
    if (left > 0 &&
        Message("Not all points are allocated, are you sure you want to save this character?",
                DialogCaption, MessageButtons::YesNo,
                MessageIcon::Information) != MessageResult::Yes) {
        focus = Focus::Strength;
        return false;
    }
    // The last Gather decides, so an attribute still out of range refuses OK again.
    return Gather();
}
