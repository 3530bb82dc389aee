// Key routing by mode and the five timers on the virtual clock.

#include "test_support.h"

using InputTest = ViewTest;

// The idle timer is not started here, and OnDestroy stops the two timers it started.
TEST_F(InputTest, InitialUpdateStartsSlidesAndAnimation) {
    view->OnInitialUpdate();
    EXPECT_EQ(host.TimerPeriod(Timer::Slides), 7000);
    EXPECT_EQ(host.TimerPeriod(Timer::Animation), 300);
    EXPECT_FALSE(host.TimerRunning(Timer::Idle));
    view->OnDestroy();
    EXPECT_FALSE(host.TimerRunning(Timer::Slides));
    EXPECT_FALSE(host.TimerRunning(Timer::Animation));
}

TEST_F(InputTest, DestroyLeavesFlightAndSpaceTimersAlone) {
    // OnDestroy stops the idle timer but leaves the flight and space timers running.
    host.StartTimer(Timer::Flight, TimerMs::Flight);
    host.StartTimer(Timer::Space, TimerMs::Space);
    view->RestartIdleTimer();
    view->OnDestroy();
    EXPECT_FALSE(host.TimerRunning(Timer::Idle));
    EXPECT_TRUE(host.TimerRunning(Timer::Flight));
    EXPECT_TRUE(host.TimerRunning(Timer::Space));
}

TEST_F(InputTest, IdleTimerPassesEveryFiveSecondsOnlyInPlay) {
    // The idle timer fires every 5000 ms. Before play it changes nothing. EnterPlay restarts it,
    // so the first "CMD: PASS" comes at exactly 5000 ms after that, and each later pass moves the
    // cursor down one line.
    view->RestartIdleTimer();
    host.Advance(5000);  // introduction: ignored
    EXPECT_EQ(view->currentLine, 0);
    EnterPlay();
    host.Advance(4999);
    EXPECT_EQ(view->currentLine, 0);
    host.Advance(1);
    EXPECT_EQ(view->currentLine, 1);
    EXPECT_EQ(view->messageLines[0], "CMD: PASS");
    host.Advance(5000);
    EXPECT_EQ(view->currentLine, 2);
}

TEST_F(InputTest, AKeyRestartsNothingButAnEndedTurnReArmsTheIdleTimer) {
    EnterPlay();
    host.Advance(3000);
    view->PromptState = Prompt::FreeText;
    // Ending the turn re-arms the idle timer at 3000 ms. The pass therefore arrives at 8000 ms,
    // not at 5000 ms after EnterPlay, and it lands on the line after the finished input.
    view->OnKeyDown(Key::Enter);  // ends the turn at 3000 ms
    host.Advance(4999);
    EXPECT_EQ(view->messageLines[1], "CMD: ");
    host.Advance(1);
    EXPECT_EQ(view->messageLines[1], "CMD: PASS");
}

TEST_F(InputTest, AnimationTickActsInPlayDeadAndEndingOnly) {
    view->OnInitialUpdate();
    view->tileSet[0] = 0xAB;  // water's first row
    const struct {
        Mode mode;
        bool animates;
    } cases[] = {{Mode::Introduction, false}, {Mode::TitleMenu, false}, {Mode::Statistics, false},
                 {Mode::Play, true},          {Mode::Dead, true},       {Mode::Ending, true}};
    for (const auto& c : cases) {
        view->GameMode = c.mode;
        // Killing the slides timer leaves only the 300 ms animation tick. Each case then advances
        // one period and expects both a tileSet change and at least one more frame exactly in the
        // animating modes.
        host.KillTimer(Timer::Slides);
        const auto before = view->tileSet;
        const int frames = host.framesShown;
        host.Advance(300);
        EXPECT_EQ(view->tileSet != before, c.animates) << "mode " << c.mode;
        EXPECT_EQ(host.framesShown > frames, c.animates) << "mode " << c.mode;
    }
}

