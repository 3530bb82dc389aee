// The character's file "player": 256 bytes in a fixed packed-decimal layout
// that existing character files share. Bytes this layout does not map are
// carried through the record's file image untouched, so such a file keeps
// whatever else it holds.

#include <array>
#include <cstdint>
#include <string>

#include "core/game_view.h"
#include "data/bcd.h"
#include "data/dungeon_cell.h"
#include "data/file_io.h"
#include "data/file_names.h"
#include "data/location.h"

namespace {

// Offsets in the file image.
namespace At {
constexpr size_t Name = 0;
constexpr size_t NameLength = 16;
constexpr size_t Sex = 16;
constexpr size_t Class = 17;
constexpr size_t Race = 18;
constexpr size_t Location = 19;  // two bytes: the digit values of the code
constexpr size_t Strength = 21;
constexpr size_t Agility = 22;
constexpr size_t Stamina = 23;
constexpr size_t Charisma = 24;
constexpr size_t Wisdom = 25;
constexpr size_t Intelligence = 26;
constexpr size_t HitPoints = 27;  // pairs: hundreds, then the rest
constexpr size_t Food = 29;
constexpr size_t Experience = 32;
constexpr size_t Gold = 34;
constexpr size_t X = 36;
constexpr size_t Y = 37;
constexpr size_t SpawnCounter = 42;
constexpr size_t Weapon = 43;
constexpr size_t Armour = 44;
constexpr size_t Spell = 45;
constexpr size_t Torches = 46;
constexpr size_t Keys = 47;
constexpr size_t Tools = 48;
constexpr size_t Ring = 54;
constexpr size_t GatePhase = 56;
constexpr size_t GateCountdown = 57;
constexpr size_t GateCovered = 58;
constexpr size_t Weapons = 64;
constexpr size_t Armours = 96;
constexpr size_t Spells = 128;
constexpr size_t Items = 160;
}  // namespace At

constexpr uint8_t MaleMark = 'M';
constexpr uint8_t FemaleMark = 'F';

using Image = std::array<uint8_t, 256>;

uint32_t Pair(const Image& image, size_t at) {
    return DecodeBcdPair(image[at], image[at + 1]);
}

void PutPair(Image& image, size_t at, uint32_t value) {
    image[at] = EncodeBcd(value / 100);
    image[at + 1] = EncodeBcd(value % 100);
}

uint8_t Plain(uint32_t value) {
    return static_cast<uint8_t>(value & 255u);
}

template <size_t N>
void DecodeCounts(const Image& image, size_t at, std::array<uint32_t, N>& counts) {
    for (size_t i = 0; i < N; ++i) counts[i] = DecodeBcd(image[at + i]);
}

template <size_t N>
void EncodeCounts(Image& image, size_t at, const std::array<uint32_t, N>& counts) {
    for (size_t i = 0; i < N; ++i) image[at + i] = EncodeBcd(counts[i]);
}

// A readied index outside its table is not something the game can have made;
// it falls back to the empty choice (hands, skin, no spell) rather than
// letting a damaged file index the count tables.
uint32_t IndexOrNone(uint8_t value, uint32_t tableSize) {
    return value < tableSize ? value : 0;
}

void Decode(const Image& image, PlayerRecord& p) {
    p.name.clear();
    for (size_t i = At::Name; i < At::Name + At::NameLength && image[i] != 0; ++i)
        p.name.push_back(static_cast<char>(image[i]));
    p.male = image[At::Sex] == MaleMark ? 1 : 0;
    p.playerClass = image[At::Class];
    p.race = image[At::Race];
    p.location.assign({static_cast<char>(image[At::Location] + '0'),
                       static_cast<char>(image[At::Location + 1] + '0')});
    p.strength = DecodeBcd(image[At::Strength]);
    p.agility = DecodeBcd(image[At::Agility]);
    p.stamina = DecodeBcd(image[At::Stamina]);
    p.charisma = DecodeBcd(image[At::Charisma]);
    p.wisdom = DecodeBcd(image[At::Wisdom]);
    p.intelligence = DecodeBcd(image[At::Intelligence]);
    p.hp = Pair(image, At::HitPoints);
    p.food = Pair(image, At::Food);
    p.exp = Pair(image, At::Experience);
    p.gold = Pair(image, At::Gold);
    p.torches = DecodeBcd(image[At::Torches]);
    p.keys = DecodeBcd(image[At::Keys]);
    p.tools = DecodeBcd(image[At::Tools]);
    DecodeCounts(image, At::Weapons, p.weapons);
    DecodeCounts(image, At::Armours, p.armours);
    DecodeCounts(image, At::Spells, p.spells);
    DecodeCounts(image, At::Items, p.items);

    p.x = image[At::X];
    p.y = image[At::Y];
    // Surface and settlement positions are taken AND 63 wherever they are
    // used. On a tower or dungeon level only 0..15 can be walked, so a
    // position beyond the level is brought onto the cell the view shows.
    if (KindOf(p.location) == LocationKind::Dungeon) {
        p.x %= Cell::Side;
        p.y %= Cell::Side;
    }
    p.weapon = IndexOrNone(image[At::Weapon], static_cast<uint32_t>(p.weapons.size()));
    p.armour = IndexOrNone(image[At::Armour], static_cast<uint32_t>(p.armours.size()));
    p.spell = IndexOrNone(image[At::Spell], static_cast<uint32_t>(p.spells.size()));
    p.ring = image[At::Ring];
    // The phase names one of the gate's four squares by phase / 2; an odd or
    // larger value keeps the square that rule gives, wrapped into the four.
    p.gatePhase = image[At::GatePhase] & 6u;
    p.gateCountdown = image[At::GateCountdown];
    p.gateCovered = image[At::GateCovered];
    p.spawnCounter = image[At::SpawnCounter];
}

void Encode(const PlayerRecord& p, Image& image) {
    for (size_t i = 0; i < At::NameLength; ++i)
        image[At::Name + i] = i < p.name.size() ? static_cast<uint8_t>(p.name[i]) : 0;
    image[At::Sex] = p.male != 0 ? MaleMark : FemaleMark;
    image[At::Class] = Plain(p.playerClass);
    image[At::Race] = Plain(p.race);
    for (size_t i = 0; i < 2; ++i) {
        const char digit = i < p.location.size() ? p.location[i] : '0';
        image[At::Location + i] = static_cast<uint8_t>(static_cast<uint8_t>(digit) - '0');
    }
    image[At::Strength] = EncodeBcd(p.strength);
    image[At::Agility] = EncodeBcd(p.agility);
    image[At::Stamina] = EncodeBcd(p.stamina);
    image[At::Charisma] = EncodeBcd(p.charisma);
    image[At::Wisdom] = EncodeBcd(p.wisdom);
    image[At::Intelligence] = EncodeBcd(p.intelligence);
    PutPair(image, At::HitPoints, p.hp);
    PutPair(image, At::Food, p.food);
    PutPair(image, At::Experience, p.exp);
    PutPair(image, At::Gold, p.gold);
    image[At::X] = Plain(p.x);
    image[At::Y] = Plain(p.y);
    image[At::SpawnCounter] = p.spawnCounter;
    image[At::Weapon] = Plain(p.weapon);
    image[At::Armour] = Plain(p.armour);
    image[At::Spell] = Plain(p.spell);
    image[At::Torches] = EncodeBcd(p.torches);
    image[At::Keys] = EncodeBcd(p.keys);
    image[At::Tools] = EncodeBcd(p.tools);
    image[At::Ring] = Plain(p.ring);
    image[At::GatePhase] = Plain(p.gatePhase);
    image[At::GateCountdown] = Plain(p.gateCountdown);
    image[At::GateCovered] = Plain(p.gateCovered);
    EncodeCounts(image, At::Weapons, p.weapons);
    EncodeCounts(image, At::Armours, p.armours);
    EncodeCounts(image, At::Spells, p.spells);
    EncodeCounts(image, At::Items, p.items);
}

}  // namespace

bool CTellur2View::LoadPlayerFile() {
    // The image keeps whatever was read, even when it is too short to hold a
    // character; the fields change only for a whole record with a name.
    const auto count = ReadFileInto(FileIn(PlayerFileName), player.fileImage);
    if (!count || *count != player.fileImage.size() || player.fileImage[At::Name] == 0)
        return false;
    Decode(player.fileImage, player);
    return true;
}

bool CTellur2View::SavePlayerFile() {
    Image image = player.fileImage;
    Encode(player, image);
    if (!WriteFileAtomically(FileIn(PlayerFileName), image)) return false;
    player.fileImage = image;
    return true;
}
