// The statistics page of the "Z" command: the character, what is readied, the
// attributes and everything owned.

#include <string>

#include "core/format.h"
#include "core/game_view.h"
#include "data/vocabulary.h"

namespace {

// " NAMES-nn" for every kind from `first` on with a count above 0; the plural
// S comes behind the name unless `plural` says otherwise for that kind.
template <size_t N, typename Plural>
std::string OwnedList(const char* heading, const std::array<uint32_t, N>& counts, size_t first,
                      std::string (*name)(int64_t), Plural plural) {
    std::string list = heading;
    for (size_t i = first; i < N; ++i) {
        if (counts[i] == 0) continue;
        const char* format = plural(i) ? " %sS-%.2u" : " %s-%.2u";
        list += Format(format, name(static_cast<int64_t>(i)).c_str(), counts[i]);
    }
    return list;
}

}  // namespace

void CTellur2View::DrawStatisticsPage() {
    ClearScreen();
    const PlayerRecord& p = player;
    DrawText(1, 0, p.name, false);
    DrawText(1, 1,
             Format("A LEVEL %.2u %s %s %s", p.exp / 100, SexName(p.male).c_str(),
                    RaceName(p.race).c_str(), ClassName(p.playerClass).c_str()),
             false);
    DrawText(3, 3, "WEAPON-" + WeaponName(p.weapon), false);
    DrawText(29, 3, Format("TORCHES-%.2u", p.torches), false);
    DrawText(3, 4, "ARMOUR-" + ArmourName(p.armour), false);
    DrawText(32, 4, Format("KEYS-%.2u", p.keys), false);
    DrawText(4, 5, "SPELL-" + SpellName(p.spell), false);
    DrawText(31, 5, Format("TOOLS-%.2u", p.tools), false);
    DrawText(
        1, 6,
        Format("STRENGTH-%.2u    STAMINA-%.2u    WISDOM-%.2u", p.strength, p.stamina, p.wisdom),
        false);
    DrawText(1, 7,
             Format(" AGILITY-%.2u   CHARISMA-%.2u   INTELL.-%.2u", p.agility, p.charisma,
                    p.intelligence),
             false);
    const auto always = [](size_t) { return true; };
    const auto never = [](size_t) { return false; };
    // Hands, skin and no spell are never listed; every item is.
    DrawText(1, 9, OwnedList("WEAPONS:", p.weapons, 1, WeaponName, always), false);
    DrawText(1, 12, OwnedList("ARMOUR:", p.armours, 1, ArmourName, never), false);
    DrawText(1, 14, OwnedList("SPELLS:", p.spells, 1, SpellName, always), false);
    DrawText(1, 18,
             OwnedList("ITEMS:", p.items, 0, ItemName,
                       [](size_t i) { return i != static_cast<size_t>(Item::Boots); }),
             false);
}
