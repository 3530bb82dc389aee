// Any bytes as a location's map, creature and talk files, for any kind of
// location, planet and player position. The load must fill the tables as far
// as the files go, and drawing the map, reading every creature's cell and
// every talk string must stay inside the tables. A surface map written back
// must load again unchanged.
//
// Input: a 10-byte header, then the map, creature and talk bytes.
//   0, 1  the code's digits (era or planet, then kind); 2 the planet
//   3, 4  map file length; 5, 6 creature file length
//   7     bit 0-2: no map, creature or talk file; bit 3: save and reload;
//         bit 4: a code that is not two digits (bytes 0 and 1 as they are)
//   8, 9  the player's position

#include <string>

#include "data/location.h"
#include "fuzz_support.h"

namespace {

constexpr size_t HeaderSize = 10;
constexpr uint8_t MapFill = 0xA5;
constexpr uint8_t TalkFill = 0x5A;

fuzz::Counter wholeMap("runs that load a whole map");
fuzz::Counter talk("runs that load creatures and talk");
fuzz::Counter reloaded("runs that save and reload a map");

// Writes up to `wanted` bytes from the input as the file, or removes it.
size_t WriteOrRemove(const std::optional<std::string>& name, bool missing, const uint8_t*& data,
                     size_t& size, size_t wanted) {
    const size_t count = wanted < size ? wanted : size;
    if (name) {
        fuzz::RemoveFile(*name);
        if (!missing) fuzz::WriteBytes(*name, data, count);
    }
    data += count;
    size -= count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Require;
    fuzz::Counter::Run();
    if (size < HeaderSize) return 0;
    CTellur2View& view = fuzz::View();
    const uint8_t* h = data;
    const uint8_t flags = h[7];
    std::string code =
        (flags & 16) != 0
            ? std::string{static_cast<char>(h[0]), static_cast<char>(h[1])}
            : std::string{static_cast<char>('0' + h[0] % 10), static_cast<char>('0' + h[1] % 6)};
    view.planet = h[2] % 10;
    const size_t mapLength = (h[3] | h[4] << 8) % 4300;
    const size_t creatureLength = (h[5] | h[6] << 8) % 300;
    data += HeaderSize;
    size -= HeaderSize;

    const auto mapName = LocationFileName("map", view.planet, code);
    const auto creatureName = LocationFileName("mon", view.planet, code);
    const auto talkName = LocationFileName("tlk", view.planet, code);
    const uint8_t* mapBytes = data;
    const size_t mapCount = WriteOrRemove(mapName, flags & 1, data, size, mapLength);
    const uint8_t* creatureBytes = data;
    const size_t creatureCount = WriteOrRemove(creatureName, flags & 2, data, size, creatureLength);
    const uint8_t* talkBytes = data;
    const size_t talkCount = WriteOrRemove(talkName, flags & 4, data, size, size);

    view.mapGrid.fill(MapFill);
    view.creatureTable.fill(0xFF);
    view.talkTable.fill(TalkFill);
    view.LoadLocation(code);

    const bool mapRead = mapName && !(flags & 1);
    const bool creaturesRead = creatureName && !(flags & 2);
    const bool talkRead = talkName && !(flags & 4);
    if (mapRead && mapCount == view.mapGrid.size()) ++wholeMap;
    if (creaturesRead && creatureCount > 0 && talkRead && talkCount > 0) ++talk;
    for (size_t i = 0; i < view.mapGrid.size(); ++i)
        Require(view.mapGrid[i] == (mapRead && i < mapCount ? mapBytes[i] : MapFill),
                "the map holds the file's bytes and keeps the rest");
    for (size_t i = 0; i < view.creatureTable.size(); ++i)
        Require(
            view.creatureTable[i] == (creaturesRead && i < creatureCount ? creatureBytes[i] : 0),
            "the creature table is cleared, then filled");
    for (size_t i = 0; i < view.talkTable.size(); ++i)
        Require(view.talkTable[i] == (talkRead && i < talkCount ? talkBytes[i] : TalkFill),
                "the talk table holds the file's bytes and keeps the rest");

    // Use the tables as the game does.
    view.player.location = code;
    view.player.x = h[8];
    view.player.y = h[9];
    view.GameMode = Mode::Play;
    view.PromptState = Prompt::Command;
    view.RedrawMapView();
    const bool dungeon = KindOf(code) == LocationKind::Dungeon;
    unsigned sum = 0;
    for (int slot = 0; slot < 32; ++slot) {
        const auto& c = view.creatureTable;
        const int x = c[slot], y = c[32 + slot], behaviour = c[160 + slot];
        sum +=
            dungeon ? view.mapGrid[DungeonCell(behaviour, x, y)] : view.mapGrid[SurfaceCell(x, y)];
        if (behaviour >= 128)
            sum += static_cast<unsigned>(TalkString(view.talkTable, behaviour - 128).size());
    }
    for (int n = 0; n < 300; n += 7)
        sum += static_cast<unsigned>(TalkString(view.talkTable, n).size());
    [[maybe_unused]] static volatile unsigned sink;
    sink = sum;  // keeps the reads; the sanitizers judge them

    if ((flags & 8) != 0 && KindOf(code) == LocationKind::Surface) {
        const MapGrid map = view.mapGrid;
        const CreatureTable creatures = view.creatureTable;
        const bool saved = view.SaveLocation(code);
        Require(saved, "the scratch directory takes a surface map");
        view.mapGrid.fill(0);
        view.LoadLocation(code);
        if (mapName) {
            ++reloaded;
            Require(view.mapGrid == map, "a saved map loads unchanged");
            Require(view.creatureTable == creatures, "saved creatures load unchanged");
        }
    }
    return 0;
}
