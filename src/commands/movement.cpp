// Moving on the maps: steps on surface and settlement maps, turns and steps
// in towers and dungeons, leaving a settlement at its edge, and what the
// square reached does to the player, the era gate's journey included.

#include <cstdint>
#include <string>

#include "commands/below_ground.h"
#include "core/directions.h"
#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/era_gate.h"
#include "data/location.h"
#include "data/terrain.h"

namespace {

constexpr uint32_t HurtingGroundDamage = 5;
constexpr uint32_t ForceFieldDamage = 1000;

// The position moves by unsigned arithmetic: a step west of column 0 is
// 0xFFFFFFFF, which the end of every command brings back to 63.
void Shift(PlayerRecord& player, int dx, int dy) {
    player.x += static_cast<uint32_t>(dx);
    player.y += static_cast<uint32_t>(dy);
}

// Whether the player stands on the settlement's edge towards `key`.
bool OnEdgeTowards(const PlayerRecord& player, int key) {
    const Direction& d = ArrowDirection(key);
    return StepLeavesSettlement(static_cast<int>(player.x), static_cast<int>(player.y), d.dx, d.dy);
}

}  // namespace

bool CTellur2View::PlayerCanEnter() const {
    if (KindOf(player.location) == LocationKind::Dungeon) {
        if (player.x >= Cell::Side || player.y >= Cell::Side) return false;
        return DungeonCellOpen(mapGrid[DungeonCell(dungeonLevel, static_cast<int>(player.x),
                                                   static_cast<int>(player.y))]);
    }
    const int tile =
        TileOfByte(mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))]);
    switch (vehicle) {
    case Vehicle::OnFoot:
    case Vehicle::Horse:
        return TileOpenOnFoot(tile);
    case Vehicle::Frigate:
        return tile == Tile::Water;
    default:
        return false;  // a plane or rocket moves only in flight
    }
}

bool CTellur2View::MoveByArrow(int key) {
    const LocationKind kind = KindOf(player.location);
    if (kind == LocationKind::Dungeon) {
        if (key == Key::Left || key == Key::Right) {
            PrintMessage(key == Key::Left ? "TURN LEFT" : "TURN RIGHT", true);
            facing = (facing + (key == Key::Left ? -1 : 1)) & 3;
            return false;
        }
        const int sign = key == Key::Up ? 1 : -1;
        EchoInput(key == Key::Up ? "ADVANCE" : "RETREAT", true);
        const Step step = FacingStep(facing);
        Shift(player, sign * step.dx, sign * step.dy);
        if (PlayerCanEnter()) {
            PrintMessage("", true);
            return true;
        }
        Shift(player, -sign * step.dx, -sign * step.dy);
        PrintMessage("-BLOCKED!", true);
        return false;
    }

    const Direction& direction = ArrowDirection(key);
    const std::string word = direction.word;
    if (legsParalysisTurns != 0) {
        PrintMessage(word + "--PARALIZED!", true);
        return false;
    }
    if (kind == LocationKind::Settlement && OnEdgeTowards(player, key)) {
        PrintMessage(word, true);
        ReturnToSurface();
        return false;
    }
    Shift(player, direction.dx, direction.dy);
    if (PlayerCanEnter()) {
        PrintMessage(word, true);
        return true;
    }
    Shift(player, -direction.dx, -direction.dy);
    PrintMessage(word + "--INVALID MOVE!", true);
    return false;
}

void CTellur2View::LandingEffects() {
    if (KindOf(player.location) == LocationKind::Dungeon) {
        // Deeper levels hold more traps; level 0 none.
        if (TrapSprings(random.Below(TrapDraws), dungeonLevel)) {
            PrintMessage("ARGH! A TRAP!", false);
            if (player.tools > 0) {
                PrintMessage("ESCAPED! BY USE OF TOOLS!", false);
                --player.tools;
            } else {
                PlayerDies();
            }
        }
        return;
    }
    const int tile =
        TileOfByte(mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))]);
    switch (tile) {
    case Tile::Hurting:
        WoundPlayer(HurtingGroundDamage);
        break;
    case Tile::ForceField:
        if (player.items[Item::Ring] > 0) {
            PrintMessage("RING PROTECTS FROM FIELD!", false);
            break;
        }
        PrintMessage("FIELD CAUSES 1000 DAMAGE!", false);
        WoundPlayer(ForceFieldDamage);
        break;
    case Tile::EraGate:
        EraGateJourney();
        break;
    default:
        break;
    }
}

void CTellur2View::EraGateJourney() {
    if (player.location.size() != 2) return;  // a damaged code names no era
    // The gate leaves the map before it is saved; its phase, countdown and
    // covered byte stay as they are.
    mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))] =
        static_cast<uint8_t>(player.gateCovered);
    SaveAtSavePoint(true);

    const int slot = EraGateSlot(player.gatePhase);
    const int target = EraGateTarget(slot, player.location[0] - '0');
    player.location[0] = static_cast<char>('0' + target);
    LoadLocation(player.location);
    const Square arrival = EraGatePositions[target][slot];
    player.x = static_cast<uint32_t>(arrival.x);
    player.y = static_cast<uint32_t>(arrival.y);
}
