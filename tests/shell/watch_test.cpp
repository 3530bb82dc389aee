// Watching a recording in the window: the script plays to its end exactly as
// the runner replays it, and the player takes over from there; while it
// plays, keys reach neither game, it pauses, and Stop brings back the own game.

#include <QAction>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "data/default_world.h"
#include "hosting/session.h"
#include "runner/runner.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/recorder.h"
#include "shell/watcher.h"
#include "shell_test_support.h"

namespace fs = std::filesystem;

namespace {

// A dump without the settings store, which the window and the runner fill
// each in its own way.
std::string WithoutSettings(const std::string& dump) {
    // Each kept line gets a newline added, so a dump missing its last newline gains one; both
    // sides of every comparison go through this, so that difference never shows.
    std::istringstream in(dump);
    std::string out, line;
    while (std::getline(in, line))
        if (line.find("\"setting.") == std::string::npos) out += line + "\n";
    return out;
}

// The window plays on an "own" subfolder of the test's folder, so after a watch ends the tests can
// tell whether the window kept the watched game (its folder under WatchFolder) or came back to its
// own.
class WatchTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(CopyBuiltWorld(Dir() / "own"));
        // The same steps as OpenApp, which would open the window on Dir() itself rather than on
        // the "own" subfolder.
        app = std::make_unique<CTellur2App>(Dir() / "own");
        app->InitInstance();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        app.reset();
        std::error_code ec;
        // The watched game's play folder is under WatchFolder, which is not derived from Dir()
        // here, so ShellTest's teardown would not remove it.
        fs::remove_all(CTellur2App::WatchFolder(), ec);
        ShellTest::TearDown();
    }
    fs::path WriteScript(const std::string& text) {
        // Every script a test writes goes to this one file, so a later call overwrites the earlier
        // text; its stem "watched" is also the name of the play folder checked after a take-over.
        const fs::path file = Dir() / "scripts" / "watched.t2s";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    QAction* BarAction(const QString& text) {
        // The toolbar is found by its object name; it exists only while a watch runs, and nullptr
        // comes back when either the bar or the action is absent.
        auto* bar = app->Frame().findChild<QToolBar*>(QStringLiteral("watching"));
        if (!bar) return nullptr;
        for (QAction* action : bar->actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    void Press(Qt::Key key) { QTest::keyClick(app->Frame().windowHandle(), key); }

    std::unique_ptr<CTellur2App> app;
};

// The runner replays these same lines with a dump appended, so the window and the runner both end
// in the state reached after the last wait.
constexpr const char* Played =
    "seed 3\n"
    "set setting.Settings.FirstTime 0\n"
    "press Esc\n"
    "dialog \"Ada\" 20 15 10 10 10 10 female elf wizard\n"
    "answer yes\n"
    "press C P\n"
    "press Right Down\n"
    "wait 5200\n"
    "press P Left\n"
    "wait 700\n";

}  // namespace

TEST_F(WatchTest, AScriptPlaysToItsEndAsTheRunnerPlaysItAndThePlayerTakesOver) {
    const fs::path script = WriteScript(Played);
    // Watch returns "" when the script is accepted; otherwise it returns an error text that names
    // the line, as the broken-script test reads.
    ASSERT_EQ(app->Watch(script), "");
    ASSERT_NE(app->ActiveWatcher(), nullptr);
    EXPECT_TRUE(app->Frame().Watching());
    BarAction(QStringLiteral("Fastest"))->trigger();
    SeenBox seen;
    // At the script's end a message box offers to take over; Yes makes the window keep the watched
    // game.
    AnswerNextMessageBox(QMessageBox::Yes, &seen);
    ASSERT_TRUE(QTest::qWaitFor([this] { return app->ActiveWatcher() == nullptr; }, 30000));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("Take over"))) << seen.text.toStdString();
    EXPECT_FALSE(app->Frame().Watching());
    EXPECT_EQ(app->PlayFolder(), CTellur2App::WatchFolder() / "watched");
    ASSERT_EQ(app->View().GameMode, Mode::Play);

    // The game the window took over is the one the runner plays.
    runner::RunOptions options;
    options.dataDir = BuildTreeWorld();
    options.outputDir = Dir();
    std::ostringstream out, err;
    ASSERT_EQ(runner::RunScriptText(std::string(Played) + "dump replay.json\n", "watched.t2s",
                                    options, out, err),
              runner::ExitPassed)
        << err.str();
    EXPECT_EQ(FirstDifference(WithoutSettings(WindowDump(*app)),
                              WithoutSettings(ReadTextFile(Dir() / "replay.json"))),
              "");
    // The game widget holds a drawn frame of the game it took over.
    EXPECT_FALSE(app->Frame().View()->Frame().isNull());

    // And it goes on: keys reach it again.
    app->Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Frame()));
    // P changes the message lines of a game in play, so an unchanged copy would mean the key never
    // reached the game.
    const auto lines = app->View().messageLines;
    Press(Qt::Key_P);
    EXPECT_NE(app->View().messageLines, lines);
}

