#include <algorithm>
#include <cctype>

#include "core/game_view.h"
#include "title/character_dialog_model.h"

namespace {
constexpr const char* OverwriteQuestion =
    "Character already exists on disk, do you wish to overwrite it?\n\nPlease note that in order "
    "to reset the world data (monster and\nvehicle positions), you need to reload the game from "
    "the CD.";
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
    p.name = dialog.name;
    std::transform(p.name.begin(), p.name.end(), p.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    p.strength = static_cast<uint32_t>(dialog.attributes[D::Strength]);
    p.agility = static_cast<uint32_t>(dialog.attributes[D::Agility]);
    p.stamina = static_cast<uint32_t>(dialog.attributes[D::Stamina]);
    p.charisma = static_cast<uint32_t>(dialog.attributes[D::Charisma]);
    p.wisdom = static_cast<uint32_t>(dialog.attributes[D::Wisdom]);
    p.intelligence = static_cast<uint32_t>(dialog.attributes[D::Intelligence]);

    p.male = dialog.choices[D::Gender] == 0 ? 1 : 0;
    if (p.male)
        p.strength += 5;
    else
        p.charisma += 10;

    p.playerClass = static_cast<uint32_t>(dialog.choices[D::Class]);
    switch (dialog.choices[D::Class]) {
    case 0:
        p.strength += 15;
        break;
    case 1:
        p.wisdom += 10;
        break;
    case 2:
        p.intelligence += 10;
        break;
    case 3:
        p.agility += 10;
        break;
    default:
        break;
    }
    p.race = static_cast<uint32_t>(dialog.choices[D::Race]);
    switch (dialog.choices[D::Race]) {
    case 0:
        p.intelligence += 5;
        break;
    case 1:
        p.agility += 5;
        break;
    case 2:
        p.strength += 5;
        break;
    case 3:
        p.wisdom += 10;
        break;
    default:
        break;
    }

    p.items.fill(0);
    p.armours.fill(0);
    p.weapons.fill(0);
    p.spells.fill(0);
    p.armour = 0;
    p.weapon = 0;
    p.spell = 0;
    p.location = "20";
    p.x = 20;
    p.y = 20;
    p.exp = 0;
    p.hp = 400;
    p.food = 400;
    p.gold = 400;
    p.keys = 0;
    p.tools = 0;
    p.torches = 4;
    p.spawnCounter = 0;
    p.ring = 0;
    p.gatePhase = 0;
    p.gateCountdown = 8;
    p.gateCovered = 0;

    if (!SavePlayerFile())
        host.ShowMessageBox(
            "The character could not be saved: the file \"player\" could not be "
            "written in the game's folder. Check that the folder is writable and "
            "that the disk is not full.",
            GameCaption, MessageButtons::Ok, MessageIcon::Warning);
}
