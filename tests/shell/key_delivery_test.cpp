// Key presses through the real window: every key reaches the game, but the
// keys the window keeps for itself (full screen, the menu bar's Alt).

#include <QTest>
#include <QWindow>
#include <memory>

#include "core/game_view.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

namespace {
using namespace key_modifiers;
}  // namespace

class KeyDeliveryTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = OpenApp();
        ASSERT_TRUE(Frame().View()->hasFocus());
    }
    CMainFrame& Frame() { return app->Frame(); }
    CTellur2View& View() { return app->View(); }
    // A key pressed and released in the window, as the window system sends
    // it: the window's shortcuts first, then the widget with the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Frame().windowHandle(), key, modifiers);
    }

    std::unique_ptr<CTellur2App> app;
};

TEST_F(KeyDeliveryTest, TabAndShiftTabMoveTheIntroductionOn) {
    ASSERT_EQ(View().GameMode, Mode::Introduction);
    const int slide = View().slideIndex;
    Press(Qt::Key_Tab);
    EXPECT_EQ(View().slideIndex, slide + 1);
    Press(Qt::Key_Backtab, Shift);
    EXPECT_EQ(View().slideIndex, slide + 2);
    EXPECT_TRUE(Frame().View()->hasFocus());
}

TEST_F(KeyDeliveryTest, EveryKeyEndsASleepingTurnButThoseTheWindowKeeps) {
    View().GameMode = Mode::Play;
    View().sleepTurns = 100;
    // A modifier held with a key is a press of its own, as on a keyboard.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;  // that reach the game
    } cases[] = {
        {Qt::Key_Shift, None, 1},  // modifiers alone
        {Qt::Key_Control, None, 1},
        {Qt::Key_CapsLock, None, 1},
        {Qt::Key_Backspace, None, 1},  // keys the game has no use for
        {Qt::Key_Comma, None, 1},
        {Qt::Key_Home, Keypad, 1},
        {Qt::Key_F6, None, 1},
        {Qt::Key_Z, Ctrl, 2},      // Ctrl, then Ctrl+Z: no accelerator takes it
        {Qt::Key_F11, None, 0},    // full screen
        {Qt::Key_F5, None, 0},     // quick save
        {Qt::Key_F9, None, 0},     // quick load: the turns as F5 kept them
        {Qt::Key_F5, Shift, 2},    // Shift, then Shift+F5: the game's
        {Qt::Key_Return, Alt, 0},  // full screen again
        {Qt::Key_Q, Alt, 0},       // Alt with anything is the menu bar's
        {Qt::Key_Alt, None, 0},
    };
    for (const auto& c : cases) {
        const int before = View().sleepTurns;
        Press(c.key, c.modifiers);
        EXPECT_EQ(View().sleepTurns, before - c.presses)
            << std::hex << c.key << " " << c.modifiers.toInt();
        if (c.key == Qt::Key_F11) {
            EXPECT_TRUE(Frame().isFullScreen());
        }
    }
    EXPECT_FALSE(Frame().isFullScreen());
    EXPECT_EQ(View().GameMode, Mode::Play);
}

TEST_F(KeyDeliveryTest, F1LeavesTheStatisticsPage) {
    View().GameMode = Mode::Statistics;
    Press(Qt::Key_F1);
    EXPECT_EQ(View().GameMode, Mode::Play);
}

// F1..F11 and the keypad's operators share their codes with the lower-case
// letters; they type nothing and run no command.
TEST_F(KeyDeliveryTest, FunctionKeysAreNoLetters) {
    View().GameMode = Mode::Play;
    for (Prompt prompt : {Prompt::FreeText, Prompt::Command}) {
        View().PromptState = prompt;
        const auto lines = View().messageLines;
        Press(Qt::Key_F1);                // "p"
        Press(Qt::Key_F10);               // "y"
        Press(Qt::Key_Asterisk, Keypad);  // "j"
        Press(Qt::Key_Plus, Keypad);      // "k"
        EXPECT_EQ(View().messageLines, lines) << prompt;
        EXPECT_EQ(View().PromptState, prompt);
        EXPECT_EQ(View().typedCount, 0);
    }
    View().PromptState = Prompt::FreeText;
    Press(Qt::Key_P, Shift);
    EXPECT_EQ(View().typedCount, 1);
}
