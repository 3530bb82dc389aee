// The message area, the end of turn and the free-text prompt.

#include "test_support.h"

using MessagesTest = ViewTest;

TEST_F(MessagesTest, ThreeMessagesFillTheAreaAndTheFourthScrolls) {
    view->PrintMessage("ONE", true);
    view->PrintMessage("TWO", false);
    view->PrintMessage("THREE", true);
    EXPECT_EQ(view->currentLine, 3);
    EXPECT_EQ(view->messageLines[0], "CMD: ONE");
    EXPECT_EQ(view->messageLines[1], "TWO");
    EXPECT_EQ(view->messageLines[2], "CMD: THREE");
    EXPECT_EQ(view->messageLines[3], "CMD: ");

    view->PrintMessage("FOUR", true);
    EXPECT_EQ(view->currentLine, 3);
    EXPECT_EQ(view->messageLines[0], "TWO");
    EXPECT_EQ(view->messageLines[1], "CMD: THREE");
    EXPECT_EQ(view->messageLines[2], "CMD: FOUR");
    EXPECT_EQ(view->messageLines[3], "CMD: ");
}

// EchoInput edits the current line without completing it. Append true adds to what is there ("CMD:
// ", then "ATTACK--", then "X"); false replaces the whole line.
TEST_F(MessagesTest, EchoInputChangesOnlyThePromptLine) {
    view->EchoInput("ATTACK--", true);
    view->EchoInput("X", true);
    EXPECT_EQ(view->messageLines[0], "CMD: ATTACK--X");
    view->EchoInput("NEW", false);
    EXPECT_EQ(view->messageLines[0], "NEW");
    EXPECT_EQ(view->currentLine, 0);
}

// The flag depends on the text alone. Exactly "PASS" sets it, whether appended or replacing. A
// different case, an extra mark or space, or empty text leaves it at 0.
TEST_F(MessagesTest, OnlyTheExactWordPassMarksAPassedTurn) {
    const struct {
        const char* text;
        bool append;
        int passed;
    } cases[] = {
        {"PASS", true, 1}, {"PASS", false, 1},  {"PASS!", true, 0},
        {"pass", true, 0}, {" PASS", false, 0}, {"", true, 0},
    };
    for (const auto& c : cases) {
        // Cleared before each print, so a case cannot pass on a flag left by the case before.
        view->passedTurn = 0;
        view->PrintMessage(c.text, c.append);
        EXPECT_EQ(view->passedTurn, c.passed) << '"' << c.text << '"';
    }
}

// The host hears every line as it leaves the area's current line: completed,
// or replaced before it was (the bare prompt and an empty line are no lines).
TEST_F(MessagesTest, TheHostHearsEveryPrintedLineInOrderBeyondTheFourShown) {
    host.printedLines.clear();
    view->PrintMessage("ONE", true);
    view->PrintMessage("TWO", false);
    view->EchoInput("HOW MUCH? ", false);  // replaces the bare prompt
    // The echo joins the replacing text to give "HOW MUCH? 5", still not completed.
    view->EchoInput("5", true);
    view->PrintMessage("", true);
    view->PrintMessage("", false);         // a blank line is printed too
    // An uncompleted line is heard at the moment it is replaced: "A STRANGE FORCE" when NEXT
    // replaces it, and NEXT when LAST does.
    view->EchoInput("A STRANGE FORCE", false);
    view->EchoInput("NEXT", false);        // replaced before it was completed
    view->PrintMessage("LAST", false);
    const std::vector<std::string> expected = {"CMD: ONE", "TWO", "HOW MUCH? 5", "",
                                               "A STRANGE FORCE", "NEXT", "LAST"};
    // The host's copy keeps all seven lines in order, while the area has scrolled twice (after the
    // blank line and after LAST).
    EXPECT_EQ(std::vector<std::string>(host.printedLines.begin(), host.printedLines.end()),
              expected);
    // The area itself shows only its last four lines.
    EXPECT_EQ(view->messageLines, (std::array<std::string, 4>{"HOW MUCH? 5", "", "LAST", Cmd}));
}

