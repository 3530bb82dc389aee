/*
 * Turns the indices a player record stores into the game's words, and builds the numbered weapon
 * and armour menus. Every name goes through Lookup, so an index outside its table becomes
 * UnknownWord rather than a read past the array.
 */
#include "data/vocabulary.h"

namespace {

template <size_t N>
std::string Lookup(const std::array<const char*, N>& table, int64_t index) {
    // The bounds are compared as int64_t, so a negative index or a large one from a damaged file
    // fails here. For the four-entry ClassNames, both 4 and -1 give UnknownWord.
    if (index < 0 || index >= static_cast<int64_t>(N)) return UnknownWord;
    return table[static_cast<size_t>(index)];
}

// "n-NAME" for n = first..last, each name cut to `letters` (0: whole).
template <size_t N>
std::string Menu(const std::array<const char*, N>& table, int first, int last, size_t letters) {
    std::string menu;
    for (int n = first; n <= last; ++n) {
        // An n past the table still gives an entry: WeaponMenu(9, 10) ends with "10-?".
        std::string name = Lookup(table, n);
        // WeaponMenu passes 2, so "GREAT SWORD" at 6 becomes "6-GR". substr keeps a name shorter
        // than `letters` whole, so "?" stays "?".
        if (letters > 0) name = name.substr(0, letters);
        if (!menu.empty()) menu += ", ";
        menu += std::to_string(n) + "-" + name;
    }
    return menu;
}

}  // namespace

std::string ClassName(int64_t index) {
    return Lookup(ClassNames, index);
}
std::string RaceName(int64_t index) {
    return Lookup(RaceNames, index);
}
std::string WeaponName(int64_t index) {
    return Lookup(WeaponNames, index);
}
std::string ArmourName(int64_t index) {
    return Lookup(ArmourNames, index);
}
std::string SpellName(int64_t index) {
    return Lookup(SpellNames, index);
}
std::string ItemName(int64_t index) {
    return Lookup(ItemNames, index);
}
std::string WeaponMenu(int first, int last) {
    return Menu(WeaponNames, first, last, 2);
}
std::string ArmourMenu(int first, int last) {
    return Menu(ArmourNames, first, last, 0);
}
std::string SexName(int64_t maleFlag) {
    return maleFlag != 0 ? "MALE" : "FEMALE";
}
