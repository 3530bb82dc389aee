#pragma once
// Saved states: the whole game at one moment, as bytes that a file keeps and
// that bring the game back to exactly that moment, in any mode.
//
// A state holds every field of the view's state but the window's display
// choices (the colour map and the render method, which are settings), the
// running timers with the time each has left, and every file of the play
// folder that the game may write, or that it is missing. Loading writes the
// files, sets the fields, starts the timers as they stood and shows the picture
// as it was, without drawing anew: the game then goes on as it would have gone
// on from the moment of saving.
//
// The bytes: a magic, the format's version, the body's length and checksum,
// then the body, a list of named entries. A load checks everything first (the
// magic, the version, the length, the checksum, every entry's size and every
// value's range, as the runner's `set` checks them); a damaged or foreign file
// gives a message and changes nothing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CTellur2View;
class Host;

inline constexpr const char* StateFileExtension = ".t2state";

// What a slot shows of a state without loading it.
struct StateSummary {
    int64_t savedAt = 0;             // seconds since the epoch
    std::string place;               // where the game stood (PlaceOf)
    std::vector<uint8_t> thumbnail;  // the picture as it was, small, as PNG
};

// The state of the game as it is now, saved at `savedAt` (seconds since the
// epoch): its bytes, or the error (a file of the play folder that could not be
// read) and no bytes.
struct SavedState {
    std::vector<uint8_t> bytes;
    std::string error;
};
SavedState SaveState(const CTellur2View& view, const Host& host, int64_t savedAt);

// Checks a state's bytes whole, as a load does: "" when they load, else what
// is wrong with them.
std::string CheckState(std::span<const uint8_t> bytes);

// The summary of a state after checking it whole; nullopt and the error when
// the bytes are no state this program loads.
std::optional<StateSummary> ReadStateSummary(std::span<const uint8_t> bytes,
                                             std::string* error = nullptr);

// Brings the game back to the state: "" when it did, else what is wrong, and
// then nothing has changed (the view, the timers and the play folder are as
// they were).
std::string LoadState(CTellur2View& view, Host& host, std::span<const uint8_t> bytes);

// A state file: written whole or not at all; read up to a size no state
// reaches, so that a huge foreign file is refused before it is read.
std::string WriteStateFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> ReadStateFile(const std::filesystem::path& file,
                                                  std::string* error = nullptr);

// The files of the play folder a state carries: the player file and every
// location file a save point may write.
std::vector<std::string> StateFileNames();

// The members of the view's state a state carries, as written in the view
// ("GameMode", "player.hp", ...), and those it leaves to the settings.
std::vector<std::string> StateMembers();
std::vector<std::string> MembersLeftToSettings();

// Where the game stands, in a few words, as a slot shows it: "Town 12",
// "Dungeon 15, level 3", "Space, sector 6-6-6", "Title menu".
std::string PlaceOf(const CTellur2View& view);