TEST_F(InputTest, KeysAreIgnoredWhenDeadOrInTheEnding) {
    // In both modes keys change neither the lines nor the mode, and no frame is redrawn.
    for (Mode mode : {Mode::Dead, Mode::Ending}) {
        view->GameMode = mode;
        const auto lines = view->messageLines;
        const int frames = host.framesShown;
        view->OnKeyDown('A');
        view->OnKeyDown(Key::Enter);
        EXPECT_EQ(view->messageLines, lines);
        EXPECT_EQ(host.framesShown, frames);
        EXPECT_EQ(view->GameMode, mode);
    }
}

TEST_F(InputTest, AKeyInALadderOrUnknownPromptOnlyRedraws) {
    EnterPlay();
    // For the ladder prompt and for out-of-range prompt values, a key redraws exactly one frame
    // and changes neither the lines nor the state.
    for (Prompt state : {Prompt::LadderSpell, Prompt{31}, Prompt{-1}, Prompt{1000}}) {
        view->PromptState = state;
        const auto lines = view->messageLines;
        const int frames = host.framesShown;
        view->OnKeyDown('A');
        EXPECT_EQ(view->messageLines, lines);
        EXPECT_EQ(view->PromptState, state);
        EXPECT_EQ(host.framesShown, frames + 1);
    }
}

TEST_F(InputTest, StatisticsAndOverviewPagesReturnToPlayOnAnyKey) {
    EnterPlay();
    view->GameMode = Mode::Statistics;
    // Leaving the statistics page writes no line, so the cursor stays at 0.
    view->OnKeyDown('X');
    EXPECT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(view->currentLine, 0);

    view->GameMode = Mode::Overview;
    view->OnKeyDown('X');
    EXPECT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(view->currentLine, 1);  // an empty message closed the line
    EXPECT_EQ(view->messageLines[0], "CMD: ");
}

TEST_F(InputTest, TimersStartedAgainRestartTheirPeriod) {
    // A restart resets the period. The timer starts at 0 and is restarted at 4000, so the pass
    // comes at 9000: nothing at 8999, one line at 9000.
    host.StartTimer(Timer::Idle, 5000);
    host.Advance(4000);
    host.StartTimer(Timer::Idle, 5000);
    EnterPlay();  // restarts it once more at 4000
    host.Advance(4999);
    EXPECT_EQ(view->currentLine, 0);
    host.Advance(1);
    EXPECT_EQ(view->currentLine, 1);
}

TEST_F(InputTest, ResetGameAnsweredNoChangesNothing) {
    EnterPlay();
    host.StartTimer(Timer::Flight, TimerMs::Flight);
    view->player.location = "25";
    view->torchTurns = 40;
    // The queued answer replies to the host's question. "No" leaves the mode, the torch turns and
    // both timers as they were.
    host.answers.push_back(MessageResult::No);
    view->ResetGame();
    EXPECT_EQ(host.messages.back().caption, "Reset Game?");
    EXPECT_EQ(host.messages.back().text, "Are you sure you want to reset to introduction?");
    EXPECT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(view->torchTurns, 40);
    EXPECT_TRUE(host.TimerRunning(Timer::Idle));
    EXPECT_TRUE(host.TimerRunning(Timer::Flight));
}

TEST_F(InputTest, ResetGameAnsweredYesLeavesDeathForTheIntroduction) {
    view->OnInitialUpdate();
    EnterPlay();
    view->GameMode = Mode::Dead;
    view->xeno = 2;
    host.StartTimer(Timer::Space, TimerMs::Space);
    // "Yes" works even from death. It returns to the introduction, sets xeno from 2 to 6, restarts
    // slides at 7000 ms, keeps the animation running and stops the idle and space timers.
    host.answers.push_back(MessageResult::Yes);
    view->ResetGame();
    EXPECT_EQ(view->GameMode, Mode::Introduction);
    EXPECT_EQ(view->xeno, 6);
    EXPECT_EQ(host.TimerPeriod(Timer::Slides), 7000);
    EXPECT_TRUE(host.TimerRunning(Timer::Animation));
    EXPECT_FALSE(host.TimerRunning(Timer::Idle));
    EXPECT_FALSE(host.TimerRunning(Timer::Space));
}
