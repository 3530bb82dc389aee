#include "shell/watcher.h"

#include <QTimer>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "hosting/session.h"
#include "shell/recorder.h"

namespace fs = std::filesystem;

namespace {
// How often the window steps the script, and how long a step may run when
// the script plays as fast as it goes (the window stays responsive).
constexpr int StepMs = 10;
constexpr int FastestStepMs = 25;
// A pressed key is held on screen for a moment at 1x, so that a line of many
// keys can be followed; the game's clock does not move meanwhile.
constexpr int64_t KeyPaceMs = 150;
}  // namespace

Watcher::Watcher() {
    stepper_ = new QTimer(this);
    stepper_->setInterval(StepMs);
    connect(stepper_, &QTimer::timeout, this, [this] { Step(); });
}

Watcher::~Watcher() = default;

fs::path Watcher::DataFolderFor(const fs::path& script, const fs::path& defaultWorld) {
    const fs::path beside = Recorder::DataFolderOf(script);
    std::error_code ec;
    return fs::is_directory(beside, ec) ? beside : defaultWorld;
}

std::string Watcher::Open(const fs::path& script, const fs::path& data, const fs::path& playFolder,
                          int clientWidth, int clientHeight) {
    std::ifstream in(script, std::ios::binary);
    if (!in) return "Could not read " + script.string() + ".";
    std::ostringstream text;
    text << in.rdbuf();
    runner::ParseResult parsed = runner::ParseScript(text.str(), script.string());
    if (parsed.error) {
        const std::string& file = parsed.error->file.empty() ? script.string() : parsed.error->file;
        return file + ":" + std::to_string(parsed.error->line) + ": " + parsed.error->message;
    }
    // Keys one by one, so that each can be seen.
    script_.path = parsed.script.path;
    script_.commands.clear();
    for (runner::Command& command : parsed.script.commands) {
        const bool keys =
            command.kind == runner::CommandKind::Press || command.kind == runner::CommandKind::Type;
        if (!keys || command.keys.size() <= 1) {
            script_.commands.push_back(std::move(command));
            continue;
        }
        for (int key : command.keys) {
            runner::Command one = command;
            one.kind = runner::CommandKind::Press;
            one.keys = {key};
            script_.commands.push_back(std::move(one));
        }
    }

    std::error_code ec;
    fs::remove_all(playFolder, ec);
    fs::create_directories(playFolder, ec);
    if (fs::is_directory(data, ec)) fs::copy(data, playFolder, fs::copy_options::recursive, ec);
    if (ec) return "Could not copy " + data.string() + " to " + playFolder.string() + ".";
    playFolder_ = playFolder;

    runner::SessionOptions options;
    options.playDir = playFolder;
    // What a script writes (shots, dumps) stays in the copy's folder.
    options.outputDir = playFolder / "output";
    options.clientWidth = std::max(1, clientWidth);
    options.clientHeight = std::max(1, clientHeight);
    session_ = std::make_unique<runner::Session>(script.filename().string(), options, out_, err_);
    runner::SessionHost& host = session_->Host();
    host.framesWanted = true;  // somebody looks
    host.onFrame = [this](const Frame& frame) {
        if (onFrame) onFrame(frame);
    };
    host.onFlash = [this](uint32_t rgb) {
        if (onFlash) onFlash(rgb);
    };
    next_ = 0;
    waitLeft_ = 0;
    ended_ = false;
    failed_ = false;
    return "";
}

void Watcher::Play() {
    if (!session_ || ended_) return;
    paused_ = false;
    real_.restart();
    stepper_->start();
}

void Watcher::SetSpeed(int speed) {
    speed_ = std::max(0, speed);
}

void Watcher::SetPaused(bool paused) {
    paused_ = paused;
    if (paused) {
        stepper_->stop();
    } else if (session_ && !ended_) {
        real_.restart();
        stepper_->start();
    }
}

void Watcher::Stop() {
    stepper_->stop();
    ended_ = true;
}

bool Watcher::CanTakeOver() const {
    return ended_ && !failed_ && session_ && session_->Started() && !session_->Closed() &&
           next_ >= script_.commands.size();
}

void Watcher::Step() {
    const int64_t elapsed = real_.restart();
    if (speed_ == 0) {
        // As fast as it goes: whole commands for a slice of real time.
        QElapsedTimer slice;
        slice.start();
        while (!ended_ && slice.elapsed() < FastestStepMs) Advance(INT64_MAX);
        return;
    }
    int64_t budget = elapsed * speed_;
    while (!ended_ && budget > 0) {
        if (pace_ > 0) {
            const int64_t paced = std::min(pace_, budget);
            pace_ -= paced;
            budget -= paced;
            continue;
        }
        budget -= Advance(budget);
    }
}

int64_t Watcher::Advance(int64_t budget) {
    if (waitLeft_ > 0) {
        const int64_t piece = std::min(waitLeft_, budget);
        runner::Command wait;
        wait.kind = runner::CommandKind::Wait;
        wait.number = piece;
        wait.line = script_.commands[next_ - 1].line;
        wait.file = script_.commands[next_ - 1].file;
        session_->Execute(wait);
        waitLeft_ -= piece;
        return piece;
    }
    if (next_ >= script_.commands.size()) {
        End();
        return 0;
    }
    const runner::Command& command = script_.commands[next_++];
    if (command.kind == runner::CommandKind::Wait) {
        waitLeft_ = command.number;
        return 0;
    }
    // An expectation that fails is reported at the end; a command that
    // cannot be carried out, or the game's closing, ends the script.
    const runner::Outcome outcome = session_->Execute(command);
    if (outcome == runner::Outcome::Error || outcome == runner::Outcome::Exit) {
        failed_ = outcome == runner::Outcome::Error;
        End();
        return 0;
    }
    if (command.kind == runner::CommandKind::Press) pace_ = KeyPaceMs;
    // A command takes none of the script's clock; one millisecond of the
    // step's budget keeps a step from running the whole script at once.
    return 1;
}

void Watcher::End() {
    stepper_->stop();
    if (ended_) return;
    ended_ = true;
    if (onEnd) onEnd();
}
