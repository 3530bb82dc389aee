#pragma once
// A recording of the game played in the window, written as a script of the
// runner's language (docs/scripting.md): the seed and the settings the game
// starts with, then every key, menu command, message-box answer and character
// dialog, with the clock between them as `wait`. tellur2-run replays it on a
// copy of the game folder as it was when the recording began.

#include <QElapsedTimer>
#include <QFile>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/host.h"
#include "hosting/virtual_clock.h"

class CharacterDialogModel;
struct CharacterDialogAnswer;

class Recorder {
public:
    // The default place of recordings: a file named by date and time in
    // `folder`, which is made when missing; the same name with "-data" is the
    // game folder's copy.
    static std::filesystem::path DefaultFile(const std::filesystem::path& folder);
    // The folder beside a recording that holds the game folder's files as they
    // were when it began.
    static std::filesystem::path DataFolderOf(const std::filesystem::path& file);

    // Creates the recording `file` (not replacing one) and copies the game
    // folder's files beside it. Returns an empty string, or what went wrong.
    std::string Open(const std::filesystem::path& file, const std::filesystem::path& gameFolder);
    // The first lines: how to replay, the seed, and the settings the game
    // starts with (section, key, stored text).
    void WriteHeader(uint32_t seed,
                     const std::vector<std::pair<std::string, std::string>>& settings);
    // Ends the file; returns an empty string, or what went wrong while writing.
    std::string Close();

    const std::filesystem::path& File() const { return file_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    uint32_t Seed() const { return seed_; }

    // The game's timers, on the clock the replay runs on. Between events the
    // clock follows real time; during an event it stands still, but for the
    // game's own pauses, as in the replay.
    VirtualClock clock;
    // Where the clock would stand now, at most real time since the last
    // event's end.
    int64_t ClockTarget() const;
    // Marks the end of an event: the clock follows real time from here.
    void Resync();

    // While one event runs, the answers it took, in order; written before the
    // event's own line.
    void Answer(MessageResult result);
    // The character dialog: its message boxes are the dialog's own business
    // and are not written one by one; what the player chose is, with the
    // answers the replay's filling of the dialog will be asked for.
    void BeginDialog();
    void EndDialog(bool accepted, CharacterDialogModel opened, const CharacterDialogModel& closed);
    bool InDialog() const { return dialogDepth_ > 0; }
    void DialogMessage(const std::string& text, MessageResult result);

    // Writes the answers gathered so far, the clock steps since the last
    // line as one `wait`, then `line` (if not empty).
    void Write(const std::string& line);
    // The clock moved by ms: written as `wait` before the next line.
    void WriteWait(int64_t ms);

    // A state the player loads while recording: a copy beside the recording,
    // by the NAME the replay's `state load NAME` line finds it by. Returns the
    // name, or nothing and what went wrong.
    std::optional<std::string> KeepState(std::span<const uint8_t> bytes, std::string* error);

    // Set while the view is being built: the replay's start takes the
    // first-run message's only button by itself.
    bool starting = false;

private:
    void Raw(const std::string& line);

    QFile out_;
    std::filesystem::path file_;
    std::filesystem::path dataFolder_;
    std::string writeError_;
    uint32_t seed_ = 0;
    QElapsedTimer real_;
    int64_t syncReal_ = 0;
    std::vector<std::string> pending_;
    int64_t pendingWait_ = 0;
    int dialogDepth_ = 0;
    int statesKept_ = 0;
    std::map<std::string, MessageResult> dialogAnswers_;
};
