/*
 * Writes the game played in the window as a script for replay, next to a copy of the game folder's
 * files. Open makes the script and the "-data" copy. WriteHeader then puts down the replay hint,
 * the seed and the settings. During play, Answer and EndDialog queue lines in pending_, WriteWait
 * adds clock steps into pendingWait_, and each Write puts those out before the event's own line.
 * Raw keeps the first write failure in writeError_, which Close reports after putting out whatever
 * is still queued.
 */
#include "shell/recorder.h"

#include <QDateTime>
#include <cctype>
#include <system_error>

#include "hosting/script_words.h"
#include "hosting/character_dialog_answer.h"
#include "hosting/menu_commands.h"
#include "hosting/saved_state.h"
#include "title/character_dialog_model.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* RecordingExtension = ".t2s";
constexpr const char* DataSuffix = "-data";
constexpr int MaxSameNameAttempts = 100;
// The part of a recording's name that the names of its states start with.
constexpr size_t StateNameStemLength = 40;
}  // namespace

// Tries recording-STAMP.t2s, then recording-STAMP-2.t2s, -3 and so on up to -99, passing over a
// name when the file or its data folder exists. If all are taken, the last name is returned and
// Open refuses it.
fs::path Recorder::DefaultFile(const fs::path& folder) {
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")).toStdString();
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path file = folder / ("recording-" + stamp + RecordingExtension);
    // Two recordings begun in the same second get numbers.
    for (int n = 2;
         n < MaxSameNameAttempts && (fs::exists(file, ec) || fs::exists(DataFolderOf(file), ec));
         ++n)
        file = folder / ("recording-" + stamp + "-" + std::to_string(n) + RecordingExtension);
    return file;
}

// Drops the extension and appends "-data", so "rec/a.t2s" and "rec/a" both give "rec/a-data".
fs::path Recorder::DataFolderOf(const fs::path& file) {
    fs::path folder = file;
    folder.replace_extension();
    folder += DataSuffix;
    return folder;
}

std::string Recorder::Open(const fs::path& file, const fs::path& gameFolder) {
    // Both paths are set before any check, so File() and DataFolder() name the attempted recording
    // even when Open fails.
    file_ = file;
    dataFolder_ = DataFolderOf(file);
    std::error_code ec;
    if (fs::exists(file, ec) || fs::exists(dataFolder_, ec))
        return "The recording " + file.string() + " or its folder " + dataFolder_.string() +
               " exists already.";
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    out_.setFileName(QString::fromStdString(file.string()));
    // NewOnly makes the open fail if a file of that name appeared after the check above.
    if (!out_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text))
        return "Could not create the recording " + file.string() + ": " +
               out_.errorString().toStdString();
    // The game folder's files as they are now: the replay starts from them.
    if (!fs::create_directory(dataFolder_, ec)) {
        // The empty script is removed so that the same name can be tried again.
        out_.remove();
        return "Could not make the folder " + dataFolder_.string() + ": " + ec.message();
    }
    // Only the top level of the game folder is copied, and subfolders are passed over. If the
    // folder cannot be listed, ec is set and the loop does not run, and the check below reports
    // it.
    for (const fs::directory_entry& entry : fs::directory_iterator(gameFolder, ec)) {
        std::error_code copyError;
        if (!entry.is_regular_file(copyError)) continue;
        fs::copy_file(entry.path(), dataFolder_ / entry.path().filename(), copyError);
        // The first failed copy stops the loop, and everything made so far is removed below.
        if (copyError) ec = copyError;
        if (ec) break;
    }
    if (ec) {
        out_.remove();
        fs::remove_all(dataFolder_, ec);
        return "Could not copy the game folder " + gameFolder.string() + " beside the recording.";
    }
    // With syncReal_ at zero, ClockTarget counts real time from here until the first Resync.
    real_.start();
    syncReal_ = 0;
    return "";
}

// Each call writes one script line. On a short write only the first failure's text is kept, so
// later ones do not hide the cause.
void Recorder::Raw(const std::string& line) {
    const std::string text = line + "\n";
    if (out_.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) &&
        writeError_.empty())
        writeError_ = out_.errorString().toStdString();
}

// Meant to run right after Open and before any Write, so the seed and the settings are the
// script's first commands. A setting named Colours.Back is written as set "setting.Colours.Back"
// with its value quoted.
void Recorder::WriteHeader(uint32_t seed,
                           const std::vector<std::pair<std::string, std::string>>& settings) {
    seed_ = seed;
    Raw("# A game recorded in the window on " +
        QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() + ".");
    Raw("# It starts from the game folder's files in " + dataFolder_.filename().string() +
        " beside it. Replay:");
    Raw("#   tellur2-run --data " + QuoteScriptText(dataFolder_.string()) + " " +
        QuoteScriptText(file_.string()));
    Raw("seed " + std::to_string(seed));
    for (const auto& [name, value] : settings)
        Raw("set " + QuoteScriptText("setting." + name) + " " + QuoteScriptText(value));
}

