#include "data/vocabulary.h"

namespace {

template <size_t N>
std::string Lookup(const std::array<const char*, N>& table, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(N)) return UnknownWord;
    return table[static_cast<size_t>(index)];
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
std::string SexName(int64_t maleFlag) {
    return maleFlag != 0 ? "MALE" : "FEMALE";
}
