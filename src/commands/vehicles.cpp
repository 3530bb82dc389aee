// Boarding the horse, frigate, plane and rocket that stand on the map, and
// leaving them again. While ridden, a vehicle is off the map; leaving it puts
// its tile back on the player's square.

#include <cstdint>

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/location.h"

void CTellur2View::BoardVehicle() {
    if (KindOf(player.location) == LocationKind::Dungeon || vehicle != Vehicle::OnFoot) {
        PrintMessage("BOARD", true);
        PrintMessage("THINK AGAIN", false);
        return;
    }
    EchoInput("BOARD ", true);
    // The items are only shown, never used up.
    uint8_t& cell = mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))];
    switch (TileOfByte(cell)) {
    case Tile::Horse:
        vehicle = Vehicle::Horse;
        cell = TileByte(Tile::OpenLand);
        PrintMessage("HORSE", true);
        break;
    case Tile::Frigate:
        if (player.items[Item::BlueTassle] == 0) {
            PrintMessage("SHIP", true);
            PrintMessage("THE CREW OF THIS SHIP", false);
            PrintMessage("WILL NOT LET YOU BOARD!", false);
            break;
        }
        // Water under the frigate, so that it can always be left here again.
        vehicle = Vehicle::Frigate;
        cell = TileByte(Tile::Water);
        PrintMessage("FRIGATE", true);
        break;
    case Tile::Plane:
        PrintMessage("PLANE", true);
        if (player.items[Item::SkullKey] == 0) {
            PrintMessage("STRANGE YOU CAN'T GET IN!", false);
            break;
        }
        vehicle = Vehicle::Plane;
        cell = TileByte(Tile::OpenLand);
        break;
    case Tile::Rocket:
        PrintMessage("ROCKET", true);
        if (player.items[Item::Ankh] == 0) {
            PrintMessage("A METALIC VOICE COMMANDS:", false);
            PrintMessage("YOU MUST HAVE AN ANKH!", false);
            break;
        }
        vehicle = Vehicle::Rocket;
        cell = TileByte(Tile::OpenLand);
        break;
    default:
        PrintMessage("WHAT?", true);
        break;
    }
}

void CTellur2View::ExitVehicle() {
    EchoInput("X-IT", true);
    if (vehicle == Vehicle::OnFoot) {
        PrintMessage(" WHAT?", true);
        return;
    }
    // A vehicle is left on open land only, a frigate on water too.
    uint8_t& cell = mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))];
    if (cell == TileByte(Tile::OpenLand) ||
        (vehicle == Vehicle::Frigate && cell == TileByte(Tile::Water))) {
        cell = static_cast<uint8_t>(TileByte(PlayerTile()));
        vehicle = Vehicle::OnFoot;
        PrintMessage("", true);
    } else {
        PrintMessage("-NOT HERE!", true);
    }
}