TEST_F(WatchTest, WhileAScriptPlaysKeysReachNeitherGameItPausesAndStopBringsBackTheOwnGame) {
    // The own game is in play, with its timers running.
    app->View().GameMode = Mode::Play;
    app->View().RestartIdleTimer();
    const std::string own = WindowDump(*app);
    const fs::path script = WriteScript(
        "seed 3\nset setting.Settings.FirstTime 0\nwait 60000\npress Esc\nwait 60000\n");
    ASSERT_EQ(app->Watch(script), "");
    Watcher* watcher = app->ActiveWatcher();
    ASSERT_NE(watcher, nullptr);
    // The keys below must come while the session runs, not before it starts.
    ASSERT_TRUE(QTest::qWaitFor([watcher] { return watcher->Session().Started(); }, 5000));

    // Keys reach neither the watched game nor the own one.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Right, Qt::Key_P}) Press(key);
    EXPECT_EQ(watcher->Session().View().GameMode, Mode::Introduction);
    EXPECT_FALSE(app->Host().TimerRunning(Timer::Idle));  // the own game waits

    // Paused, the script's clock stands still; played on, it moves.
    BarAction(QStringLiteral("Pause"))->trigger();
    const int64_t paused = watcher->Session().Host().Now();
    QTest::qWait(300);
    EXPECT_EQ(watcher->Session().Host().Now(), paused);
    BarAction(QStringLiteral("Pause"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [watcher, paused] { return watcher->Session().Host().Now() > paused; }, 5000));

    BarAction(QStringLiteral("Stop"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return app->ActiveWatcher() == nullptr; }, 5000));
    // Pending events run first, so the toolbar is already gone when it is looked up.
    QCoreApplication::processEvents();
    EXPECT_EQ(app->Frame().findChild<QToolBar*>(QStringLiteral("watching")), nullptr);
    EXPECT_EQ(app->PlayFolder(), Dir() / "own");
    EXPECT_EQ(FirstDifference(own, WindowDump(*app)), "");
    EXPECT_TRUE(app->Host().TimerRunning(Timer::Idle));
}

TEST_F(WatchTest, ARecordingPlaysOnTheDataBesideItAndABrokenScriptIsRefused) {
    const fs::path script = WriteScript("press A\n");
    // Until the data folder beside the script exists, the given fallback comes back unchanged.
    EXPECT_EQ(Watcher::DataFolderFor(script, "world"), "world");
    fs::create_directories(Recorder::DataFolderOf(script));
    EXPECT_EQ(Watcher::DataFolderFor(script, "world"), Recorder::DataFolderOf(script));

    const fs::path broken = WriteScript("press A\nfrobnicate\n");
    const std::string error = app->Watch(broken);
    EXPECT_NE(error.find(":2: unknown command"), std::string::npos) << error;
    EXPECT_EQ(app->ActiveWatcher(), nullptr);
    EXPECT_FALSE(app->Frame().Watching());
}

TEST_F(WatchTest, TheWalkthroughCanBeWatchedToItsEnd) {
    const fs::path walkthrough =
        fs::path(TELLUR2_SOURCE_DIR) / "tests" / "scenarios" / "walkthrough.t2s";
    ASSERT_EQ(app->Watch(walkthrough), "");
    BarAction(QStringLiteral("Fastest"))->trigger();
    SeenBox seen;
    // No declines the take-over, so the window returns to its own play folder, as the last check
    // expects.
    AnswerNextMessageBox(QMessageBox::No, &seen);
    ASSERT_TRUE(QTest::qWaitFor([this] { return app->ActiveWatcher() == nullptr; }, 120000));
    // Every expectation of the walkthrough held on the way.
    EXPECT_EQ(seen.text.toStdString().find("expected"), std::string::npos)
        << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(QStringLiteral("Take over")));
    EXPECT_EQ(app->PlayFolder(), Dir() / "own");
}
