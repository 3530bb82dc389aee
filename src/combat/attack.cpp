// The player's blow: with the readied weapon at the attack prompt, or with
// the frigate's cannon at the fire prompt. Every outcome ends the turn.

#include "combat/combat_rules.h"
#include "core/directions.h"
#include "core/format.h"
#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/location.h"

namespace {

// The chance to hit: a draw below 80 must fall under the agility.
constexpr int HitRollRange = 80;

// Spoils by the slain creature's tile index, outdoors only.
constexpr int SpoilsRange = 100;
constexpr int SpoilsChance = 40;  // a helm from a fighter, tools from a thief
constexpr uint32_t GuardKeys = 2;

// A difference of map squares as seen on the wrapping view: 63 is -1.
int ViewDelta(int d) {
    if (d == MapSide - 1) return -1;
    if (d == -(MapSide - 1)) return 1;
    return d;
}

}  // namespace

void CTellur2View::Attack(int key) {
    const LocationKind kind = KindOf(player.location);
    const bool dungeon = kind == LocationKind::Dungeon;
    const bool cannon = PromptState == Prompt::FireDirection;
    const int px = static_cast<int>(player.x);
    const int py = static_cast<int>(player.y);

    const DirectionTarget aim = DirectionStep(key, px, py);
    if (!aim.valid) {
        PrintMessage(aim.word, true);
        EndTurn();
        return;
    }
    int tx = aim.x;
    int ty = aim.y;
    if (kind == LocationKind::Surface) {
        tx &= MapSide - 1;
        ty &= MapSide - 1;
    }
    if (!dungeon) EchoInput(aim.word, true);

    // The lowest-numbered creature on the target square (and level).
    int slot = 0;
    for (; slot < CreatureSlots; ++slot) {
        if (CreatureAt(creatureTable, slot, CreatureColumn::Tile) == 0) continue;
        if (CreatureAt(creatureTable, slot, CreatureColumn::X) != tx ||
            CreatureAt(creatureTable, slot, CreatureColumn::Y) != ty)
            continue;
        if (dungeon && CreatureAt(creatureTable, slot, CreatureColumn::Level) != dungeonLevel)
            continue;
        break;
    }
    if (slot == CreatureSlots ||
        (!cannon && random.Below(HitRollRange) >= static_cast<int64_t>(player.agility))) {
        PrintMessage("--MISS", true);
        EndTurn();
        return;
    }

    // The target cell: a dungeon cell of this level, or a map cell.
    uint8_t& targetCell =
        dungeon ? mapGrid[DungeonCell(dungeonLevel, tx, ty)] : mapGrid[SurfaceCell(tx, ty)];
    const bool vezur = !dungeon && targetCell == VezurByte;

    PrintMessage("--HIT!!!", true);
    RedrawMapView();
    // A blow in a settlement always sounds the alarm; Vezur's slot is left as it is.
    if (kind == LocationKind::Settlement && !cannon)
        SoundAlarm(creatureTable, vezur ? NoPerson : slot);
    MarkSquare(MapViewPlayerColumn - ViewDelta(px - tx), MapViewPlayerRow - ViewDelta(py - ty));
    Present();
    host.Pause(HitPauseMs);

    const int damage =
        cannon ? CannonDamage(random.Next()) : WeaponDamage(player.strength, player.weapon);
    uint8_t& hp = CreatureAt(creatureTable, slot, CreatureColumn::HitPoints);
    const uint8_t ground = CreatureAt(creatureTable, slot, CreatureColumn::Ground);

    if (damage < hp) {
        hp = static_cast<uint8_t>(hp - damage);
        if (vezur) {
            // She escapes to the mirrored square, column and row exchanged.
            PrintMessage("SHE'S GONE!!!", false);
            uint8_t& sx = CreatureAt(creatureTable, slot, CreatureColumn::X);
            uint8_t& sy = CreatureAt(creatureTable, slot, CreatureColumn::Y);
            std::swap(sx, sy);
            targetCell = ground;
            mapGrid[SurfaceCell(ty, tx)] = static_cast<uint8_t>(VezurByte);
        }
        EndTurn();
        return;
    }

    if (vezur) {
        targetCell = ground;
        // The ending loads another map: nothing more of this kill is done.
        PlayEnding();
        EndTurn();
        return;
    }
    const int tile = TileOfByte(CreatureAt(creatureTable, slot, CreatureColumn::Tile));
    KillCreature(slot);

    if (!dungeon) {
        auto& items = player.items;
        switch (tile) {
        case Tile::Guard:
            player.keys += GuardKeys;
            break;
        case Tile::Fighter:
            if (random.Below(SpoilsRange) < SpoilsChance) ++items[Item::Helm];
            player.torches += static_cast<uint32_t>(random.Below(4) + 1);
            break;
        case Tile::Wizard:  // a wand or a staff
            ++items[static_cast<size_t>(random.Below(2) + Item::Wand)];
            break;
        case Tile::Thief: {
            if (random.Below(SpoilsRange) < SpoilsChance) ++player.tools;
            const int k = random.Below(static_cast<int>(items.size()));
            if (k > 0) ++items[static_cast<size_t>(k)];
            break;
        }
        default:
            break;
        }
    }
    EndTurn();
}

void CTellur2View::KillCreature(int slot) {
    const bool dungeon = KindOf(player.location) == LocationKind::Dungeon;
    const int x = CreatureAt(creatureTable, slot, CreatureColumn::X);
    const int y = CreatureAt(creatureTable, slot, CreatureColumn::Y);
    int experience = 0;
    if (dungeon) {
        mapGrid[DungeonCell(dungeonLevel, x, y)] &= Cell::FeatureMask;
        experience = DungeonKillExperience(random.Next());
    } else {
        mapGrid[SurfaceCell(x, y)] = CreatureAt(creatureTable, slot, CreatureColumn::Ground);
        experience = OutdoorKillExperience(random.Next());
    }
    const int gold = KillGold(random.Next());
    PrintMessage(Format("KILLED--GOLD+%.2d--EXP.+%.2d", gold, experience), false);
    player.gold += static_cast<uint32_t>(gold);
    player.exp += static_cast<uint32_t>(experience);
    for (int c = 0; c < CreatureColumnCount; ++c)
        CreatureAt(creatureTable, slot, static_cast<CreatureColumn>(c)) = 0;
}
