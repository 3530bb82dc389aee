// Pause: the game's clock stops while a menu, a dialog or a message box is
// open, while the window is in the background, and by hand; its timers go on
// with the time they had left.

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "core/game_view.h"
#include "shell/game_widget.h"
#include "shell/keys_dialog.h"
#include "shell/main_frame.h"
#include "shell/pause_control.h"
#include "shell/qt_host.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

class ClockStopTest : public ShellTest {};

TEST_F(ClockStopTest, AStoppedClockFiresNothingAndTimersGoOnWithTheTimeTheyHadLeft) {
    QtHost host;
    std::vector<Timer> ticks;
    host.onTimer = [&](Timer id) { ticks.push_back(id); };
    constexpr int Period = 600;
    host.StartTimer(Timer::Idle, Period);
    QTest::qWait(Period / 2);
    host.SetClockStopped(true);
    ASSERT_TRUE(ticks.empty());
    const int left = host.TimerRemaining(Timer::Idle);
    ASSERT_GT(left, 0);
    ASSERT_LT(left, Period);
    // A timer started while the clock stands waits its whole period from then.
    host.StartTimer(Timer::Flight, 2 * Period);
    EXPECT_EQ(host.TimerRemaining(Timer::Flight), 2 * Period);

    QTest::qWait(Period + 100);  // longer than any of them has left
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(host.TimerRemaining(Timer::Idle), left);
    EXPECT_TRUE(host.TimerRunning(Timer::Idle));
    EXPECT_EQ(host.TimerInterval(Timer::Idle), Period);

    // On again: nothing fires as if the stopped time had passed.
    host.SetClockStopped(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ticks.empty());
    EXPECT_LE(host.TimerRemaining(Timer::Idle), left);
    EXPECT_GT(host.TimerRemaining(Timer::Idle), left - 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 5 * Period));
    EXPECT_EQ(ticks.front(), Timer::Idle);
    // After the tick that used up what was left, whole periods again.
    EXPECT_EQ(host.TimerInterval(Timer::Idle), Period);
    EXPECT_GT(host.TimerRemaining(Timer::Idle), left);
}

TEST_F(ClockStopTest, KilledAndRestartedWhileStopped) {
    QtHost host;
    int ticks = 0;
    host.onTimer = [&](Timer) { ++ticks; };
    host.StartTimer(Timer::Animation, 50);
    host.StartTimer(Timer::Idle, 50);
    host.SetClockStopped(true);
    host.KillTimer(Timer::Animation);
    host.StartTimer(Timer::Idle, 80);  // a restart takes its new period, from the start
    EXPECT_FALSE(host.TimerRunning(Timer::Animation));
    EXPECT_EQ(host.TimerRemaining(Timer::Idle), 80);
    host.SetClockStopped(false);
    EXPECT_FALSE(host.TimerRunning(Timer::Animation));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    EXPECT_EQ(ticks, 1);  // the killed one never comes
}

// A saved state is taken and loaded from a menu, while the clock stands: the
// held timers are what it keeps, and a resumed timer waits with the rest.
TEST_F(ClockStopTest, RunningTimersAndResumeWhileTheClockStands) {
    QtHost host;
    int ticks = 0;
    host.onTimer = [&](Timer) { ++ticks; };
    constexpr int Period = 800;
    host.StartTimer(Timer::Idle, Period);
    host.StartTimer(Timer::Animation, Period);
    QTest::qWait(Period / 4);
    host.SetClockStopped(true);
    const std::vector<TimerRun> held = host.RunningTimers();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].id, Timer::Idle);  // in start order
    EXPECT_EQ(held[1].id, Timer::Animation);
    for (const TimerRun& run : held) {
        EXPECT_EQ(run.periodMs, Period);
        EXPECT_EQ(run.dueInMs, host.TimerRemaining(run.id));
        EXPECT_LT(run.dueInMs, Period);
    }

    host.KillAllTimers();
    host.ResumeTimer(Timer::Flight, 4000, 120);
    EXPECT_TRUE(host.TimerRunning(Timer::Flight));
    EXPECT_EQ(host.TimerRemaining(Timer::Flight), 120);
    QTest::qWait(300);  // more than it has left: it waits while the clock stands
    EXPECT_EQ(ticks, 0);
    const std::vector<TimerRun> resumed = host.RunningTimers();
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].dueInMs, 120);
    EXPECT_EQ(resumed[0].periodMs, 4000);

    host.SetClockStopped(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    EXPECT_EQ(host.TimerInterval(Timer::Flight), 4000);
    EXPECT_GT(host.TimerRemaining(Timer::Flight), 2000);  // then whole periods
}

class WindowPauseTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = OpenApp();
        // In play, with an idle pass of 100 ms, so that the test need not wait
        // five seconds for a turn to pass by itself; each pass is counted.
        View().GameMode = Mode::Play;
        View().PromptState = Prompt::Command;
        auto view = app->Host().onTimer;
        app->Host().onTimer = [this, view](Timer id) {
            if (id == Timer::Idle) ++idlePasses;
            view(id);
        };
        ShortIdlePass();
    }
    // Every turn's end sets the game's own five seconds again.
    void ShortIdlePass() { app->Host().StartTimer(Timer::Idle, IdleMs); }
    CMainFrame& Frame() { return app->Frame(); }
    CTellur2View& View() { return app->View(); }
    QtHost& Host() { return app->Host(); }
    QString StatusText() { return Frame().statusBar()->findChild<QLabel*>("Notice")->text(); }

    static constexpr int IdleMs = 100;
    std::unique_ptr<CTellur2App> app;
    int idlePasses = 0;
};

