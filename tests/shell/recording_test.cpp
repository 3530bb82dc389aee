// Game > Record writes the game played in the window as a script, and the
// headless runner replays it to the same state.

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/game_view.h"
#include "data/default_world.h"
#include "hosting/script_host.h"
#include "runner/runner.h"
#include "hosting/value_dump.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/player_generation_dialog.h"
#include "shell/qt_host.h"
#include "shell/recorder.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

namespace fs = std::filesystem;

namespace {

using Model = CharacterDialogModel;

class RecordingTest : public ShellTest {
protected:
    // A failed copy ends SetUp at once, because `ASSERT_NO_FATAL_FAILURE` turns a fatal failure
    // inside the helper into one here.
    void SetUp() override {
        ShellTest::SetUp();
        // The game plays in the test's folder, on a copy of the default world.
        ASSERT_NO_FATAL_FAILURE(CopyBuiltWorld(Dir()));
    }
};

}  // namespace

TEST_F(RecordingTest, AGamePlayedInTheWindowReplaysHeadlessToTheSameDump) {
    CTellur2App app(Dir());
    app.InitInstance();
    const fs::path file = Dir() / "recordings" / "game.t2s";
    // An empty string means success; any other text describes why recording could not start.
    ASSERT_EQ(app.StartRecording(file), "");
    EXPECT_TRUE(app.Host().Recording());
    GameWidget* widget = app.Frame().View();

    QTest::keyClick(widget, Qt::Key_Escape);
    ASSERT_EQ(app.View().GameMode, Mode::TitleMenu);
    // Points left over: OK asks whether to go on, and the player says yes.
    WhenModalOpens<PlayerGenerationDialog>([](PlayerGenerationDialog* d) {
        d->NameEdit()->setText(QStringLiteral("Ada"));
        const char* values[6] = {"20", "15", "10", "10", "10", "10"};
        for (int i = 0; i < 6; ++i)
            d->AttributeEdit(static_cast<Model::Attribute>(i))
                ->setText(QString::fromLatin1(values[i]));
        d->Radio(Model::Gender, 1)->click();
        d->Radio(Model::Race, 1)->click();
        d->Radio(Model::Class, 2)->click();
        // The answer is queued before OK because the question about unspent points opens modally.
        // With 20 and 15 in the first two fields, 15 of the 30 points stay unspent, so the
        // question is asked.
        AnswerNextMessageBox(QMessageBox::Yes);
        d->OkButton()->click();
    });
    QTest::keyClick(widget, Qt::Key_C);
    QTest::keyClick(widget, Qt::Key_P);
    ASSERT_EQ(app.View().GameMode, Mode::Play);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) QTest::keyClick(widget, key);
    // Waiting longer than the idle period lets the idle timer pass a turn. The recording must
    // capture that as time, and the "CMD: PASS" line proves the turn happened.
    QTest::qWait(TimerMs::Idle + 600);  // the idle timer passes a turn; the tiles animate
    const auto& lines = app.View().messageLines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("CMD: PASS", 0) == 0; }));
    app.Frame().Action(MenuCommand::Red)->trigger();
    // The No is queued before Reset is triggered, since Reset's question is modal.
    AnswerNextMessageBox(QMessageBox::No);
    app.Frame().Action(MenuCommand::Reset)->trigger();
    QTest::keyClick(widget, Qt::Key_J);
    // Two animation periods give the timers time to tick before the recording stops, so the replay
    // has to reproduce those ticks too.
    QTest::qWait(2 * TimerMs::Animation);

    fs::path written;
    ASSERT_EQ(app.StopRecording(&written), "");
    EXPECT_EQ(written, file);
    EXPECT_FALSE(app.Host().Recording());
    ASSERT_EQ(app.View().GameMode, Mode::Play);
    // The window's state is dumped only after recording stops, so it is the state the finished
    // script must reach.
    const std::string windowDump = WindowDump(app);

    const std::string script = ReadTextFile(file);
    // The dialog line records the name, the six attribute texts, then the choices by name: gender
    // 1 as female, race 1 as elf, class 2 as wizard. The answers appear as their own lines.
    for (const char* line :
         {"\nseed ", "\npress Esc\n",
          "\ndialog \"Ada\" \"20\" \"15\" \"10\" \"10\" \"10\" \"10\" female elf wizard\n",
          "\nanswer yes\n", "\npress C\n", "\nmenu red\n", "\nanswer no\n", "\nmenu reset\n",
          "\nwait "})
        EXPECT_NE(script.find(line), std::string::npos) << line << " is not in\n" << script;

    runner::RunOptions options;
    // The replay reads the data folder that opening the recording filled. The dump goes to
    // `outputDir`, where it is read back below.
    options.dataDir = Recorder::DataFolderOf(file);
    options.outputDir = Dir();
    std::ostringstream out, err;
    ASSERT_EQ(runner::RunScriptText(script + "dump replay.json\n", "game.t2s", options, out, err),
              runner::ExitPassed)
        << err.str() << out.str();
    // Every answer was asked for, in the order it was given.
    EXPECT_EQ(out.str().find("no answer queued"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("never asked for"), std::string::npos) << out.str();
    // An empty first difference means the replayed dump matches the window's dump exactly.
    EXPECT_EQ(FirstDifference(windowDump, ReadTextFile(Dir() / "replay.json")), "");
}