std::string Recorder::Close() {
    // Queued answers or a trailing wait are put out with no event line after them, so the replay
    // still takes the last clock steps.
    if (!pending_.empty() || pendingWait_ > 0) Write("");
    out_.flush();
    if (out_.error() != QFileDevice::NoError && writeError_.empty())
        writeError_ = out_.errorString().toStdString();
    out_.close();
    if (!writeError_.empty())
        return "The recording " + file_.string() +
               " could not be written completely: " + writeError_;
    return "";
}

// The virtual clock plus the real milliseconds since the last Resync. With the clock at 5000,
// Resync at real 1200 and real time now 1500, the target is 5300.
int64_t Recorder::ClockTarget() const {
    return clock.Now() + (real_.elapsed() - syncReal_);
}

void Recorder::Resync() {
    syncReal_ = real_.elapsed();
}

void Recorder::Answer(MessageResult result) {
    pending_.push_back(std::string("answer ") + ScriptAnswerWord(result));
}

void Recorder::BeginDialog() {
    // Dialogs can nest; only the outermost one starts with an empty set of answers.
    if (dialogDepth_++ == 0) dialogAnswers_.clear();
}

void Recorder::DialogMessage(const std::string& text, MessageResult result) {
    // Answers are keyed by the message text, so the same question asked twice keeps the later
    // answer.
    dialogAnswers_[text] = result;
}

// opened comes by value, so its message handler can be replaced without touching the caller's
// model. Only the outermost EndDialog writes anything.
void Recorder::EndDialog(bool accepted, CharacterDialogModel opened,
                         const CharacterDialogModel& closed) {
    if (--dialogDepth_ > 0) return;
    if (!accepted) {
        pending_.push_back("dialog cancel");
        return;
    }
    const CharacterDialogAnswer answer = AnswerOfControls(closed.controls);
    // The replay fills the dialog in its own order; the questions it meets
    // get the answers the player gave to the same questions.
    opened.showMessage = [this](const std::string& text, const std::string&, MessageButtons buttons,
                                MessageIcon) {
        const auto given = dialogAnswers_.find(text);
        const MessageResult result =
            given != dialogAnswers_.end() ? given->second : DefaultAnswer(buttons);
        Answer(result);
        return result;
    };
    // When the filling fails, only a comment line is added, and the dialog line still follows.
    if (!FillCharacterDialog(opened, answer))
        pending_.push_back("# the character below was accepted in the window");
    // The line reads: dialog NAME ATTRIBUTES... GENDER RACE CLASS, with the texts quoted and the
    // choices given as words.
    std::string line = "dialog " + QuoteScriptText(answer.name);
    for (const std::string& attribute : answer.attributes) line += " " + QuoteScriptText(attribute);
    line += " " + ChoiceWord(CharacterDialogModel::Gender, answer.gender);
    line += " " + ChoiceWord(CharacterDialogModel::Race, answer.race);
    line += " " + ChoiceWord(CharacterDialogModel::Class, answer.playerClass);
    pending_.push_back(line);
}

void Recorder::Write(const std::string& line) {
    // The answers first: the replay queues them before the clock steps and
    // the event that ask for them.
    for (const std::string& pending : pending_) Raw(pending);
    pending_.clear();
    if (pendingWait_ > 0) Raw("wait " + std::to_string(pendingWait_));
    pendingWait_ = 0;
    if (!line.empty()) Raw(line);
    out_.flush();
}

void Recorder::WriteWait(int64_t ms) {
    // Clock steps with nothing between them are one step: the replay's clock
    // fires the same ticks in the same order either way.
    if (ms > 0) pendingWait_ += ms;
}

// The copy goes into the recording's own folder as STEM-stateN with the state extension, and the
// name is returned without folder or extension. statesKept_ grows on every attempt, so a number
// passed over because its file was taken is not tried again.
std::optional<std::string> Recorder::KeepState(std::span<const uint8_t> bytes, std::string* error) {
    // The name is the recording's, in the letters a state's name may hold.
    std::string stem = file_.stem().string().substr(0, StateNameStemLength);
    // At most 40 characters of the recording's name are kept, with anything but letters, digits,
    // '-' and '_' turned into '_'; "rec one" becomes "rec_one".
    for (char& c : stem)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
    for (int attempt = 0; attempt < MaxSameNameAttempts; ++attempt) {
        const std::string name = stem + "-state" + std::to_string(++statesKept_);
        const fs::path file = file_.parent_path() / (name + StateFileExtension);
        std::error_code ec;
        if (fs::exists(file, ec)) continue;
        const std::string written = WriteStateFile(file, bytes);
        if (!written.empty()) {
            if (error) *error = written;
            return std::nullopt;
        }
        return name;
    }
    if (error) *error = "No free name beside the recording " + file_.string() + ".";
    return std::nullopt;
}
