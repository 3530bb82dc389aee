#pragma once
// One run of a script: the game on a ScriptHost, fed the script's commands one
// at a time. The session plays in the play folder it is given; choosing and
// preparing that folder is the runner's business (runner.h).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/game_view.h"
#include "hosting/script_host.h"
#include "hosting/script.h"

namespace runner {

struct SessionOptions {
    int clientWidth = 640;
    int clientHeight = 400;
    std::optional<uint32_t> seed;     // the generator's seed until a `seed` line
    std::filesystem::path playDir;    // the game's files, and the files `expect file` checks
    std::filesystem::path outputDir;  // where shot and dump write; empty: the current directory
};

enum class Outcome {
    Continue,  // the command ran
    Failed,    // an expectation did not hold (reported)
    Error,     // the command could not be carried out (reported)
    Exit,      // `menu exit`: the game has closed, the script ends here
};

// The host of a session: a ScriptHost that reports every message box and the
// seed it gives the game to the session's log.
class SessionHost : public ScriptHost {
public:
    std::function<void(const std::string&)> log;
    int64_t TimeOfDay() override;
    MessageResult ShowMessageBox(const std::string& text, const std::string& caption,
                                 MessageButtons buttons, MessageIcon icon) override;

private:
    bool timeOfDayLogged_ = false;
};

class Session {
public:
    // `out` takes the log, `err` the failures and errors; both name the
    // script (or the included script) and the line.
    Session(std::string scriptName, const SessionOptions& options, std::ostream& out,
            std::ostream& err);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Outcome Execute(const Command& command);
    // Starts the game if no command has done so yet, reports answers that
    // were never used, and closes the game.
    void Finish();

    bool Started() const { return view_ != nullptr; }
    // The game has closed (`menu exit`, or Finish).
    bool Closed() const { return closed_; }
    CTellur2View& View() { return *view_; }
    SessionHost& Host() { return host_; }

private:
    void Start();
    bool RunCharacterDialog(CharacterDialogModel& model);
    Outcome Expect(const Command& command);
    Outcome ExpectFile(const Command& command);
    Outcome Menu(const Command& command);
    Outcome Shot(const Command& command);
    Outcome Dump(const Command& command);
    Outcome State(const Command& command);
    std::filesystem::path OutputPath(const std::string& name) const;
    void Log(const std::string& text);
    Outcome Fail(const std::string& text);
    Outcome Error(const std::string& text);

    std::string scriptName_;
    std::string file_;  // the file of the command that runs: the script or an include
    SessionOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    SessionHost host_;
    std::unique_ptr<CTellur2View> view_;
    std::deque<DialogAnswer> dialogs_;
    std::map<std::string, std::vector<uint8_t>> states_;  // `state save` by NAME
    int line_ = 0;
    bool closed_ = false;
};

}  // namespace runner
