// Entering places from the surface, the era signs, and the ladders between the
// levels of towers and dungeons.

#include "commands/places.h"

#include <string>

#include "core/format.h"
#include "core/game_view.h"
#include "data/dungeon_cell.h"
#include "data/location.h"

namespace {

// The text of the era sign, by the first LocationCode character.
const char* SignText(char era) {
    switch (era) {
    case '0':
        return "ANOS: LEGENDS!";
    case '1':
        return "ANOS: 9,000,000 B.C.";
    case '2':
        return "ANOS: 1423 B.C.";
    case '3':
        return "ANOS: 1990 A.D.";
    default:
        return "ANOS: 2112 A.D.";
    }
}

}  // namespace

void CTellur2View::EnterPlace() {
    if (KindOf(player.location) != LocationKind::Surface) {
        PrintMessage("ENTER WHAT?", true);
        EndTurn();
        return;
    }
    if (vehicle != Vehicle::OnFoot) {
        PrintMessage("ENTER-ONLY ON FOOT!", true);
        EndTurn();
        return;
    }
    const int tile =
        TileOfByte(mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))]);
    if (tile == Tile::EraSign) {
        ReadSign();
        EndTurn();
        return;
    }
    const PlaceEntrance* place = EntranceOf(tile);
    if (!place) {
        PrintMessage("ENTER WHAT?", true);
        EndTurn();
        return;
    }
    PrintMessage(place->message, true);
    returnX = static_cast<int>(player.x & 63);
    returnY = static_cast<int>(player.y & 63);
    // The character is saved on Earth only.
    SaveAtSavePoint(planet == 0);
    player.x = static_cast<uint32_t>(place->arrival.x);
    player.y = static_cast<uint32_t>(place->arrival.y);
    if (place->dungeon) {
        dungeonLevel = 0;
        facing = 0;
    }
    player.location[1] = place->kind;
    LoadLocation(player.location);
    EndTurn();
}

void CTellur2View::ReturnToSurface() {
    player.location[1] = SurfaceKind;
    player.x = static_cast<uint32_t>(returnX);
    player.y = static_cast<uint32_t>(returnY);
    LoadLocation(player.location);
}

void CTellur2View::ReadSign() {
    PrintMessage("ENTER-THE SIGN READS:", true);
    PrintMessage(SignText(player.location.empty() ? '\0' : player.location[0]), false);
}

void CTellur2View::Klimb() {
    TakeLadder(true);
}

void CTellur2View::Descend() {
    TakeLadder(false);
}

void CTellur2View::TakeLadder(bool up) {
    // The ladder spells call under Prompt::LadderSpell: no echo, no ladder needed,
    // and the spell ends the turn itself.
    const bool bySpell = PromptState == Prompt::LadderSpell;
    if (!bySpell) EchoInput(up ? "KLIMB" : "DESCEND", true);

    const char kind = KindOf(player.location) == LocationKind::Dungeon ? player.location[1] : '\0';
    const bool tower = kind == TowerKind;
    bool possible = tower || kind == DungeonKind;
    if (possible && !bySpell) {
        const int cell = mapGrid[DungeonCell(dungeonLevel, static_cast<int>(player.x),
                                             static_cast<int>(player.y))];
        possible = up ? HasLadderUp(cell) : HasLadderDown(cell);
    }
    // A level past the deepest, or a level the view never holds, is refused
    // as a missing ladder is: the map has 16 levels and nothing beyond.
    const int target = possible ? LadderLeadsTo(tower, dungeonLevel, up) : 0;
    if (possible && (target < -1 || target >= Cell::Levels)) possible = false;

    if (!possible) {
        PrintMessage("-WHAT?", true);
    } else {
        PrintMessage("", true);
        if (target < 0) {
            ReturnToSurface();
        } else {
            dungeonLevel = target;
            PrintMessage(Format("TO LEVEL %.2d", dungeonLevel), false);
        }
    }
    if (!bySpell) EndTurn();
}