// The recording keeps the game's clock: the time the game stood paused is no
// time for it, and the replay comes to the same state.
TEST_F(RecordingTest, APausedGameRecordsNoTimeWhileItStands) {
    CTellur2App app(Dir());
    app.InitInstance();
    const fs::path file = Dir() / "recordings" / "paused.t2s";
    // Real time is measured from before the recording starts, so it bounds every wait the script
    // could hold.
    QElapsedTimer real;
    real.start();
    ASSERT_EQ(app.StartRecording(file), "");
    GameWidget* widget = app.Frame().View();
    QTest::keyClick(widget, Qt::Key_Escape);
    QTest::keyClick(widget, Qt::Key_D);  // the demonstration: its cards come by a timer
    constexpr int Stood = 1500;
    // Pause stops the game's clock, and the host must report that before the pause begins.
    app.Frame().Action(WindowCommand::Pause)->trigger();
    ASSERT_TRUE(app.Host().ClockStopped());
    QTest::qWait(Stood);
    app.Frame().Action(WindowCommand::Pause)->trigger();
    QTest::qWait(TimerMs::Animation);
    ASSERT_EQ(app.StopRecording(), "");
    const int64_t elapsed = real.elapsed();
    const std::string windowDump = WindowDump(app);

    const std::string script = ReadTextFile(file);
    int64_t waited = 0;
    const std::regex wait("\nwait ([0-9]+)\n");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), wait);
         it != std::sregex_iterator(); ++it)
        waited += std::stoll((*it)[1].str());
    // The script's waits plus the paused span must fit inside the real time that passed. For
    // example, if 2100 ms passed, the waits may total at most 600 ms, which would be impossible if
    // the 1500 ms pause had been recorded.
    EXPECT_LE(waited + Stood, elapsed) << script;

    runner::RunOptions options;
    options.dataDir = Recorder::DataFolderOf(file);
    options.outputDir = Dir();
    std::ostringstream out, err;
    ASSERT_EQ(runner::RunScriptText(script + "dump replay.json\n", "paused.t2s", options, out, err),
              runner::ExitPassed)
        << err.str() << out.str();
    EXPECT_EQ(FirstDifference(windowDump, ReadTextFile(Dir() / "replay.json")), "");
}

