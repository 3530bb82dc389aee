/*
 * Runs a parsed script one command at a time against a CTellur2View built on SessionHost, a
 * ScriptHost that also logs seeding from the time of day and every message box. Execute records
 * the command's file and line for reports, builds the view on the first command that does not
 * prepare the start, and dispatches. Finish builds the view if nothing did, reports answers never
 * asked for, and closes. Message-box answers queue in the host and dialog answers in dialogs_.
 * Saved states stay in states_ by name. Logs go to out, failures and errors to err, each as
 * file:line: text.
 */
#include "hosting/session.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QString>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "hosting/saved_state.h"
#include "hosting/script_words.h"
#include "hosting/value_dump.h"
#include "title/character_dialog_model.h"

namespace runner {

namespace {

// Reads in 64 KiB blocks; the last, short read fails the stream, but gcount still counts its
// bytes, so they are hashed. Only a read error (bad) gives nullopt. toHex writes lower-case hex,
// as Command::sha256 holds it.
std::optional<std::string> FileSha256(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        hash.addData(QByteArrayView(buffer, static_cast<qsizetype>(in.gcount())));
    }
    if (in.bad()) return std::nullopt;
    return hash.result().toHex().toStdString();
}

}  // namespace

int64_t SessionHost::TimeOfDay() {
    if (fixedTime) return *fixedTime;
    const auto now = static_cast<int64_t>(std::time(nullptr));
    // Logged once per host, and only when no seed fixes the time.
    if (!timeOfDayLogged_ && log) {
        log("no seed given: the generator is seeded from the time of day (" + std::to_string(now) +
            "); a seed line makes the run repeatable");
        timeOfDayLogged_ = true;
    }
    return now;
}

MessageResult SessionHost::ShowMessageBox(const std::string& text, const std::string& caption,
                                          MessageButtons buttons, MessageIcon icon) {
    const MessageResult result = ScriptHost::ShowMessageBox(text, caption, buttons, icon);
    if (log) {
        std::string line = "message box " + QuoteText(caption) + ": " + QuoteText(text) + " -> " +
                           ScriptAnswerWord(result);
        // messages.back() is the entry the base call just recorded for this box.
        if (!messages.back().answered) line += " (no answer queued: the default button)";
        log(line);
    }
    return result;
}

Session::Session(std::string scriptName, const SessionOptions& options, std::ostream& out,
                 std::ostream& err)
    : scriptName_(std::move(scriptName)),
      file_(scriptName_),
      options_(options),
      out_(out),
      err_(err) {
    // file_ starts as the script's name so a report before any command still names it. A seed
    // option fixes the time, and a later seed line replaces it.
    host_.clientWidth = options_.clientWidth;
    host_.clientHeight = options_.clientHeight;
    host_.framesWanted = false;  // headless: frames are composed for `shot` only
    if (options_.seed) host_.fixedTime = *options_.seed;
    host_.log = [this](const std::string& text) { Log(text); };
    host_.onCharacterDialog = [this](CharacterDialogModel& model) {
        return RunCharacterDialog(model);
    };
}

Session::~Session() {
    // The view goes first, while the host it was built on is still whole; then onTimer, which
    // captures this session, is cleared.
    view_.reset();
    host_.onTimer = nullptr;
}

void Session::Log(const std::string& text) {
    out_ << file_ << ":" << line_ << ": " << text << "\n";
}

Outcome Session::Fail(const std::string& text) {
    err_ << file_ << ":" << line_ << ": " << text << "\n";
    return Outcome::Failed;
}

Outcome Session::Error(const std::string& text) {
    err_ << file_ << ":" << line_ << ": error: " << text << "\n";
    return Outcome::Error;
}

void Session::Start() {
    // As the program starts: the view is built (which may show the first-run
    // message), its initial update starts the timers, and the first paint
    // shows the publisher card.
    view_ = std::make_unique<CTellur2View>(host_, options_.playDir);
    // The callback checks view_ so a timer that comes due after the view is reset does nothing.
    host_.onTimer = [this](Timer id) {
        if (view_) view_->OnTimer(id);
    };
    view_->OnInitialUpdate();
    view_->OnDraw();
}