// Whatever the window opens, no turn passes while it is open, and the idle
// pass goes on after it closes.
TEST_F(WindowPauseTest, NoTurnPassesWhileAMenuADialogOrAMessageBoxIsOpen) {
    struct Seen {
        int passes = -1;
        bool stopped = false;
        QString status;
    };
    const auto look = [this](Seen& seen) {
        QTest::qWait(5 * IdleMs);
        seen = Seen{idlePasses, Host().ClockStopped(), StatusText()};
    };
    const struct {
        const char* what;
        std::function<void(Seen&)> open;  // opens it, looks, closes it
    } cases[] = {
        {"Help > Keys",
         [&](Seen& seen) {
             WhenModalOpens<KeysDialog>([&](KeysDialog* keys) {
                 look(seen);
                 keys->reject();
             });
             Frame().Action(WindowCommand::Keys)->trigger();
         }},
        {"the game's own question (Reset Game?)",
         [&](Seen& seen) {
             WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
                 look(seen);
                 box->button(QMessageBox::No)->click();
             });
             Frame().Action(MenuCommand::Reset)->trigger();
         }},
        {"the Game menu",
         [&](Seen& seen) {
             QMenu* game = Frame().menuBar()->actions().front()->menu();
             game->popup(QPoint(0, 0));
             look(seen);
             game->close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShortIdlePass();
        idlePasses = 0;
        Seen seen;
        c.open(seen);
        EXPECT_EQ(seen.passes, 0);
        EXPECT_TRUE(seen.stopped);
        EXPECT_EQ(seen.status, QStringLiteral("Paused while a menu or dialog is open."));
        EXPECT_FALSE(Host().ClockStopped());
        EXPECT_EQ(StatusText(), QString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return idlePasses > 0; }, 20 * IdleMs));
        EXPECT_EQ(View().GameMode, Mode::Play);
    }
}

TEST_F(WindowPauseTest, AModelessPanelLetsTheGameRunBesideIt) {
    QDialog panel(&Frame());
    panel.setModal(false);
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Host().ClockStopped());
    EXPECT_TRUE(QTest::qWaitFor([&] { return idlePasses > 0; }, 20 * IdleMs));
    panel.close();
}

// Game > Pause, its keys, and the keys of the game while it stands.
TEST_F(WindowPauseTest, PauseByHandTakesNoKeysAndItsKeysNeverReachTheGame) {
    View().sleepTurns = 100;  // every key that reaches the game ends a turn
    QWindow* window = Frame().windowHandle();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int modifierPresses;  // Ctrl alone is a key of the game, pressed before P
    } pauseKeys[] = {{Qt::Key_Pause, Qt::NoModifier, 0}, {Qt::Key_P, Qt::ControlModifier, 1}};
    for (const auto& k : pauseKeys) {
        const int before = View().sleepTurns;
        ShortIdlePass();
        QTest::keyClick(window, k.key, k.modifiers);
        ASSERT_TRUE(Frame().Pauses().PausedByHand()) << k.key;
        EXPECT_EQ(View().sleepTurns, before - k.modifierPresses) << "the pause key reached the game";
        EXPECT_TRUE(Frame().Action(WindowCommand::Pause)->isChecked());
        EXPECT_TRUE(Host().ClockStopped());
        EXPECT_TRUE(StatusText().startsWith(QStringLiteral("Paused: Game > Pause")));
        idlePasses = 0;
        QTest::keyClick(window, Qt::Key_Right);  // a game key, ignored
        QTest::qWait(3 * IdleMs);
        EXPECT_EQ(idlePasses, 0);
        // The same keys go on, and reach the game neither.
        QTest::keyClick(window, k.key, k.modifiers);
        EXPECT_FALSE(Frame().Pauses().PausedByHand());
        EXPECT_FALSE(Host().ClockStopped());
        EXPECT_EQ(View().sleepTurns, before - k.modifierPresses);
    }
    // The game goes on: keys reach it again, and so does the idle pass.
    const int asleep = View().sleepTurns;
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_EQ(View().sleepTurns, asleep - 1);
    ShortIdlePass();
    EXPECT_TRUE(QTest::qWaitFor([&] { return idlePasses > 0; }, 20 * IdleMs));
}

TEST_F(WindowPauseTest, TheWindowInTheBackgroundPausesUnlessTheSettingSaysNo) {
    PauseControl& pauses = Frame().Pauses();
    EXPECT_TRUE(Frame().Action(WindowCommand::PauseWhenInactive)->isChecked());
    pauses.SetActive(false);
    EXPECT_TRUE(Host().ClockStopped());
    EXPECT_EQ(StatusText(), QStringLiteral("Paused while the window is in the background."));
    pauses.SetActive(true);
    EXPECT_FALSE(Host().ClockStopped());

    Frame().Action(WindowCommand::PauseWhenInactive)->trigger();  // off
    EXPECT_EQ(StoredValue(QStringLiteral("Window/PauseWhenInactive")).toInt(), 0);
    pauses.SetActive(false);
    EXPECT_FALSE(Host().ClockStopped());
    EXPECT_EQ(StatusText(), QString());
    pauses.SetActive(true);

    // The setting outlives the window.
    app.reset();
    app = std::make_unique<CTellur2App>(Dir());
    app->InitInstance();
    EXPECT_FALSE(Frame().Action(WindowCommand::PauseWhenInactive)->isChecked());
    EXPECT_FALSE(Frame().Pauses().PauseWhenInactive());
}
