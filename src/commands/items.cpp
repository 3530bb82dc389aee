// The commands of things the player finds and carries: taking a cache or a
// chest, lighting a torch, the helm's view of the whole map, and saving.

#include <cstdint>
#include <utility>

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

// The overview: the 64 x 64 map at one byte column and two lines a cell.
constexpr int OverviewTop = 16;
constexpr int OverviewLeftByte = 8;
// The closed tiles the overview shows solid; the era gate among them is drawn
// apart.
constexpr int FirstSolidTile = 30;
constexpr int LastSolidTile = 59;

// The two bytes a tile shows as in the overview, upper line first.
std::pair<uint8_t, uint8_t> OverviewPattern(int tile) {
    switch (tile) {
    case Tile::Water:
        return {0x00, 0x00};
    case Tile::Hurting:
        return {0xCC, 0x00};
    case Tile::OpenLand:
        return {0xC0, 0x0C};
    case Tile::DoubleBlows:
        return {0xCC, 0xCC};
    case Tile::Dungeon:
    case Tile::ForceField:
    case Tile::EraGate:
        return {0x3C, 0x3C};
    case Tile::Ground:
        return {0x33, 0x33};
    default:
        break;
    }
    if (tile == Tile::Closed || (tile >= FirstSolidTile && tile <= LastSolidTile))
        return {0xFF, 0xFF};
    return {0xF0, 0xF0};
}

// The chest's gift below level 15: gold mostly, else a weapon on level 0 or
// armour further down, or nothing.
void OpenChest(CTellur2View& v) {
    if (v.random.Below(256) >= 64) {
        v.PrintMessage("GOLD!", true);
        const int gold = (v.random.Below(32) + 2 * v.dungeonLevel) & 119;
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
        ShowOverview();
        --player.items[Item::Helm];
    } else {
        PrintMessage("VIEW WHAT?", true);
    }
}

void CTellur2View::ShowOverview() {
    GameMode = Mode::Overview;
    ClearScreen();
    DrawMessageLines();
    for (int c = 0; c < MapSide; ++c) {
        for (int r = 0; r < MapSide; ++r) {
            const auto [upper, lower] = OverviewPattern(TileOfByte(mapGrid[SurfaceCell(c, r)]));
            screen[static_cast<size_t>(LineOffset(OverviewTop + 2 * r) + OverviewLeftByte + c)] =
                upper;
            screen[static_cast<size_t>(LineOffset(OverviewTop + 2 * r + 1) + OverviewLeftByte +
                                       c)] = lower;
        }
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
        // The map is written only after the character, so that the files
        // never hold a map that is ahead of the character.
        if (!SavePlayerFile() || !SaveLocation(player.location))
            PrintMessage("SAVE FAILED!", false);
    }
    EndTurn();
}
