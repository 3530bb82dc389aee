// The three readying prompts: a digit names the spell, weapon or armour.
// A key that is no digit of the prompt is ignored and the prompt stays.

#include <optional>
#include <string>

#include "combat/combat_rules.h"
#include "core/format.h"
#include "core/game_view.h"
#include "data/vocabulary.h"

void CTellur2View::ReadySpell(int key) {
    const std::optional<int> c = DigitOf(key);
    if (!c) return;
    PrintMessage(std::to_string(*c), true);
    player.spell = static_cast<uint32_t>(*c);
    PrintMessage(Format("SPELL READY => %s", SpellName(*c).c_str()), false);
    EndTurn();
}

// Readies weapon or wears armour c: owned (index 0 needs nothing), and the
// attribute above its requirement.
static void ReadyOrWear(CTellur2View& view, int c, const std::string& name, uint32_t owned,
                        uint32_t attribute, uint32_t& index, const char* notFit) {
    view.PrintMessage(std::to_string(c), true);
    view.EchoInput(name + " ", false);
    if (c != 0 && owned == 0) {
        view.PrintMessage("NOT OWNED!", true);
    } else if (ReadinessRequirement(c) < static_cast<int64_t>(attribute)) {
        index = static_cast<uint32_t>(c);
        view.PrintMessage("READY.", true);
    } else {
        view.PrintMessage("<-THOU ART NOT", true);
        view.PrintMessage(notFit, false);
    }
    view.EndTurn();
}

void CTellur2View::ReadyWeapon(int key) {
    const std::optional<int> c = DigitOf(key);
    if (!c) return;
    ReadyOrWear(*this, *c, WeaponName(*c), player.weapons[static_cast<size_t>(*c)], player.agility,
                player.weapon, "AGILE ENOUGH TO WIELD!");
}

void CTellur2View::WearArmour(int key) {
    const std::optional<int> c = DigitOf(key);
    if (!c || *c > Armour::Power) return;
    ReadyOrWear(*this, *c, ArmourName(*c), player.armours[static_cast<size_t>(*c)], player.strength,
                player.armour, "STRONG ENOUGH TO WEAR!");
}
