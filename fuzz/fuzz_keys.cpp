// Key presses and clock ticks over damaged data: a player file and the files
// of its location from the input, then the title menu's "P" and a run of keys
// and waits. Nothing may read or write outside a table, the modes must stay
// among the values the game knows, and the player must stay on the map.
//
// Input: 256 bytes of player file, 2 bytes of map length, 4096 bytes of map
// (as far as the input goes), 256 bytes of creature table (as far as the
// input goes: any tile, hit points, behaviour or level, so that creatures from
// damaged files move, appear, cast and strike through whole turns), then
// events: a byte below 0xF0 is a key code (the game's keys and any other code
// alike); 0xF0..0xFF waits (b - 0xEF) x 150 ms on the virtual clock, firing
// the timers that come due.

#include <memory>
#include <string>

#include "data/dungeon_cell.h"
#include "data/file_names.h"
#include "data/location.h"
#include "fuzz_support.h"

namespace {

constexpr size_t PlayerSize = 256;
constexpr size_t MapSize = 4096;
constexpr size_t CreatureTableSize = 256;

bool KnownMode(int mode) {
    return mode == Mode::Introduction || mode == Mode::Demonstration || mode == Mode::TitleMenu ||
           mode == Mode::Play || mode == Mode::Statistics || mode == Mode::Overview ||
           mode == Mode::Dead || mode == Mode::Ending;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Require;
    fuzz::EnterScratchDirectory();
    if (size < PlayerSize + 2) return 0;
    fuzz::WriteBytes(PlayerFileName, data, PlayerSize);
    data += PlayerSize;
    size -= PlayerSize;
    const size_t mapLength = (data[0] | data[1] << 8) % (MapSize + 1);
    data += 2;
    size -= 2;
    const size_t mapCount = mapLength < size ? mapLength : size;

    ScriptHost host;
    host.fixedTime = 1;
    host.SkipFirstRunMessage();
    host.framesWanted = false;  // pixels only for the last frame, below
    auto view = std::make_unique<CTellur2View>(host);
    host.onTimer = [&](int id) { view->OnTimer(id); };
    view->OnInitialUpdate();

    // The location the player file names, with the input's bytes as its map
    // and creature files; a code that names no file leaves the tables as they are.
    view->LoadPlayerFile();
    const auto mapName = LocationFileName(MapFilePrefix, 0, view->player.location);
    const auto creatureName = LocationFileName(CreatureFilePrefix, 0, view->player.location);
    if (mapName) fuzz::WriteBytes(*mapName, data, mapCount);
    data += mapCount;
    size -= mapCount;
    const size_t creatureCount = size < CreatureTableSize ? size : CreatureTableSize;
    if (creatureName) fuzz::WriteBytes(*creatureName, data, creatureCount);
    data += creatureCount;
    size -= creatureCount;

    view->OnKeyDown(Key::Esc);
    view->OnKeyDown('P');
    for (size_t i = 0; i < size; ++i) {
        // A key in play at the command prompt runs a command.
        const bool command = data[i] < 0xF0 && view->GameMode == Mode::Play &&
                             view->PromptState == Prompt::Command && view->sleepTurns == 0;
        if (data[i] < 0xF0)
            view->OnKeyDown(data[i]);
        else
            host.Advance((data[i] - 0xEF) * 150);
        Require(KnownMode(view->GameMode), "the mode is one the game knows");
        Require(view->currentLine >= 0 && view->currentLine <= 3, "the prompt line is 0..3");
        Require(view->PromptState >= 0 && view->PromptState <= 30, "the prompt state is 0..30");
        // A tower or dungeon position is brought onto the level when it is
        // loaded; a surface or settlement one is taken AND 63 by every command.
        const bool dungeon = KindOf(view->player.location) == LocationKind::Dungeon;
        if (dungeon || command)
            Require(view->player.x < (dungeon ? Cell::Side : MapSide) &&
                        view->player.y < (dungeon ? Cell::Side : MapSide),
                    "the player stands on the map");
        Require(view->dungeonLevel >= 0 && view->dungeonLevel < Cell::Levels, "the level is 0..15");
        Require(view->vehicle >= Vehicle::OnFoot && view->vehicle <= Vehicle::Rocket,
                "the vehicle is one the game knows");
        // However often the dead are struck, robbed or starved again.
        if (view->GameMode == Mode::Dead)
            Require(view->player.hp == 0 && view->player.food == 0 && view->player.gold == 0,
                    "the dead have nothing left");
    }
    view->RedrawMapView();
    host.framesWanted = true;
    host.clientWidth = 97;
    host.clientHeight = 61;
    view->OnDraw();
    view->OnDestroy();
    std::remove(PlayerFileName);
    std::remove(LocationFileName(MapFilePrefix, 0, StartLocation)->c_str());
    if (mapName) std::remove(mapName->c_str());
    if (creatureName) std::remove(creatureName->c_str());
    return 0;
}