Outcome Session::Execute(const Command& cmd) {
    // Line and file are set before the closed check so even that error names this command.
    line_ = cmd.line;
    file_ = cmd.file.empty() ? scriptName_ : cmd.file;
    if (closed_) return Error("the game has already closed");
    // Leading seed and setting lines prepare the start; anything else starts
    // the program first.
    const bool prepares = cmd.kind == CommandKind::Seed ||
                          (cmd.kind == CommandKind::Set && cmd.name.kind == NameKind::Setting);
    // Seed and setting lines before any other take effect before the view is built, so it reads
    // them as it starts: for a seed line, a setting set, then a press, the view is made at the
    // press. Such lines later on only change what is read afterwards.
    if (!view_ && !prepares) Start();

    switch (cmd.kind) {
    case CommandKind::Seed:
        host_.fixedTime = cmd.number;
        break;
    case CommandKind::Press:
    case CommandKind::Type:
        for (int key : cmd.keys) view_->OnKeyDown(key);
        break;
    case CommandKind::Wait:
        host_.Advance(cmd.number);
        break;
    case CommandKind::Answer:
        // Answer and dialog lines only queue; a later message box or character dialog takes them
        // in order.
        host_.answers.push_back(cmd.answer);
        break;
    case CommandKind::Dialog:
        dialogs_.push_back(cmd.dialog);
        break;
    case CommandKind::Menu:
        return Menu(cmd);
    case CommandKind::Set:
        // The key has the "Section/Key" form of ScriptHost::SettingKey and the value is stored as
        // text; other names are written into the running game.
        if (cmd.name.kind == NameKind::Setting)
            host_.settings[cmd.name.section + "/" + cmd.name.key] = cmd.value.text;
        else
            WriteValue(cmd.name, cmd.value, *view_, host_);
        break;
    case CommandKind::Expect:
        return Expect(cmd);
    case CommandKind::ExpectFile:
    case CommandKind::ExpectNoFile:
        return ExpectFile(cmd);
    case CommandKind::Shot:
        return Shot(cmd);
    case CommandKind::Dump:
        return Dump(cmd);
    case CommandKind::StateSave:
    case CommandKind::StateLoad:
        return State(cmd);
    }
    return Outcome::Continue;
}

void Session::Finish() {
    if (closed_) return;
    // A script of only seed and setting lines still builds the game before it closes.
    if (!view_) Start();
    if (!host_.answers.empty())
        Log(std::to_string(host_.answers.size()) + " queued answer(s) were never asked for");
    if (!dialogs_.empty())
        Log(std::to_string(dialogs_.size()) + " queued dialog answer(s) were never asked for");
    view_.reset();
    closed_ = true;
}

bool Session::RunCharacterDialog(CharacterDialogModel& model) {
    if (dialogs_.empty()) {
        Log("character dialog: no dialog answer queued, so it is cancelled");
        return false;
    }
    // The queued answer is used up whether it cancels, is accepted or is refused.
    const DialogAnswer answer = dialogs_.front();
    dialogs_.pop_front();
    if (answer.cancel) {
        Log("character dialog: cancelled");
        return false;
    }
    // For a longer name, only the first MaxNameLength characters are reported as typed.
    if (answer.name.size() > CharacterDialogModel::MaxNameLength)
        Log("character dialog: the name edit takes 12 characters; " +
            QuoteText(answer.name.substr(0, CharacterDialogModel::MaxNameLength)) + " is typed");
    if (FillCharacterDialog(model, answer)) {
        Log("character dialog: OK");
        return true;
    }
    // A check failed and the dialog would stay open for the user to correct;
    // a script has no more to type, so it ends the dialog with Cancel.
    Log("character dialog: not accepted (its message is above), so it is cancelled");
    return false;
}

Outcome Session::Expect(const Command& cmd) {
    const Value found = ReadValue(cmd.name, *view_, host_);
    // A mismatch returns Failed, written without the error: prefix that Error adds.
    if (found == cmd.value) return Outcome::Continue;
    return Fail("expected " + cmd.name.text + " " + FormatValue(cmd.name, cmd.value) + ", found " +
                FormatValue(cmd.name, found));
}

Outcome Session::ExpectFile(const Command& cmd) {
    const std::filesystem::path path = view_->FileIn(cmd.fileName);
    std::error_code ec;
    // symlink_status does not follow links, so a link counts as something that is not a regular
    // file; a status error counts as no file.
    const auto status = std::filesystem::symlink_status(path, ec);
    const bool exists = !ec && std::filesystem::exists(status);
    const bool regular = exists && std::filesystem::is_regular_file(status);
    const std::string quoted = QuoteText(cmd.fileName);
    if (cmd.kind == CommandKind::ExpectNoFile) {
        if (!exists) return Outcome::Continue;
        if (!regular)
            return Fail("expected no file " + quoted + ", found something that is not a file");
        return Fail("expected no file " + quoted + ", found a file of " +
                    std::to_string(std::filesystem::file_size(path, ec)) + " bytes");
    }
    if (!regular) return Fail("expected file " + quoted + " " + cmd.sha256 + ", found no file");
    const auto sha = FileSha256(path);
    // A file that exists but cannot be read is an error, not a mismatch.
    if (!sha) return Error("cannot read " + quoted);
    if (*sha == cmd.sha256) return Outcome::Continue;
    return Fail("expected file " + quoted + " " + cmd.sha256 + ", found " + *sha);
}

