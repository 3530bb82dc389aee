// The pub's drinks and tips, and the clue seller's verse.

#include <set>

#include "town/pub_texts.h"
#include "town_support.h"

namespace {

// The index of a barkeep's saying, or -1.
int SayingIndex(const std::string& text) {
    // Searches BarkeepSayings in order and returns the first exact match; a line that is no saying
    // gives -1, which then fails the range checks or the set comparison below.
    for (size_t i = 0; i < BarkeepSayings.size(); ++i)
        if (text == BarkeepSayings[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Each helper puts the player at a counter and checks that the question was asked, so a loop can
// call it again per case to start each visit afresh. A failed ASSERT inside a helper leaves only
// the helper, and the test goes on.
class PubTest : public TownTest {
protected:
    // At the pub's counter, its question asked.
    void AtThePub(uint32_t gold) {
        Place("22", WestX, SouthY);
        CounterEast();
        // The gold is set only after placing the player, so the visit sees exactly this amount.
        view->player.gold = gold;
        FreshLines();
        // Talking toward the counter east of the player opens the pub's question.
        Press({'T', Key::Right});
        ASSERT_EQ(view->PromptState, Prompt::PubChoice);
        ASSERT_EQ(view->messageLines[2], "1-BUY, 2-TIP --- ");
    }

    // At the clue seller's counter, its question asked.
    void AtTheClueSeller(uint32_t gold) {
        Place("31", WestX, NorthY);
        CounterEast();
        view->player.gold = gold;
        FreshLines();
        Press({'T', Key::Right});
        ASSERT_EQ(view->PromptState, Prompt::ClueSellerPay);
        ASSERT_EQ(view->messageLines[3], "HOW MUCH WILL YOU PAY *100? ");
    }
};

// A drink costs 5 gold: 5 leaves 0 and buys one of the first three sayings; 4 is refused and keeps
// all 4 gold.
TEST_F(PubTest, ADrinkCostsFiveGoldAndBuysAnIdleSaying) {
    AtThePub(5);
    const Lines lines = After({Key::Digit(1)});
    EXPECT_EQ(lines[0], "HERE, HAVE A STRONG ONE!");
    EXPECT_EQ(lines[1], "THE BARKEEP SAYS:");
    const int saying = SayingIndex(lines[2]);
    EXPECT_GE(saying, 0) << lines[2];
    EXPECT_LT(saying, 3) << lines[2];
    EXPECT_EQ(view->player.gold, 0u);
    EXPECT_EQ(view->PromptState, Prompt::Command);

    AtThePub(4);
    // A refusal echoes the key after the question, then the refusal, then the command prompt.
    EXPECT_EQ(After({Key::Digit(1)}),
              (Lines{"1-BUY, 2-TIP --- 1", "YOU DON'T HAVE THAT MUCH!", "CMD: ", ""}));
    EXPECT_EQ(view->player.gold, 4u);
}

TEST_F(PubTest, AnyOtherKeyEndsTheVisitAfterEchoingIt) {
    // Only 1 and 2 lead on; 3, a letter and 0 alike end the visit at once and keep the gold.
    for (int key : std::initializer_list<int>{Key::Digit(3), 'B', Key::Digit(0)}) {
        AtThePub(100);
        const Lines lines = After({key});
        EXPECT_EQ(lines[0], "1-BUY, 2-TIP --- " + std::string(1, static_cast<char>(key)));
        EXPECT_EQ(lines[1], "CMD: ");
        EXPECT_EQ(view->player.gold, 100u);
        EXPECT_EQ(view->PromptState, Prompt::Command);
    }
}

TEST_F(PubTest, ATipOfDHearsOneOfTheSayingsAroundD) {
    struct Case {
        int key;
        uint32_t gold;
        char echoed;
        std::set<int> sayings;  // empty: refused
        uint32_t goldAfter;
    };
    // A tip of d costs d gold and hears a saying from d-1 to d+1, wrapping past 9: tip 9 gives {8,
    // 9, 0}. Tip 0 hears only saying 0, and a key that is not a digit counts as 0, echoed as '0'.
    const Case cases[] = {
        {Key::Digit(0), 3, '0', {0}, 3},
        {'X', 3, '0', {0}, 3},  // not a digit: a tip of nothing
        {Key::Digit(1), 3, '1', {0, 1, 2}, 2},
        {Key::Digit(8), 7, '8', {}, 7},
        {Key::Digit(8), 8, '8', {7, 8, 9}, 0},
        {Key::Digit(9), 8, '9', {}, 8},
        {Key::Digit(9), 9, '9', {8, 9, 0}, 0},
    };
    for (const Case& c : cases) {
        // Over a run of seeds the tip hears every saying of its three.
        std::set<int> heard;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            AtThePub(c.gold);
            // Reseeding just before the tip makes each pick depend only on this seed, so 40 seeds
            // are enough to reach all three sayings.
            view->random.Seed(seed);
            EXPECT_EQ(After({Key::Digit(2)}),
                      (Lines{"1-BUY, 2-TIP --- 2", "TIP HOW MUCH? ", "", ""}));
            ASSERT_EQ(view->PromptState, Prompt::PubTip);
            const Lines lines = After({c.key});
            EXPECT_EQ(lines[0], std::string("TIP HOW MUCH? ") + c.echoed);
            EXPECT_EQ(view->player.gold, c.goldAfter) << c.key;
            EXPECT_EQ(view->PromptState, Prompt::Command);
            if (c.sayings.empty()) {
                EXPECT_EQ(lines[1], "YOU DON'T HAVE THAT MUCH!");
                continue;
            }
            EXPECT_EQ(lines[1], "THE BARKEEP SAYS:");
            heard.insert(SayingIndex(lines[2]));
        }
        if (!c.sayings.empty()) {
            EXPECT_EQ(heard, c.sayings) << c.key;
        }
    }
}

TEST_F(PubTest, TheClueSellerRecitesTwoLinesForHundredsOfGold) {
    struct Case {
        int key;
        uint32_t gold;
        Lines lines;
        uint32_t goldAfter;
    };
    // The price is the key times 100: 3 from 350 leaves 50; 9 needs 900, so 899 is refused. A
    // letter is echoed and paid as 0 and hears the same verse as 0.
    const Case cases[] = {
        {Key::Digit(0),
         0,
         {"HOW MUCH WILL YOU PAY *100? 0", "ASK ME NO QUESTIONS,", "I'LL TELL YOU NO LIES.",
          "CMD: "},
         0},
        {'Z',
         50,
         {"HOW MUCH WILL YOU PAY *100? 0", "ASK ME NO QUESTIONS,", "I'LL TELL YOU NO LIES.",
          "CMD: "},
         50},
        {Key::Digit(3),
         350,
         {"HOW MUCH WILL YOU PAY *100? 3", "BUT DISPELLING MEANS", "THAT YOU MUST HAVE THE RING.",
          "CMD: "},
         50},
        {Key::Digit(9),
         900,
         {"HOW MUCH WILL YOU PAY *100? 9", "MAYHAPS IF YOU FIND HIM,", "HE'LL TELL IT TO YOU!",
          "CMD: "},
         0},
        {Key::Digit(9),
         899,
         {"HOW MUCH WILL YOU PAY *100? 9", "YOU DON'T HAVE THAT MUCH!", "CMD: ", ""},
         899},
    };
    for (const Case& c : cases) {
        AtTheClueSeller(c.gold);
        EXPECT_EQ(After({c.key}), c.lines) << c.key << " " << c.gold;
        EXPECT_EQ(view->player.gold, c.goldAfter) << c.key << " " << c.gold;
        EXPECT_EQ(view->PromptState, Prompt::Command);
    }
}
