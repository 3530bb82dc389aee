// The commands of things the player finds and carries: taking a cache or a
// chest, lighting a torch, the helm's view of the whole map, and saving.

#include <cstdint>

#include "commands/below_ground.h"
#include "commands/torch.h"
#include "core/game_view.h"
#include "core/tiles.h"
#include "data/dungeon_cell.h"
#include "data/location.h"

namespace {

// A cache holds a weapon from dagger to light sword or an armour from cloth
// to chain: a draw of 0..last, where 0 is an empty one.
constexpr int CacheWeapons = Weapon::LightSword + 1;
constexpr int CacheArmours = Armour::Chain + 1;

// The chest's gift below level 15: gold mostly, else a weapon on level 0 or
// armour further down, or nothing.
void OpenChest(CTellur2View& v) {
    if (ChestGivesGold(v.random.Below(ChestGiftDraws))) {
        v.PrintMessage("GOLD!", true);
        const int gold = ChestGold(v.random.Below(ChestGoldDraws), v.dungeonLevel);
        v.player.gold += static_cast<uint32_t>(gold);
        return;
    }
    const bool weapon = v.dungeonLevel == 0;
    const int k = v.random.Below(weapon ? CacheWeapons : CacheArmours);
    if (k == 0) {
        v.PrintMessage("NOTHING!", true);
    } else if (weapon) {
        ++v.player.weapons[static_cast<size_t>(k)];
        v.PrintMessage("A WEAPON", true);
    } else {
        ++v.player.armours[static_cast<size_t>(k)];
        v.PrintMessage("ARMOUR", true);
    }
}

}  // namespace

void CTellur2View::Get() {
    EchoInput("GET ", true);
    const LocationKind kind = KindOf(player.location);
    if (kind == LocationKind::Surface || kind == LocationKind::Settlement) {
        uint8_t& cell =
            mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))];
        const int tile = TileOfByte(cell);
        if (tile == Tile::WeaponCache || tile == Tile::ArmourCache) {
            const bool weapon = tile == Tile::WeaponCache;
            EchoInput(weapon ? "WEAPON" : "ARMOUR", true);
            const int r = random.Below(weapon ? CacheWeapons : CacheArmours);
            if (r == 0) {
                PrintMessage(" EMPTY!", true);
            } else {
                ++(weapon ? player.weapons[static_cast<size_t>(r)]
                          : player.armours[static_cast<size_t>(r)]);
                PrintMessage("", true);
            }
            cell = static_cast<uint8_t>(TileByte(Tile::OpenLand));
            EndTurn();
            return;
        }
    } else if (kind == LocationKind::Dungeon) {
        uint8_t& cell = mapGrid[DungeonCell(dungeonLevel, static_cast<int>(player.x),
                                            static_cast<int>(player.y))];
        if ((cell & Cell::FeatureMask) == Cell::Chest) {
            PrintMessage("CHEST!", true);
            EchoInput("IT CONTAINS ", false);
            if (dungeonLevel == Cell::LastLevel) {
                PrintMessage("TRI-LITHIUM!", true);
                ++player.items[Item::TriLithium];
            } else {
                OpenChest(*this);
            }
            // The chest is gone; a creature standing in it stays.
            cell &= Cell::CreatureMask;
            EndTurn();
            return;
        }
    }
    PrintMessage("WHAT?", true);
    EndTurn();
}

void CTellur2View::IgniteTorch() {
    PrintMessage("IGNITE TORCH", true);
    if (player.torches > 0) {
        --player.torches;
        torchTurns = TorchLightTurns;
    } else {
        PrintMessage("NONE OWNED!", false);
    }
    EndTurn();
}

void CTellur2View::View() {
    const LocationKind kind = KindOf(player.location);
    if (player.items[Item::Helm] > 0 &&
        (kind == LocationKind::Surface || kind == LocationKind::Settlement)) {
        PrintMessage("VIEW", true);
        EchoInput("WITH MAGICAL HELM!", false);
        GameMode = Mode::Overview;
        DrawOverview();
        --player.items[Item::Helm];
    } else {
        PrintMessage("VIEW WHAT?", true);
    }
}

void CTellur2View::QuitOrSave() {
    PrintMessage("QUIT OR SAVE GAME.", true);
    if (vehicle != Vehicle::OnFoot) {
        PrintMessage("ONLY ON FOOT!", false);
    } else if (KindOf(player.location) != LocationKind::Surface) {
        PrintMessage("ONLY OUTDOORS!", false);
    } else if (planet != 0) {
        PrintMessage("ONLY ON EARTH!", false);
    } else {
        PrintMessage("ONE MOMENT PLEASE!", false);
        SaveAtSavePoint(true);
    }
    EndTurn();
}