// Death leaves its line on the prompt line; the reset that follows clears the
// area, and the log keeps the line.
TEST_F(MessagesTest, TheDeathLineReachesTheLogWhenResetClearsIt) {
    EnterPlay();
    view->player.name = "ARIA";
    view->PlayerDies();
    // Cleared so that only what the reset itself hands to the host is counted.
    host.printedLines.clear();
    // A Yes is queued as the host's scripted answer before the reset runs.
    host.answers.push_back(MessageResult::Yes);
    view->ResetGame();
    // The death line was never completed, so the host hears it only when the reset clears the
    // area, and hears nothing else.
    EXPECT_EQ(std::vector<std::string>(host.printedLines.begin(), host.printedLines.end()),
              std::vector<std::string>{"ARIA IS DEAD!"});
    EXPECT_EQ(view->messageLines[0], Cmd);
}

using EndTurnTest = ViewTest;

// foodTick counts turns that were not passed, from 0 to 4. The turn that would take it to 5 eats
// one food and wraps it to 0.
TEST_F(EndTurnTest, OneFoodEveryFifthTurnThatWasNotPassed) {
    EnterPlay();
    view->player.food = 10;
    view->foodTick = 0;
    // Turns 1 to 4 take the tick from 0 to 4 with no meal.
    for (int i = 0; i < 4; ++i) view->EndTurn();
    EXPECT_EQ(view->player.food, 10u);
    view->passedTurn = 1;
    view->EndTurn();  // passed: no meal, the counter stays
    EXPECT_EQ(view->player.food, 10u);
    EXPECT_EQ(view->foodTick, 4);
    // EndTurn clears the flag, so one PASS covers one turn only.
    EXPECT_EQ(view->passedTurn, 0);
    // The tick goes from 4 to 5, wraps to 0, and food drops from 10 to 9.
    view->EndTurn();
    EXPECT_EQ(view->player.food, 9u);
    EXPECT_EQ(view->foodTick, 0);
}

// An idle timeout prints "CMD: PASS", which sets passedTurn. The five turns it ends therefore
// leave both the food and the tick alone.
TEST_F(EndTurnTest, IdlePassesEatNothing) {
    EnterPlay();
    view->player.food = 10;
    host.Advance(5 * TimerMs::Idle);
    EXPECT_EQ(view->player.food, 10u);
    EXPECT_EQ(view->foodTick, 0);
    // currentLine points at the new prompt, so the line above it is the last one completed.
    EXPECT_EQ(view->messageLines[view->currentLine - 1], "CMD: PASS");
}

// Tick 4 and food 1 set up a case where the next counted turn eats the last food.
TEST_F(EndTurnTest, TheLastFoodKillsButAPassedTurnDoesNot) {
    EnterPlay();
    view->player.name = "ARIA";
    view->player.food = 1;
    view->foodTick = 4;
    view->passedTurn = 1;
    view->EndTurn();
    EXPECT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(view->player.food, 1u);

    // Gold and sleep are set to show what the death changes, and that the rest of the turn still
    // runs.
    view->player.gold = 50;
    view->sleepTurns = 2;
    // The tick wraps and food drops from 1 to 0, so the player dies: the mode becomes Dead and
    // gold becomes 0, yet sleepTurns still goes from 2 to 1.
    view->EndTurn();
    EXPECT_EQ(view->GameMode, Mode::Dead);
    EXPECT_EQ(view->player.food, 0u);
    EXPECT_EQ(view->player.gold, 0u);
    // The rest of the turn still runs after the death.
    EXPECT_EQ(view->sleepTurns, 1);
    EXPECT_EQ(view->PromptState, Prompt::Command);
}

// Each counter drops by one per turn. timeStopTurns at 2 needs two turns and the arms counter
// needs one. A counter already at 0 stays there through all three turns.
TEST_F(EndTurnTest, CountersRunDownAndStopAtZero) {
    EnterPlay();
    view->timeStopTurns = 2;
    view->armsParalysisTurns = 1;
    view->legsParalysisTurns = 0;
    view->EndTurn();
    view->EndTurn();
    view->EndTurn();
    EXPECT_EQ(view->timeStopTurns, 0);
    EXPECT_EQ(view->armsParalysisTurns, 0);
    EXPECT_EQ(view->legsParalysisTurns, 0);
    EXPECT_EQ(view->horseStepPending, 1);
}

