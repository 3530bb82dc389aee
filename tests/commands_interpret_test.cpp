// The command keys of play: what each shows, whether it ends the turn or asks
// a question, and what a question without its handler yet does with the next
// key.

#include "test_support.h"

namespace {

// One command key: the key, the vehicle it is pressed in, the four message lines expected
// afterwards, the question left open, whether PlayKey reports the turn ended, and whether the idle
// timer runs afterwards.
struct Case {
    int key;
    // Only the frigate case differs here: 'F' afloat asks for a direction, where on foot it
    // answers "FIRE WHAT?".
    int vehicle;
    // A key that ends the turn shows "CMD: " again on the next line. A question leaves the rest
    // empty while it waits for its answer.
    std::array<std::string, 4> lines;
    Prompt prompt;
    bool endsTurn;
    bool idleRunning;  // afterwards: restarted by a question or the end of turn
};

}  // namespace

class InterpretCommandTest : public ViewTest {
protected:
    // Each test starts in play at the command prompt.
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
    }
};

TEST_F(InterpretCommandTest, EachCommandShowsItselfAndEndsTheTurnOrAsks) {
    const std::string cmd = "CMD: ";
    // Keys that are no command change nothing: no line, no question, no turn and no idle restart,
    // since the timer was killed before the key.
    const Case cases[] = {
        {'F', Vehicle::OnFoot, {cmd + "FIRE WHAT?", cmd, "", ""}, Prompt::Command, true, true},
        {'F',
         Vehicle::Frigate,
         {cmd + "FIRE DIRECT--", "", "", ""},
         Prompt::FireDirection,
         false,
         true},
        {'H', Vehicle::OnFoot, {cmd + "HYPER WHAT?", cmd, "", ""}, Prompt::Command, true, true},
        {'J', Vehicle::OnFoot, {cmd + "JUMP...WHEE...", cmd, "", ""}, Prompt::Command, true, true},
        {'M',
         Vehicle::OnFoot,
         {cmd + "MAGIC SPELL READY # ", "", "", ""},
         Prompt::SpellNumber,
         false,
         true},
        {'O',
         Vehicle::OnFoot,
         {cmd + "OFFER GOLD DIRECT-", "", "", ""},
         Prompt::OfferDirection,
         false,
         true},
        {'P', Vehicle::OnFoot, {cmd + "PASS", cmd, "", ""}, Prompt::Command, true, true},
        {'R',
         Vehicle::OnFoot,
         {cmd + "READY WEAPON:", "1-DA, 2-MA, 3-AX, 4-BO,", "5-SW, 6-GR, 7-LI, 8-PH,",
          "9-QU, WHICH? "},
         Prompt::WeaponNumber,
         false,
         true},
        {'S',
         Vehicle::OnFoot,
         {cmd + "STEAL DIRECT-", "", "", ""},
         Prompt::StealDirection,
         false,
         true},
        {'T',
         Vehicle::OnFoot,
         {cmd + "TRANSACT-", "", "", ""},
         Prompt::TransactDirection,
         false,
         true},
        {'U',
         Vehicle::OnFoot,
         {cmd + "UNLOCK DIRECTION-", "", "", ""},
         Prompt::UnlockDirection,
         false,
         true},
        {'W',
         Vehicle::OnFoot,
         {cmd + "WEAR ARMOUR:", "1-CLOTH, 2-LEATHER, 3-CHAIN,", "4-PLATE, 5-REFLECT, 6-POWER,",
          "WHICH? "},
         Prompt::ArmourNumber,
         false,
         true},
        // Yelling waits for the player: no idle pass.
        {'Y', Vehicle::OnFoot, {cmd + "YELL WHAT?", "", "", ""}, Prompt::FreeText, false, false},
        // Keys that are no command: nothing at all. 112 and 106 (F1 and the
        // keypad's *) are no letters.
        {Key::Digit(5), Vehicle::OnFoot, {cmd, "", "", ""}, Prompt::Command, false, false},
        {Key::Enter, Vehicle::OnFoot, {cmd, "", "", ""}, Prompt::Command, false, false},
        {Key::Space, Vehicle::OnFoot, {cmd, "", "", ""}, Prompt::Command, false, false},
        {Key::F1, Vehicle::OnFoot, {cmd, "", "", ""}, Prompt::Command, false, false},
        {Key::KeypadMultiply, Vehicle::OnFoot, {cmd, "", "", ""}, Prompt::Command, false, false},
    };
    // All cases run one after another on the same view, so each case sets the vehicle it needs.
    for (const Case& c : cases) {
        view->vehicle = c.vehicle;
        host.KillTimer(Timer::Idle);  // so that a restart by the key shows
        // `ended` is what PlayKey reports about the turn, and it is compared with endsTurn.
        const bool ended = PlayKey(c.key);
        const std::string what = "key " + std::to_string(c.key);
        EXPECT_EQ(view->messageLines, c.lines) << what;
        EXPECT_EQ(view->PromptState, c.prompt) << what;
        EXPECT_EQ(ended, c.endsTurn) << what;
        EXPECT_EQ(host.TimerRunning(Timer::Idle), c.idleRunning) << what;
        EXPECT_EQ(view->GameMode, Mode::Play) << what;
    }
}

