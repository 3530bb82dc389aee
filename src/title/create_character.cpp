#include <algorithm>
#include <cctype>

#include "core/game_view.h"
#include "title/character_dialog_model.h"
#include "title/character_rules.h"

namespace {
// The note's last words are this system's own: the window's Game > New World
// makes the world afresh.
constexpr const char* OverwriteQuestion =
    "Character already exists on disk, do you wish to overwrite it?\n\nPlease note that in order "
    "to reset the world data (monster and\nvehicle positions), you need to choose New World "
    "from the Game menu.";

// A new character carries a few torches; a new record has none.
constexpr uint32_t NewCharacterTorches = 4;

uint32_t& AttributeField(PlayerRecord& p, character_rules::Attribute which) {
    using enum character_rules::Attribute;
    switch (which) {
    case Strength:
        return p.strength;
    case Agility:
        return p.agility;
    case Stamina:
        return p.stamina;
    case Charisma:
        return p.charisma;
    case Wisdom:
        return p.wisdom;
    case Intelligence:
        break;
    }
    return p.intelligence;
}
}  // namespace

void CTellur2View::CreateCharacter() {
    if (LoadPlayerFile() &&
        host.ShowMessageBox(OverwriteQuestion, GameCaption, MessageButtons::YesNo,
                            MessageIcon::Question) != MessageResult::Yes)
        return;

    CharacterDialogModel dialog;
    dialog.showMessage = [this](const std::string& text, const std::string& caption,
                                MessageButtons buttons, MessageIcon icon) {
        return host.ShowMessageBox(text, caption, buttons, icon);
    };
    dialog.Open();
    if (!host.RunCharacterDialog(dialog)) return;

    using D = CharacterDialogModel;
    PlayerRecord& p = player;
    // A new character starts from a new record's values (the start square,
    // hit points, food, gold, empty packs, the era gate's first countdown);
    // only what the dialog chose and the torches differ.
    p.ResetFields();
    p.torches = NewCharacterTorches;

    p.name = dialog.name;
    std::transform(p.name.begin(), p.name.end(), p.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (int a = 0; a < character_rules::AttributeCount; ++a)
        AttributeField(p, static_cast<character_rules::Attribute>(a)) =
            static_cast<uint32_t>(dialog.attributes[a]);

    p.male = dialog.choices[D::Gender] == 0 ? 1 : 0;
    p.playerClass = static_cast<uint32_t>(dialog.choices[D::Class]);
    p.race = static_cast<uint32_t>(dialog.choices[D::Race]);
    for (const D::Group group : {D::Gender, D::Class, D::Race}) {
        const character_rules::Bonus bonus = character_rules::BonusOf(group, dialog.choices[group]);
        AttributeField(p, bonus.attribute) += static_cast<uint32_t>(bonus.amount);
    }

    if (!SavePlayerFile())
        host.ShowMessageBox(
            "The character could not be saved: the file \"player\" could not be "
            "written in the game's folder. Check that the folder is writable and "
            "that the disk is not full.",
            GameCaption, MessageButtons::Ok, MessageIcon::Warning);
}