TEST_F(EndTurnTest, TorchBurnsOutOnItsLastTurnAndTheDungeonIsDarkThen) {
    EnterPlay();
    view->player.location = "25";
    view->torchTurns = 150;
    // 149 turns bring 150 down to 1, with no darkness line yet.
    for (int i = 0; i < 149; ++i) view->EndTurn();
    EXPECT_EQ(view->torchTurns, 1);
    for (const auto& line : view->messageLines) EXPECT_EQ(line.find("DARK"), std::string::npos);
    view->EndTurn();
    EXPECT_EQ(view->torchTurns, 0);
    EXPECT_EQ(view->messageLines[0], "TORCH BURNED OUT!");
    EXPECT_EQ(view->messageLines[1], "IT'S DARK!");
    EXPECT_EQ(view->messageLines[2], "CMD: ");
    // With the torch out, each later turn at this location prints IT'S DARK! again.
    view->EndTurn();
    EXPECT_EQ(view->messageLines[2], "IT'S DARK!");
    EXPECT_EQ(view->messageLines[3], "CMD: ");
}

TEST_F(EndTurnTest, NoDarknessOnTheSurfaceOrInSettlements) {
    EnterPlay();
    // By the test's name these codes are the surface and a settlement. torchTurns is 0 here, and
    // still no darkness line appears.
    for (const char* code : {"20", "22"}) {
        view->player.location = code;
        view->EndTurn();
        for (const auto& line : view->messageLines) EXPECT_EQ(line.find("DARK"), std::string::npos);
    }
}

// While sleepTurns is above 0, any key (arrow, letter or Enter) ends one turn and prints the Zs
// line. Three keys use up three sleep turns.
TEST_F(EndTurnTest, EachKeyOfASleeperEndsOneTurn) {
    EnterPlay();
    view->sleepTurns = 3;
    view->player.food = 100;
    for (int key : {Key::Right, int{'A'}, Key::Enter}) {
        view->OnKeyDown(key);
        EXPECT_EQ(view->messageLines[view->currentLine - 1], "CMD: ZZZZZZZZZZZZZZZZZZZZ");
    }
    EXPECT_EQ(view->sleepTurns, 0);
    EXPECT_EQ(view->currentLine, 3);
    // The fourth key is handled normally: no turn, no more Zs.
    view->OnKeyDown(Key::Space);
    EXPECT_EQ(view->messageLines[2], "CMD: ZZZZZZZZZZZZZZZZZZZZ");
}

// The idle timeout fires 5000 ms after its last restart.
TEST_F(EndTurnTest, EndTurnRestartsTheIdleTimerAndClosesThePrompt) {
    EnterPlay();
    // Without the restart in EndTurn, the timeout would fire 1000 ms after EndTurn; with it, the
    // full 5000 ms must pass.
    host.Advance(4000);
    // A prompt left open is closed by the end of a turn.
    view->PromptState = Prompt::AttackDirection;
    view->EndTurn();
    EXPECT_EQ(view->PromptState, Prompt::Command);
    const int line = view->currentLine;
    host.Advance(4999);
    EXPECT_EQ(view->currentLine, line);  // not yet passed
    host.Advance(1);
    EXPECT_EQ(view->messageLines[line], "CMD: PASS");
}

using FreeTextTest = ViewTest;

// In free text only letters and space are echoed. A line holds 30 characters, after which
// typedCount returns to 0 and the next line starts empty.
TEST_F(FreeTextTest, ThirtyCharactersFillALineAndTheNextStartsBlank) {
    EnterPlay();
    view->PrintMessage("YELL WHAT?", true);
    view->EchoInput("", false);
    view->PromptState = Prompt::FreeText;
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABC";
    ASSERT_EQ(text.size(), 30u);
    for (char c : text) view->OnKeyDown(c);
    view->OnKeyDown('1');      // ignored: not a letter or space
    view->OnKeyDown(Key::Up);  // ignored
    EXPECT_EQ(view->messageLines[1], text);
    EXPECT_EQ(view->messageLines[2], "");
    EXPECT_EQ(view->typedCount, 0);
    view->OnKeyDown('D');
    EXPECT_EQ(view->messageLines[2], "D");
    EXPECT_EQ(view->typedCount, 1);

    // Captured because the tick wraps at 5, so the expected value is (before + 1) mod 5.
    const uint8_t tickBefore = view->foodTick;
    view->OnKeyDown(Key::Enter);
    EXPECT_EQ(view->messageLines[2], "D");
    EXPECT_EQ(view->messageLines[3], "CMD: ");
    EXPECT_EQ(view->PromptState, Prompt::Command);
    EXPECT_EQ(view->typedCount, 0);
    EXPECT_EQ(view->foodTick, (tickBefore + 1) % 5);  // a turn ended
}