// 'P' ends a turn, yet with foodTick one step from eating the food stays the same. 'Z' opens the
// statistics and ends no turn.
TEST_F(InterpretCommandTest, PassEatsNothingAndZtatsEndsNoTurn) {
    view->foodTick = 4;  // the next counted turn would eat
    const uint32_t food = view->player.food;
    EXPECT_TRUE(PlayKey('P'));
    EXPECT_EQ(view->player.food, food);

    EXPECT_FALSE(PlayKey('Z'));
    EXPECT_EQ(view->GameMode, Mode::Statistics);
    // The statistics screen leaves only the command line, with no new line for the key.
    EXPECT_EQ(view->messageLines[0], "CMD: ");
    view->OnKeyDown(Key::Space);  // any key returns to the map
    EXPECT_EQ(view->GameMode, Mode::Play);
}

// An answer closes the question whatever it is: the digit 3 after 'M' readies the spell shown as
// UP LADDER and ends the turn.
TEST_F(InterpretCommandTest, AQuestionClosesOnTheNextKey) {
    PlayKey('M');
    ASSERT_EQ(view->PromptState, Prompt::SpellNumber);
    // Cleared first, so that a 1 afterwards can only come from the end of this turn.
    view->horseStepPending = 0;
    view->OnKeyDown(Key::Digit(3));
    EXPECT_EQ(view->PromptState, Prompt::Command);
    EXPECT_EQ(view->horseStepPending, 1);  // the turn ended
    EXPECT_EQ(view->messageLines[0], "CMD: MAGIC SPELL READY # 3");
    EXPECT_EQ(view->messageLines[1], "SPELL READY => UP LADDER");

    // Yelling has its handler: letters go onto the line.
    PlayKey('Y');
    view->OnKeyDown('H');
    view->OnKeyDown('I');
    EXPECT_EQ(view->messageLines[1], "HI");
    EXPECT_EQ(view->PromptState, Prompt::FreeText);
}

// 'A' asks for a direction on the surface "20" and in the town "22", but strikes at once in the
// dungeon "25". 'L' on foot refuses and ends the turn.
TEST_F(InterpretCommandTest, AttackAsksForADirectionOutdoorsAndLaunchNeedsACraft) {
    const std::string cmd = "CMD: ";
    struct Case {
        const char* what;
        int key;
        const char* location;
        int armsParalysis;
        std::array<std::string, 4> lines;
        Prompt prompt;
        bool endsTurn;
    };
    const Case cases[] = {
        {"attack outdoors",
         'A',
         "20",
         0,
         {cmd + "ATTACK--", "", "", ""},
         Prompt::AttackDirection,
         false},
        {"attack in a town",
         'A',
         "22",
         0,
         {cmd + "ATTACK--", "", "", ""},
         Prompt::AttackDirection,
         false},
        // Below, the blow goes the way the player faces: no question.
        {"attack in a dungeon",
         'A',
         "25",
         0,
         {cmd + "ATTACK--MISS", cmd, "", ""},
         Prompt::Command,
         true},
        {"paralysed arms",
         'A',
         "25",
         3,
         {cmd + "ATTACK--PARALIZED!", cmd, "", ""},
         Prompt::Command,
         true},
        {"launch on foot",
         'L',
         "20",
         0,
         {cmd + "LAUNCH WHAT?", cmd, "", ""},
         Prompt::Command,
         true},
    };
    // The cases share the view, so each one sets its own location, paralysis and light.
    for (const Case& c : cases) {
        view->player.location = c.location;
        // Paralysed arms (3 turns here) stop the attack before any blow is tried; 0 leaves the
        // arms free.
        view->armsParalysisTurns = c.armsParalysis;
        view->torchTurns = 50;  // no "IT'S DARK!" below
        const bool ended = PlayKey(c.key);
        EXPECT_EQ(view->messageLines, c.lines) << c.what;
        EXPECT_EQ(view->PromptState, c.prompt) << c.what;
        EXPECT_EQ(ended, c.endsTurn) << c.what;
    }
}
