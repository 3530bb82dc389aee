// tellur2-shot: a picture of the whole window for the README. A script of the
// runner's language plays headless on a copy of the data; the window then
// opens on that copy with the game as the script left it (a saved state),
// takes a few keys as a player would press them, shows the message log and
// the pause, and is drawn offscreen into a PNG. Nothing of the user's own
// settings, states or games is read or written: all lives in a temporary
// folder.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_view.h"
#include "hosting/saved_state.h"
#include "hosting/script.h"
#include "hosting/session.h"
#include "hosting/temporary_folder.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"
#include "shell/tellur2_app.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Usage =
    "usage: tellur2-shot DATA SCRIPT OUT.png [WIDTHxHEIGHT] [KEY...]\n"
    "Plays SCRIPT headless on a copy of the data folder DATA, opens the window\n"
    "on that copy as the script left the game, presses the KEYs (the names of\n"
    "the runner's `press`), pauses and shows the message log, and writes the\n"
    "window at WIDTHxHEIGHT (default 1000x560) to OUT.png.\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "tellur2-shot: %s\n", message.c_str());
    return 1;
}

// The game as the script leaves it, as a saved state's bytes.
std::string PlayScript(const fs::path& script, const fs::path& playFolder,
                       std::vector<uint8_t>& state) {
    std::ifstream in(script, std::ios::binary);
    if (!in) return "cannot read " + script.string();
    std::ostringstream text;
    text << in.rdbuf();
    runner::ParseResult parsed = runner::ParseScript(text.str(), script.string());
    if (parsed.error)
        return script.string() + ":" + std::to_string(parsed.error->line) + ": " +
               parsed.error->message;
    runner::SessionOptions options;
    options.playDir = playFolder;
    options.outputDir = playFolder.parent_path();
    std::ostringstream log;
    std::ostringstream problems;
    runner::Session session(script.string(), options, log, problems);
    for (const runner::Command& command : parsed.script.commands) {
        const runner::Outcome outcome = session.Execute(command);
        if (outcome == runner::Outcome::Failed || outcome == runner::Outcome::Error)
            return problems.str();
        if (outcome == runner::Outcome::Exit) return "the script closes the game";
    }
    if (!session.Started()) return "the script never starts the game";
    SavedState saved = SaveState(session.View(), session.Host(), 0);
    if (!saved.error.empty()) return saved.error;
    state = std::move(saved.bytes);
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path script = argv[2];
    const fs::path out = argv[3];
    int width = 1000;
    int height = 560;
    int next = 4;
    if (argc > next && std::sscanf(argv[next], "%dx%d", &width, &height) == 2) ++next;
    std::vector<int> keys;
    for (; next < argc; ++next) {
        const std::optional<int> key = runner::KeyCode(argv[next]);
        if (!key) return Fail(std::string("no key is named ") + argv[next]);
        keys.push_back(*key);
    }

    TemporaryFolder scratch("tellur2-shot-", fs::temp_directory_path());
    // The settings and the per-user data folder of this run only.
    setenv("XDG_CONFIG_HOME", (scratch.Path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch.Path() / "data").c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const fs::path play = scratch.Path() / "play";
    std::error_code ec;
    fs::create_directories(play, ec);
    if (!fs::is_directory(data, ec)) return Fail("no data folder " + data.string());
    fs::copy(data, play, fs::copy_options::recursive, ec);
    if (ec) return Fail("cannot copy " + data.string() + ": " + ec.message());
    std::vector<uint8_t> state;
    if (const std::string error = PlayScript(script, play, state); !error.empty())
        return Fail(error);

    CTellur2App::ConfigureApplication();
    QApplication application(argc, argv);
    QSettings().setValue(QStringLiteral("Settings/FirstTime"), 0);
    CTellur2App app(play);
    app.InitInstance();
    QCoreApplication::processEvents();
    std::string error;
    app.Host().RunGameEvent([&] { error = LoadState(app.View(), app.Host(), state); });
    if (!error.empty()) return Fail("cannot load the game: " + error);

    CMainFrame& frame = app.Frame();
    frame.Action(WindowCommand::MessageLog)->trigger();
    frame.resize(width, height);
    QCoreApplication::processEvents();
    for (int key : keys) {
        frame.View()->onKey(key);
        QCoreApplication::processEvents();
    }
    frame.Action(WindowCommand::Pause)->trigger();
    QCoreApplication::processEvents();
    if (!frame.grab().save(QString::fromStdString(out.string()), "PNG"))
        return Fail("cannot write " + out.string());
    std::printf("%s: %dx%d\n", out.string().c_str(), frame.width(), frame.height());
    return 0;
}