TEST_F(RecordingTest, RecordingsAreNamedByDateAndNeverReplaceAnother) {
    const fs::path folder = Dir() / "recordings";
    const fs::path first = Recorder::DefaultFile(folder);
    EXPECT_EQ(first.parent_path(), folder);
    EXPECT_EQ(first.extension(), ".t2s");
    // Default names start with "recording-20" and end in ".t2s", inside the given folder.
    EXPECT_EQ(first.filename().string().rfind("recording-20", 0), 0u) << first;

    Recorder recorder;
    // Opening a recording also copies the game's data beside it, into the folder `DataFolderOf`
    // names.
    ASSERT_EQ(recorder.Open(first, Dir()), "");
    EXPECT_TRUE(fs::exists(Recorder::DataFolderOf(first) / "mapx20"));
    // Once the first file exists, the next default name differs from it.
    const fs::path second = Recorder::DefaultFile(folder);
    EXPECT_NE(second, first);
    Recorder again;
    // Opening a path that already holds a recording fails with an error text, and leaves the first
    // one as it is.
    EXPECT_NE(again.Open(first, Dir()), "");  // the first one stays as it is
    EXPECT_EQ(recorder.Close(), "");
}

TEST_F(RecordingTest, ClosingTheWindowEndsTheRecordingWithTheExit) {
    CTellur2App app(Dir());
    app.InitInstance();
    const fs::path file = Dir() / "recordings" / "closed.t2s";
    ASSERT_EQ(app.StartRecording(file), "");
    GameWidget* widget = app.Frame().View();
    QTest::keyClick(widget, Qt::Key_Escape);
    // The dialog is cancelled as soon as it opens modally. The recording must still capture that
    // outcome.
    WhenModalOpens<PlayerGenerationDialog>([](PlayerGenerationDialog* d) { d->reject(); });
    QTest::keyClick(widget, Qt::Key_C);
    QTest::qWait(TimerMs::Animation);
    app.Frame().close();
    EXPECT_FALSE(app.Host().Recording());

    const std::string script = ReadTextFile(file);
    // Real time passes between the events, so a wait may stand between them.
    EXPECT_TRUE(std::regex_search(script, std::regex("\ndialog cancel\n(wait [0-9]+\n)?press C\n")))
        << script;
    ASSERT_GE(script.size(), 10u);
    // Closing the window is recorded as a final "menu exit" line, so the recording ends on the
    // exit.
    EXPECT_EQ(script.substr(script.size() - 10), "menu exit\n") << script;
    runner::RunOptions options;
    options.dataDir = Recorder::DataFolderOf(file);
    std::ostringstream out, err;
    EXPECT_EQ(runner::RunScriptText(script, "closed.t2s", options, out, err), runner::ExitPassed)
        << err.str() << out.str();
    // Replaying must run every line of the script, the closing "menu exit" included.
    EXPECT_EQ(out.str().find("not run"), std::string::npos) << out.str();
}

TEST_F(RecordingTest, TheTitleBarIsMarkedWhileARecordingRuns) {
    CTellur2App app(Dir());
    app.InitInstance();
    const QString plain = app.Frame().windowTitle();
    EXPECT_FALSE(plain.contains(QStringLiteral("Recording"), Qt::CaseInsensitive));
    ASSERT_EQ(app.StartRecording(Dir() / "recordings" / "marked.t2s"), "");
    // The mark is added after the plain title, and stopping the recording restores the plain title
    // exactly.
    EXPECT_TRUE(app.Frame().windowTitle().startsWith(plain));
    EXPECT_TRUE(app.Frame().windowTitle().contains(QStringLiteral("Recording")))
        << app.Frame().windowTitle().toStdString();
    ASSERT_EQ(app.StopRecording(), "");
    EXPECT_EQ(app.Frame().windowTitle(), plain);

    // Game > Record and Stop Recording mark it too.
    AnswerNextMessageBox(QMessageBox::Yes);
    app.Frame().Action(WindowCommand::Record)->trigger();
    ASSERT_TRUE(app.Host().Recording());
    EXPECT_TRUE(app.Frame().windowTitle().contains(QStringLiteral("Recording")));
    AnswerNextMessageBox(QMessageBox::Ok);
    app.Frame().Action(WindowCommand::StopRecording)->trigger();
    EXPECT_EQ(app.Frame().windowTitle(), plain);
}
