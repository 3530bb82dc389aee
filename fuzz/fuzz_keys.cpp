// Key presses and clock ticks over damaged data: a player file and the files
// of its location from the input, then the title menu's "P" and a run of keys
// and waits. Nothing may read or write outside a table, the modes must stay
// among the values the game knows, the player must stay on the map, and a
// craft in the air or in space keeps its timer, heading and sector in range.
//
// Input: 256 bytes of player file, 2 bytes of map length, 4096 bytes of map
// (as far as the input goes; its bytes from 256 on are also the talk file),
// 256 bytes of creature table (as far as the input goes: any tile, hit points,
// behaviour or level, so that creatures from damaged files move, appear, cast
// and strike through whole turns), 1 craft byte, then events: a byte below
// 0xF0 is a key code (the game's keys and any other code alike); 0xF0..0xFF
// waits (b - 0xEF) x 150 ms on the virtual clock, firing the timers that come
// due (the flight and space timers among them).
//
// The craft byte gives the player a vehicle (its value mod 5), and with bit 3
// a brass button and power armour, and its high four bits as fuel, so that
// "L" flies planes over the map and rockets into space. The map bytes are
// also the surface of every body a rocket can land on.

#include <memory>
#include <string>
#include <vector>

#include "data/dungeon_cell.h"
#include "data/file_names.h"
#include "data/location.h"
#include "fuzz_support.h"
#include "hosting/play_invariants.h"

namespace {

constexpr size_t PlayerSize = 256;
constexpr size_t MapSize = 4096;
constexpr int Vehicles = 5;
constexpr uint8_t Equipped = 0x08;
constexpr size_t CreatureTableSize = 256;

fuzz::Counter eventRuns("runs that reach the events");
fuzz::Counter playRuns("runs that start to play");
fuzz::Counter events("events checked", fuzz::Counter::Per::Second);
fuzz::Counter keys("keys delivered", fuzz::Counter::Per::Second);
fuzz::Counter commands("commands run in play", fuzz::Counter::Per::Second);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Require;
    fuzz::Counter::Run();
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
    host.framesWanted = false;  // as headless play: one frame is composed at the end
    auto view = std::make_unique<CTellur2View>(host, fuzz::ScratchFolder());
    host.onTimer = [&](Timer id) { view->OnTimer(id); };
    view->OnInitialUpdate();

    // The location the player file names, with the input's bytes as its map,
    // creature and talk files; a code that names no file leaves the tables as
    // they are.
    view->LoadPlayerFile();
    const auto mapName = LocationFileName(MapFilePrefix, 0, view->player.location);
    const auto creatureName = LocationFileName(CreatureFilePrefix, 0, view->player.location);
    const auto talkName = LocationFileName(TalkFilePrefix, 0, view->player.location);
    if (mapName) fuzz::WriteBytes(*mapName, data, mapCount);
    if (talkName && mapCount > 256)
        fuzz::WriteBytes(*talkName, data + 256, mapCount - 256 < 256 ? mapCount - 256 : 256);
    // Every planet's surface, under the name a landing looks for.
    std::vector<std::string> landingFiles;
    for (const PlanetSector& body : PlanetTable) {
        const auto code = LandingCode(body.number);
        if (!code) continue;
        for (const char* prefix : {MapFilePrefix, CreatureFilePrefix, TalkFilePrefix})
            landingFiles.push_back(*LocationFileName(prefix, body.number, *code));
        fuzz::WriteBytes(landingFiles[landingFiles.size() - 3], data, mapCount);
    }
    data += mapCount;
    size -= mapCount;
    const size_t creatureCount = size < CreatureTableSize ? size : CreatureTableSize;
    if (creatureName) fuzz::WriteBytes(*creatureName, data, creatureCount);
    data += creatureCount;
    size -= creatureCount;
    const uint8_t craft = size > 0 ? data[0] : 0;
    if (size > 0) {
        ++data;
        --size;
    }

    view->OnKeyDown(Key::Esc);
    view->OnKeyDown('P');
    if (view->GameMode == Mode::Play) {
        view->vehicle = craft % Vehicles;
        if (craft & Equipped) {
            view->player.items[Item::BrassButton] = 1;
            view->player.armour = Armour::Power;
        }
        view->player.items[Item::TriLithium] = craft >> 4;
        ++playRuns;
    }
    if (size > 0) ++eventRuns;
    for (size_t i = 0; i < size; ++i) {
        // A key in play at the command prompt runs a command.
        const bool command = data[i] < 0xF0 && view->GameMode == Mode::Play &&
                             view->PromptState == Prompt::Command && view->sleepTurns == 0;
        ++events;
        if (command) ++commands;
        if (data[i] < 0xF0) {
            ++keys;
            view->OnKeyDown(data[i]);
        } else {
            host.Advance((data[i] - 0xEF) * 150);
        }
        if (const char* broken = BrokenPlayInvariant(*view, host, command))
            Require(false, broken);
    }
    view->RedrawMapView();
    host.framesWanted = true;
    host.clientWidth = 97;
    host.clientHeight = 61;
    view->OnDraw();
    view->OnDestroy();
    fuzz::RemoveFile(PlayerFileName);
    fuzz::RemoveFile(*LocationFileName(MapFilePrefix, 0, StartLocation));
    if (mapName) fuzz::RemoveFile(*mapName);
    if (creatureName) fuzz::RemoveFile(*creatureName);
    if (talkName) fuzz::RemoveFile(*talkName);
    for (const std::string& name : landingFiles) fuzz::RemoveFile(name);
    return 0;
}
