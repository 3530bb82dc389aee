// The three tables of a location as the game loads them.

#include "data/creature_table.h"
#include "worldc/world.h"

namespace worldc {

// Starts from the stored map and stamps each creature's tile onto it, so a later creature on the
// same square wins. In a dungeon, the byte at level*256 + y*16 + x keeps its high nibble and takes
// the tile as its low nibble: level 2, y 3, x 5 gives byte 565. Elsewhere, the 64x64 byte becomes
// tile*4.
std::array<uint8_t, 4096> Location::MapBytes() const {
    std::array<uint8_t, 4096> bytes = map;
    for (const Creature& c : creatures) {
        if (kind == MapKind::Dungeon) {
            const int at = (c.level & 15) * 256 + (c.y & 15) * 16 + (c.x & 15);
            bytes[at] = static_cast<uint8_t>((bytes[at] & 0xF0) | (c.tile & 15));
        } else {
            bytes[(c.y & 63) * 64 + (c.x & 63)] = static_cast<uint8_t>(c.tile * 4);
        }
    }
    return bytes;
}

std::array<uint8_t, 256> Location::CreatureBytes() const {
    CreatureTable bytes{};
    if (kind == MapKind::Dungeon) {
        // Slots 2L and 2L + 1 belong to level L.
        int used[16] = {};
        for (const Creature& c : creatures) {
            const int level = c.level & 15;
            // Each level gets at most two slots, so a third creature on a level is dropped. For
            // example, the second creature of level 3 lands in slot 7.
            if (used[level] >= 2) continue;
            const int slot = 2 * level + used[level]++;
            CreatureAt(bytes, slot, CreatureColumn::X) = static_cast<uint8_t>(c.x);
            CreatureAt(bytes, slot, CreatureColumn::Y) = static_cast<uint8_t>(c.y);
            CreatureAt(bytes, slot, CreatureColumn::HitPoints) = static_cast<uint8_t>(c.hp);
            CreatureAt(bytes, slot, CreatureColumn::Tile) = static_cast<uint8_t>(c.tile);
            CreatureAt(bytes, slot, CreatureColumn::Level) = static_cast<uint8_t>(level);
        }
        return bytes;
    }
    int slot = 0;
    for (const Creature& c : creatures) {
        // Creatures past CreatureSlots are dropped, and behaviour is kept only in settlements.
        if (slot >= CreatureSlots) break;
        CreatureAt(bytes, slot, CreatureColumn::X) = static_cast<uint8_t>(c.x);
        CreatureAt(bytes, slot, CreatureColumn::Y) = static_cast<uint8_t>(c.y);
        CreatureAt(bytes, slot, CreatureColumn::HitPoints) = static_cast<uint8_t>(c.hp);
        CreatureAt(bytes, slot, CreatureColumn::Tile) = static_cast<uint8_t>(c.tile * 4);
        // Ground is read from the unstamped map, not from MapBytes.
        CreatureAt(bytes, slot, CreatureColumn::Ground) = map[(c.y & 63) * 64 + (c.x & 63)];
        CreatureAt(bytes, slot, CreatureColumn::Behaviour) =
            static_cast<uint8_t>(kind == MapKind::Settlement ? c.behaviour : 0);
        ++slot;
    }
    return bytes;
}

// Strings are laid end to end, each followed by a 0, with '|' written as 13, and unused bytes stay
// 0. The overflow flag is set when a character or terminator no longer fits, and overflow may be
// null.
std::array<uint8_t, 256> Location::TalkBytes(bool* overflow) const {
    std::array<uint8_t, 256> bytes{};
    size_t at = 0;
    bool over = false;
    for (const std::string& s : talk) {
        for (char c : s) {
            if (at >= bytes.size()) {
                over = true;
                break;
            }
            bytes[at++] = c == '|' ? 13 : static_cast<uint8_t>(c);
        }
        if (at >= bytes.size()) {
            over = true;
            break;
        }
        bytes[at++] = 0;
    }
    if (overflow) *overflow = over;
    return bytes;
}

}  // namespace worldc
