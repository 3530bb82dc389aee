// The ending: Vezur is dead. The screen flashes, her side of the map turns
// to rubble square by square, and the player is carried to the era-3
// surface and flies north in a rocket until the game is reset.

#include "title/ending.h"

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/location.h"

namespace {

constexpr int EndingFlashes = 3;
constexpr int EndingPauseMs = 2000;

// The waste: 64 draws of a square in a block of 10 columns by 20 rows, at the
// top right when the player stands right of the middle, else at the bottom
// left.
constexpr int WasteSquares = 64;
constexpr int WasteColumns = 10;
constexpr int WasteRows = 20;
constexpr int WasteRightOf = MapSide / 2;

}  // namespace

void CTellur2View::PlayEnding() {
    for (int i = 0; i < EndingFlashes; ++i) FlashScreen();
    GameMode = Mode::Ending;
    PrintMessage("", false);
    PrintMessage("", false);
    PrintMessage("     VEZUR IS DEAD!!", false);
    EchoInput("ALL HER WORKS SHALL DIE!", false);

    const bool rightSide = player.x > static_cast<uint32_t>(WasteRightOf);
    for (int i = 0; i < WasteSquares; ++i) {
        const int a = random.Below(WasteColumns);
        const int b = random.Below(WasteRows);
        const size_t cell = rightSide ? SurfaceCell(a + MapSide - WasteColumns, b)
                                      : SurfaceCell(a, b + MapSide - WasteRows);
        mapGrid[cell] = static_cast<uint8_t>(TileByte(Tile::Rubble));
        RedrawMapView();
        Present();
    }
    // Each pause shows what was presented before it.
    host.Pause(EndingPauseMs);
    PrintMessage("", true);
    EchoInput("YOU FEEL A STRANGE FORCE!", false);
    RedrawMapView();
    Present();
    host.Pause(EndingPauseMs);

    // The era-3 surface is Earth's, wherever Vezur fell.
    planet = 0;
    player.x = static_cast<uint32_t>(EndingSquare.x);
    player.y = static_cast<uint32_t>(EndingSquare.y);
    player.location = EndingLocation;
    LoadLocation(EndingLocation);

    PrintMessage("", false);
    PrintMessage("YOU HAVE SAVED THE UNIVERSE,", false);
    PrintMessage("AND COMPLETED TELLUR ][! SEEK", false);
    PrintMessage("NOW TO CONQUER WICKED ZURURA,", false);
    EchoInput("FOUND IN TELLUR ]I[!", false);
    vehicle = Vehicle::Rocket;
    RedrawMapView();
    FlashScreen();
    Present();
    velocityX = 0;
    velocityY = -1;
    host.StartTimer(Timer::Flight, TimerMs::Flight);
}