Outcome Session::Menu(const Command& cmd) {
    // The host's part first, as the window does it: a zoom sizes the client
    // area, then the game presents at that size.
    if (const int n = ZoomOf(cmd.menu)) {
        host_.clientWidth = ScreenWidth * n;
        host_.clientHeight = ScreenHeight * n;
    }
    RunMenuCommand(*view_, cmd.menu);
    if (cmd.menu == MenuCommand::About) Log("the About box is shown and closed");
    if (cmd.menu == MenuCommand::Exit) {
        // The window closes: its destruction stopped the timers, then the
        // view goes.
        view_.reset();
        // After closing, every later command is an error and Finish does nothing.
        closed_ = true;
        return Outcome::Exit;
    }
    return Outcome::Continue;
}

std::filesystem::path Session::OutputPath(const std::string& name) const {
    // With no output directory the name is relative to the working directory.
    return options_.outputDir.empty() ? std::filesystem::path(name) : options_.outputDir / name;
}

Outcome Session::Shot(const Command& cmd) {
    // A paint request composes the frame at the client size, as the window
    // would show it.
    const bool framesWanted = host_.framesWanted;
    // Composing is switched on just for this paint and then restored, so headless play stays
    // uncomposed.
    host_.framesWanted = true;
    view_->OnDraw();
    host_.framesWanted = framesWanted;
    const CapturedFrame& frame = host_.lastFrame;
    if (frame.width <= 0 || frame.height <= 0)
        return Error("the game composed no frame at the client size " +
                     std::to_string(host_.clientWidth) + "x" + std::to_string(host_.clientHeight));
    // The pixels are copied row by row into an RGB32 image, whose alpha byte is ignored, and saved
    // as PNG.
    QImage image(frame.width, frame.height, QImage::Format_RGB32);
    if (image.isNull()) return Error("no memory for a frame of that size");
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(image.scanLine(y), frame.pixels.data() + static_cast<size_t>(y) * frame.width,
                    static_cast<size_t>(frame.width) * sizeof(uint32_t));
    const std::filesystem::path path = OutputPath(cmd.fileName);
    std::error_code ec;
    // A failure to make the folders is left to show up as a failed save.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!image.save(QString::fromStdString(path.string()), "PNG"))
        return Error("cannot write " + QuoteText(path.string()));
    return Outcome::Continue;
}

Outcome Session::Dump(const Command& cmd) {
    const std::filesystem::path path = OutputPath(cmd.fileName);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // If opening fails nothing is written; the check after close catches both an open and a write
    // failure.
    if (out) WriteDump(out, *view_, host_);
    out.close();
    if (!out) return Error("cannot write " + QuoteText(path.string()));
    return Outcome::Continue;
}

Outcome Session::State(const Command& cmd) {
    if (cmd.kind == CommandKind::StateSave) {
        // The time of saving is the seed's when there is one, so that a run
        // gives the same bytes every time.
        const int64_t savedAt =
            host_.fixedTime ? *host_.fixedTime : static_cast<int64_t>(std::time(nullptr));
        SavedState saved = SaveState(*view_, host_, savedAt);
        if (!saved.error.empty())
            return Error("cannot save the state " + QuoteText(cmd.stateName) + ": " + saved.error);
        // Saving under a name already used replaces the earlier bytes.
        states_[cmd.stateName] = std::move(saved.bytes);
        return Outcome::Continue;
    }
    const auto saved = states_.find(cmd.stateName);
    if (saved == states_.end() && !cmd.stateBytes)
        return Error("no state " + QuoteText(cmd.stateName) + " is saved");
    // A save made earlier in this run wins over a state file read with the script.
    const std::vector<uint8_t>& bytes = saved != states_.end() ? saved->second : *cmd.stateBytes;
    const std::string error = LoadState(*view_, host_, bytes);
    if (!error.empty())
        return Error("cannot load the state " + QuoteText(cmd.stateName) + ": " + error);
    return Outcome::Continue;
}

}  // namespace runner
