// Any bytes as the player file: the load must keep every index inside its
// table, the pages that show the record must draw, and a save must carry the
// bytes the layout does not map.

#include <array>
#include <vector>

#include "data/file_io.h"
#include "fuzz_support.h"

namespace {

// Marks the offsets of the 256-byte record that the layout leaves unmapped; the save must write
// the input's own bytes back at each of them.
bool Unmapped(size_t i) {
    return i == 31 || (i >= 38 && i <= 41) || (i >= 49 && i <= 53) || i == 55 ||
           (i >= 59 && i <= 63) || (i >= 74 && i <= 95) || (i >= 103 && i <= 127) ||
           (i >= 138 && i <= 159) || i >= 176;
}

fuzz::Counter loadedRuns("runs that load a character");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Require;
    fuzz::Counter::Run();
    CTellur2View& view = fuzz::View();
    fuzz::WriteBytes("player", data, size);
    view.player = PlayerRecord{};
    // A sentinel name, so a failed load can be shown to leave the record exactly as it was.
    view.player.name = "BEFORE";
    const bool loaded = view.LoadPlayerFile();
    // A load succeeds only with at least 256 bytes and a nonzero first byte: 255 bytes, or 256
    // bytes starting with 0, must both fail.
    Require(loaded == (size >= 256 && data[0] != 0), "a character is exactly a named whole record");
    PlayerRecord& p = view.player;
    if (!loaded) {
        Require(p.name == "BEFORE", "a failed load leaves the record");
        return 0;
    }
    ++loadedRuns;
    Require(p.location.size() == 2, "the location code keeps two characters");
    Require(p.weapon <= 9 && p.armour <= 6 && p.spell <= 9, "readied choices inside their tables");
    Require(p.gatePhase <= 6 && p.gatePhase % 2 == 0, "the gate phase names one of four squares");
    Require(p.name.size() <= 16, "the name fits its field");

    // The location and both pages are drawn in play mode at the command prompt.
    view.GameMode = Mode::Play;
    view.PromptState = Prompt::Command;
    view.LoadLocation(p.location);
    view.RedrawMapView();
    view.DrawStatisticsPage();

    // A copy is needed because p refers to view.player, which the second load overwrites.
    const PlayerRecord first = p;
    Require(view.SavePlayerFile(), "the scratch directory takes the save");
    std::array<uint8_t, 256> saved{};
    Require(ReadFileInto(view.FileIn("player"), saved) == saved.size(), "the save is whole");
    // data[i] stays in range because a successful load already required at least 256 input bytes.
    for (size_t i = 0; i < saved.size(); ++i)
        if (Unmapped(i)) Require(saved[i] == data[i], "unmapped bytes are carried through");

    Require(view.LoadPlayerFile(), "a saved character loads");
    // Only these fields are compared after the round trip; the rest of the record is not checked
    // here.
    Require(p.name == first.name && p.male == first.male && p.playerClass == first.playerClass &&
                p.race == first.race && p.location == first.location && p.x == first.x &&
                p.y == first.y && p.weapon == first.weapon && p.armour == first.armour &&
                p.spell == first.spell && p.ring == first.ring && p.gatePhase == first.gatePhase &&
                p.gateCountdown == first.gateCountdown && p.gateCovered == first.gateCovered &&
                p.spawnCounter == first.spawnCounter,
            "plain fields survive a save and a load");
    return 0;
}
