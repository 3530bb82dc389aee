// Stealing across a counter and the alarm, offering gold and the gifts of
// the town of era 3, and unlocking doors.

#include <algorithm>
#include <numeric>

#include "core/random.h"
#include "town/town_rules.h"
#include "town_support.h"

namespace {

// Creature slot of the merchant behind the counter, the same slot CounterEast uses by default. It
// lies outside slots 0..7, so AlarmRaised never counts it and the tests check it on its own.
constexpr int MerchantSlot = 20;
// Number of seeded trials in the statistical tests. With 400 seeds the one-in-eight alarm should
// come about 50 times, and a half chance about 200 times.
constexpr int Seeds = 400;

// Whether `draw` draws of the generator after seeding with `seed` end with a
// draw that is 0 mod 8: the alarm, when the alarm's draw is that one.
bool AlarmDraw(uint32_t seed, int draw) {
    // A separate generator replays the same sequence that view->random gives after the same seed,
    // so a test can know the alarm's outcome without touching the view's generator.
    Random probe;
    probe.Seed(seed);
    int last = 0;
    // After the loop, `last` holds the draw-th value. Callers pass 1, which checks the first value
    // drawn after seeding.
    for (int i = 0; i < draw; ++i) last = probe.Next();
    // For example, a draw of 16 means the alarm and a draw of 17 does not.
    return last % 8 == 0;
}

}  // namespace

// Fixture for the steal command: each attempt rebuilds the settlement, puts a counter and merchant
// east when asked, places eight townsfolk, seeds the generator and presses S with a direction.
class StealTest : public TownTest {
protected:
    // Slots 0..7 are townsfolk at the map's far corner, still.
    void Townsfolk() {
        // Column 60, rows 50..57 keep them clear of the WestX and EastX squares the tests use, so
        // none of them stands on a counter or beside the player.
        for (int s = 0; s < 8; ++s) Person(s, 60, 50 + s, Tile::Guard, Behaviour::Wanders);
    }

    // True only if every one of slots 0..7 is Hostile. A single slot that has not turned makes it
    // false, so a partial alarm does not count.
    bool AlarmRaised() const {
        for (int s = 0; s < 8; ++s)
            if (BehaviourOf(s) != Behaviour::Hostile) return false;
        return true;
    }

    // One attempt east from (x, y) of `code` with the generator seeded.
    Lines Steal(const std::string& code, int x, int y, uint32_t seed, bool counter = true) {
        // Place wipes the map and the creature table, so the counter, the merchant and the
        // townsfolk must be set up again after it on every call.
        Place(code, x, y);
        // Passing counter = false leaves open ground east of the player, which the open-floor case
        // needs.
        if (counter) CounterEast(MerchantSlot);
        Townsfolk();
        // Seeding comes after the scene is built and just before the keys, so the command's first
        // draw is the seed's first value, the one AlarmDraw(seed, 1) replays.
        view->random.Seed(seed);
        FreshLines();
        Press({'S', Key::Right});
        // Success and failure alike must hand control back to the command prompt.
        EXPECT_EQ(view->PromptState, Prompt::Command);
        return view->messageLines;
    }
};

// The generator's state is the measure: a steal that drew even once would leave it differently
// placed than a bare turn.
TEST_F(StealTest, OutsideASettlementNothingIsRiskedOrDrawn) {
    // Every attempt ends the turn, and the creatures' turn draws; the attempt
    // itself must draw nothing more than a turn ended without one.
    for (const char* code : {"20", "24", "25"}) {
        Place(code, WestX, NorthY);
        CounterEast();
        // A snapshot of the player, restored before each key, so every attempt starts from the
        // same record no matter what the turn before changed.
        const PlayerRecord before = view->player;
        view->random.Seed(7);
        view->EndTurn();
        // A copy of the generator after a turn with no command: the draws that only ending the
        // turn costs on this map.
        Random turnOnly = view->random;
        for (int key : {int(Key::Right), int(Key::Space)}) {
            Place(code, WestX, NorthY);
            CounterEast();
            view->player = before;
            view->random.Seed(7);
            const Lines lines = After({'S', key});
            if (key == Key::Right)
                EXPECT_EQ(lines, (Lines{"CMD: STEAL DIRECT-EAST", "NO LUCK!", "CMD: ", ""}));
            else
                EXPECT_EQ(lines, (Lines{"CMD: STEAL DIRECT-PASS", "CMD: ", "", ""}));
            // Equal states show that the attempt and the pass drew exactly what the turn alone
            // draws.
            EXPECT_EQ(view->random.State(), turnOnly.State()) << code << " key " << key;
        }
    }
    // In a settlement a pass risks nothing either.
    Place("22", WestX, NorthY);
    CounterEast();
    view->random.Seed(7);
    // Up faces ground and no counter, so even inside a settlement this attempt fails.
    EXPECT_EQ(After({'S', Key::Up}).at(1), "NO LUCK!");  // no counter that way
    view->random.Seed(7);
    EXPECT_EQ(After({'S', Key::Space}), (Lines{"CMD: STEAL DIRECT-PASS", "CMD: ", "", ""}));
    Random untouched;
    untouched.Seed(7);
    // After a pass in this settlement, the state must match a generator freshly seeded with 7, so
    // neither the pass nor the turn after it drew anything here.
    EXPECT_EQ(view->random.State(), untouched.State());
}

TEST_F(StealTest, ACastleAlwaysCatchesTheThiefAndRaisesTheAlarmOneTimeInEight) {
    int alarms = 0;
    for (uint32_t seed = 1; seed <= Seeds; ++seed) {
        // The class is set to thief, which has the best odds, to show that even a thief never
        // succeeds in a castle.
        view->player.playerClass = PlayerClass::Thief;
        const Lines lines = Steal("33", WestX, NorthY, seed);
        EXPECT_EQ(lines[1], "NO LUCK!") << seed;
        // The 0u start makes the sum unsigned. Zero means no weapon was gained.
        EXPECT_EQ(std::accumulate(view->player.weapons.begin(), view->player.weapons.end(), 0u),
                  0u);
        // No coin is tossed in a castle: the alarm's draw is the first.
        const bool alarm = AlarmDraw(seed, 1);
        // On an alarm, all eight townsfolk turn, and so does the merchant who was robbed.
        EXPECT_EQ(AlarmRaised(), alarm) << seed;
        EXPECT_EQ(BehaviourOf(MerchantSlot) == Behaviour::Hostile, alarm) << seed;
        alarms += alarm;
    }
    // About 400 / 8 = 50 alarms are expected. The bounds 25 and 100 are exclusive and wide enough
    // for seed-to-seed variation.
    EXPECT_GT(alarms, Seeds / 16);
    EXPECT_LT(alarms, Seeds / 4);
}

TEST_F(StealTest, ReachingForAPersonOrWhereNoCounterIsAlwaysFails) {
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        view->player.playerClass = PlayerClass::Thief;
        // A person on the counter square itself.
        Place("22", WestX, NorthY);
        CounterEast(MerchantSlot);
        Townsfolk();
        // A jester in slot 25 stands on the counter square itself. The counter tile stays under
        // him.
        Person(25, WestX + 1, NorthY, Tile::Jester, Behaviour::Still);
        view->random.Seed(seed);
        FreshLines();
        Press({'S', Key::Right});
        EXPECT_EQ(view->messageLines[1], "NO LUCK!");
        // On an alarm, the person reached for is the one who turns hostile, while the merchant
        // behind stays still.
        EXPECT_EQ(BehaviourOf(25) == Behaviour::Hostile, AlarmDraw(seed, 1)) << seed;
        EXPECT_EQ(BehaviourOf(MerchantSlot), Behaviour::Still);

        // Open floor: the alarm names nobody.
        const Lines lines = Steal("22", WestX, NorthY, seed, false);
        EXPECT_EQ(lines[1], "NO LUCK!");
        EXPECT_EQ(AlarmRaised(), AlarmDraw(seed, 1)) << seed;
    }
}

TEST_F(StealTest, AThiefSucceedsHalfTheTimeAndAnyoneElseAQuarter) {
    struct Case {
        uint32_t playerClass;
        int low, high;  // successes of Seeds
    };
    // Expected successes out of 400 are 200 for a thief (half) and 100 for a fighter (a quarter).
    // The windows 150..250 and 60..140 leave room for variation.
    const Case cases[] = {{PlayerClass::Thief, 150, 250}, {PlayerClass::Fighter, 60, 140}};
    for (const Case& c : cases) {
        int successes = 0;
        for (uint32_t seed = 1; seed <= Seeds; ++seed) {
            view->player.playerClass = c.playerClass;
            // Emptying the weapons each time makes the sum below count only this attempt's loot.
            view->player.weapons.fill(0);
            const uint32_t gold = view->player.gold;
            const Lines lines = Steal("22", WestX, NorthY, seed);
            const uint32_t got =
                std::accumulate(view->player.weapons.begin(), view->player.weapons.end(), 0u);
            if (lines[1] == "STEAL WEAPONS!") {
                ++successes;
                EXPECT_EQ(got, 1u);
                // Slots 0 and 9 stay empty, so the stolen weapon is always one of slots 1..8.
                EXPECT_EQ(view->player.weapons[0] + view->player.weapons[9], 0u)
                    << "only dagger to phaser";
            } else {
                EXPECT_EQ(lines[1], "NO LUCK!");
                EXPECT_EQ(got, 0u);
            }
            // A steal neither costs nor gains gold, whether it succeeds or fails.
            EXPECT_EQ(view->player.gold, gold);
        }
        EXPECT_GE(successes, c.low) << c.playerClass;
        EXPECT_LE(successes, c.high) << c.playerClass;
    }
}

TEST_F(StealTest, TheLootFollowsThePlayersQuarter) {
    struct Case {
        const char* code;
        int x, y;
        const char* success;  // nullptr: never anything
    };
    // In "22" the north-west counter yields weapons and the north-east counter yields armour. In
    // "11" only the north-east counter yields food. Every other quarter listed never yields
    // anything.
    const Case cases[] = {
        {"22", WestX, NorthY, "STEAL WEAPONS!"}, {"22", EastX, NorthY, "STEAL ARMOUR!"},
        {"11", EastX, NorthY, "STEAL FOOD!"},    {"22", WestX, SouthY, nullptr},
        {"22", EastX, SouthY, nullptr},          {"11", WestX, NorthY, nullptr},
        {"11", WestX, SouthY, nullptr},          {"11", EastX, SouthY, nullptr},
    };
    for (const Case& c : cases) {
        bool stole = false;
        // Forty thief attempts at about even odds give each lootable quarter plenty of chances to
        // succeed at least once.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            view->player.playerClass = PlayerClass::Thief;
            view->player.weapons.fill(0);
            view->player.armours.fill(0);
            // Food is reset to 400 so a food theft shows as exactly 500, that is 100 more.
            view->player.food = 400;
            const Lines lines = Steal(c.code, c.x, c.y, seed);
            const uint32_t weapons =
                std::accumulate(view->player.weapons.begin(), view->player.weapons.end(), 0u);
            const uint32_t armours =
                std::accumulate(view->player.armours.begin(), view->player.armours.end(), 0u);
            if (c.success != nullptr && lines[1] == c.success) {
                stole = true;
                const std::string what = c.success;
                EXPECT_EQ(weapons, what == "STEAL WEAPONS!" ? 1u : 0u);
                EXPECT_EQ(armours, what == "STEAL ARMOUR!" ? 1u : 0u);
                // Armour slots 0, 5 and 6 stay empty, so stolen armour is always one of slots
                // 1..4.
                EXPECT_EQ(
                    view->player.armours[0] + view->player.armours[5] + view->player.armours[6], 0u)
                    << "only cloth to plate";
                EXPECT_EQ(view->player.food, what == "STEAL FOOD!" ? 500u : 400u);
                // The robbed merchant turns with the first eight.
                EXPECT_EQ(BehaviourOf(MerchantSlot) == Behaviour::Hostile, AlarmRaised());
            } else {
                EXPECT_EQ(lines[1], "NO LUCK!") << c.code << " " << c.x << "," << c.y;
                EXPECT_EQ(weapons + armours, 0u);
                EXPECT_EQ(view->player.food, 400u);
            }
        }
        // A quarter with loot must succeed at least once, and a quarter without loot must never
        // succeed.
        EXPECT_EQ(stole, c.success != nullptr) << c.code << " " << c.x << "," << c.y;
    }
}

TEST_F(StealTest, AHostileMerchantOrNoneBehindTheCounterServesNoThief) {
    for (int variant = 0; variant < 3; ++variant) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            view->player.playerClass = PlayerClass::Thief;
            view->player.weapons.fill(0);
            Place("22", WestX, NorthY);
            CounterEast(MerchantSlot);
            // Variant 0: the merchant is already hostile.
            if (variant == 0)
                Person(MerchantSlot, WestX + 2, NorthY, Tile::Merchant, Behaviour::Hostile);
            if (variant == 1)
                SetCell(WestX + 2, NorthY, Tile::Ground);  // a creature, but no merchant tile
            if (variant == 2)
                Person(MerchantSlot, 60, 60, Tile::Merchant, Behaviour::Still);  // the tile alone
            view->random.Seed(seed);
            FreshLines();
            Press({'S', Key::Right});
            // Across all three variants and 40 seeds, no attempt ever succeeds.
            EXPECT_EQ(view->messageLines[1], "NO LUCK!") << variant << " " << seed;
            EXPECT_EQ(std::accumulate(view->player.weapons.begin(), view->player.weapons.end(), 0u),
                      0u);
        }
    }
}

// ---- Offer ----

class OfferTest : public TownTest {
protected:
    // A person of `behaviour` stands north of the player in `code`, and the
    // offer's amount question is open.
    void OfferTo(const std::string& code, int behaviour, uint32_t gold) {
        Place(code, WestX, NorthY);
        // Slot 12 stands one square north. The behaviour byte passed in decides which gift, if
        // any, an offer can earn.
        Person(12, WestX, NorthY - 1, Tile::Fighter, behaviour);
        view->player.gold = gold;
        FreshLines();
        Press({'O', Key::Up});
        // ASSERT stops the test right here, because if the amount prompt is not open, the keys
        // pressed afterwards would be read as commands.
        ASSERT_EQ(view->PromptState, Prompt::OfferAmount);
    }

    // Sum of the six attributes, so a raise can be checked by its total without knowing which
    // attribute changed.
    uint32_t Attributes() const {
        const PlayerRecord& p = view->player;
        return p.strength + p.agility + p.stamina + p.charisma + p.wisdom + p.intelligence;
    }
};

TEST_F(OfferTest, AnOfferNeedsAPersonThatWay) {
    Place("22", WestX, NorthY);
    Person(12, WestX, NorthY - 1, Tile::Fighter, Behaviour::Speaker);
    // Down faces empty ground and Space passes. Both are met with the same question and a return
    // to the command prompt.
    for (int key : std::initializer_list<int>{Key::Down, Key::Space}) {
        EXPECT_EQ(After({'O', key}).at(1), "OFFER TO WHOM?") << key;
        EXPECT_EQ(view->PromptState, Prompt::Command);
    }
    // On any kind of map; the amount is asked without the idle timer.
    for (const char* code : {"20", "22", "45"}) {
        OfferTo(code, Behaviour::Speaker + 5, 100);
        EXPECT_EQ(view->messageLines[0], "CMD: OFFER GOLD DIRECT-NORTH");
        EXPECT_EQ(view->messageLines[1], "HOW MUCH (*100)? ");
        // dealItem keeps the behaviour byte of the person offered to, which the amount key is
        // later judged against.
        EXPECT_EQ(view->dealItem, Behaviour::Speaker + 5);
        EXPECT_FALSE(host.TimerRunning(Timer::Idle));
        // Each digit counts a hundred gold, so 2 asks for 200 against the 100 held. The offer is
        // refused, the gold is kept, and the idle timer restarts.
        EXPECT_EQ(After({Key::Digit(2)}),
                  (Lines{"HOW MUCH (*100)? 2", "YOU DON'T HAVE THAT MUCH!", "CMD: ", ""}));
        EXPECT_EQ(view->player.gold, 100u);
        EXPECT_EQ(view->PromptState, Prompt::Command);
        EXPECT_TRUE(host.TimerRunning(Timer::Idle));
    }
}

TEST_F(OfferTest, TheGiversOfTheTownOfEraThreeAnswerByBehaviour) {
    struct Case {
        const char* code;
        int behaviour;
        uint32_t ring;  // the flag
        int key;
        const char* says;
        uint32_t sword, ringItem, goldAfter;
    };
    // Starting from 600 gold: digit 5 leaves 100, digit 4 leaves 200, and digit 6 leaves 0. The
    // key 'Q' is no digit and leaves all 600. Speaker + 1 gives the sword only at 500. Speaker + 2
    // gives the ring only at 500 and only when the flag is set.
    const Case cases[] = {
        {"32", Behaviour::Speaker + 1, 0, Key::Digit(5), "DEREZU IS YOURS!", 1, 0, 100},
        {"32", Behaviour::Speaker + 1, 0, Key::Digit(4), "THANK YOU VERY MUCH!", 0, 0, 200},
        {"32", Behaviour::Speaker + 2, 0, Key::Digit(5), "EARN THE RING!", 0, 0, 100},
        {"32", Behaviour::Speaker + 2, 1, Key::Digit(5), "THE RING IS YOURS!", 0, 1, 100},
        {"32", Behaviour::Speaker + 2, 1, Key::Digit(4), "THANK YOU VERY MUCH!", 0, 0, 200},
        {"32", Behaviour::Wanders, 1, Key::Digit(6), "THANK YOU VERY MUCH!", 0, 0, 0},
        // Elsewhere every offer only buys thanks.
        {"22", Behaviour::Speaker + 1, 0, Key::Digit(5), "THANK YOU VERY MUCH!", 0, 0, 100},
        {"33", Behaviour::Speaker + 2, 1, Key::Digit(6), "THANK YOU VERY MUCH!", 0, 0, 0},
        {"92", Behaviour::Speaker + 3, 1, 'Q', "THANK YOU VERY MUCH!", 0, 0, 600},
    };
    for (const Case& c : cases) {
        view->player.ring = c.ring;
        view->player.items[Item::Ring] = 0;
        // Starting at 3 makes the two cases distinguishable: a gift that sets the sword to one
        // gives 1, while one that added would give 4.
        view->player.weapons[9] = 3;  // the sword is set to one, not added to
        OfferTo(c.code, c.behaviour, 600);
        const Lines lines = After({c.key});
        EXPECT_EQ(lines[1], c.says) << c.code << " " << c.behaviour << " " << c.key;
        EXPECT_EQ(view->player.weapons[9], c.sword == 1 ? 1u : 3u) << c.code << " " << c.behaviour;
        EXPECT_EQ(view->player.items[Item::Ring], c.ringItem) << c.code << " " << c.behaviour;
        EXPECT_EQ(view->player.gold, c.goldAfter) << c.code << " " << c.behaviour;
        EXPECT_EQ(view->PromptState, Prompt::Command);
    }
}

TEST_F(OfferTest, TheWeaponGiverHandsADaggerToAPhaserForAnyOffer) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        view->player.weapons.fill(0);
        // With zero gold and digit 0, the offer is nothing at all, yet the weapon giver still
        // hands something over.
        OfferTo("32", Behaviour::Speaker + 3, 0);
        view->random.Seed(seed);
        EXPECT_EQ(After({Key::Digit(0)}).at(1), "HERE TAKE THIS!");
        // The range begin() + 1 to begin() + 9 covers slots 1..8. Exactly one weapon arrives, and
        // slots 0 and 9 stay empty.
        EXPECT_EQ(
            std::accumulate(view->player.weapons.begin() + 1, view->player.weapons.begin() + 9, 0u),
            1u);
        EXPECT_EQ(view->player.weapons[0] + view->player.weapons[9], 0u);
    }
}

TEST_F(OfferTest, TheOtherSpeakersRaiseAnAttributeByFourPerHundred) {
    // Speaker, Speaker + 4 and 255 all have to act the same way.
    for (int behaviour : {Behaviour::Speaker, Behaviour::Speaker + 4, 255}) {
        int raised = 0;
        // Counts, for each attribute, how many raises touched it.
        std::array<int, 6> which{};
        for (uint32_t seed = 1; seed <= 80; ++seed) {
            OfferTo("32", behaviour, 300);
            const uint32_t before = Attributes();
            const std::array<uint32_t, 6> each = {view->player.strength, view->player.agility,
                                                  view->player.stamina,  view->player.charisma,
                                                  view->player.wisdom,   view->player.intelligence};
            view->random.Seed(seed);
            // Digit 3 offers all 300 gold. At four points per hundred, a raise adds 12, and the
            // gold is gone whether or not a raise happens.
            const Lines lines = After({Key::Digit(3)});
            EXPECT_EQ(view->player.gold, 0u);
            if (lines[1] == "ALAKAZAM!") {
                ++raised;
                EXPECT_EQ(Attributes(), before + 12) << behaviour;
                const std::array<uint32_t, 6> after = {
                    view->player.strength, view->player.agility, view->player.stamina,
                    view->player.charisma, view->player.wisdom,  view->player.intelligence};
                for (size_t i = 0; i < 6; ++i)
                    if (after[i] != each[i]) ++which[i];
            } else {
                EXPECT_EQ(lines[1], "THANK YOU VERY MUCH!");
                EXPECT_EQ(Attributes(), before);
            }
        }
        // Six chances in eight, and every attribute among them.
        EXPECT_GT(raised, 40) << behaviour;
        EXPECT_LT(raised, 80) << behaviour;
        for (int n : which) EXPECT_GT(n, 0) << behaviour;
    }
    // An offer of nothing can still say "ALAKAZAM!", and adds nothing.
    bool magic = false;
    // The loop stops at the first seed that says "ALAKAZAM!".
    for (uint32_t seed = 1; seed <= 20 && !magic; ++seed) {
        OfferTo("32", Behaviour::Speaker, 0);
        const uint32_t before = Attributes();
        view->random.Seed(seed);
        // 'X' is no digit, so the offer is zero, and four points per hundred of zero adds nothing.
        magic = After({'X'}).at(1) == "ALAKAZAM!";
        EXPECT_EQ(Attributes(), before);
    }
    EXPECT_TRUE(magic);
}

// ---- Unlock ----

TEST_F(TownTest, DoorsUnlockOnlySidewaysInASettlementWithAKey) {
    struct Case {
        const char* code;
        int key;
        uint32_t keys;
        const char* says;  // nullptr: the door opens
    };
    // Only Left or Right opens a door, and only in the settlements shown, with at least one key.
    // "33" with no keys is refused for lack of a key. "20" and "25" report no door at all.
    const Case cases[] = {
        {"22", Key::Left, 2, nullptr},
        {"11", Key::Right, 1, nullptr},
        {"33", Key::Right, 0, "NO KEYS THAT FIT!"},
        {"22", Key::Up, 2, "NO DOOR THERE!"},
        {"22", Key::Down, 2, "NO DOOR THERE!"},
        {"22", Key::Space, 2, "NO DOOR THERE!"},
        {"20", Key::Left, 2, "NO DOOR THERE!"},
        {"25", Key::Left, 2, "NO DOOR THERE!"},
    };
    for (const Case& c : cases) {
        Place(c.code, WestX, NorthY);
        // The player's own square is rubble, and a door that opens is expected to read back as
        // exactly this byte.
        SetCell(WestX, NorthY, Tile::Rubble);  // the player's own square
        // All four neighbours are locked doors with the low bit set, so any direction that is
        // accepted would find a door.
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            view->mapGrid[SurfaceCell(WestX + dx, NorthY + dy)] =
                static_cast<uint8_t>(TileByte(Tile::LockedDoor) | 1);
        view->player.keys = c.keys;
        FreshLines();
        Press({'U', c.key});
        EXPECT_EQ(view->PromptState, Prompt::Command);
        // The Up, Down and Space cases look at the east door, which must stay locked.
        const int dx = c.key == Key::Left ? -1 : 1;
        const uint8_t door = view->mapGrid[SurfaceCell(WestX + dx, NorthY)];
        if (c.says == nullptr) {
            EXPECT_EQ(view->messageLines[1], "CMD: ") << c.code << " " << c.key;
            EXPECT_EQ(door, TileByte(Tile::Rubble)) << c.code << " " << c.key;
            // Opening a door spends exactly one key. A refusal spends none.
            EXPECT_EQ(view->player.keys, c.keys - 1);
        } else {
            EXPECT_EQ(view->messageLines[1], c.says) << c.code << " " << c.key;
            // TileOfByte ignores the low bit that was set, so the check is on the tile alone.
            EXPECT_EQ(TileOfByte(door), Tile::LockedDoor) << c.code << " " << c.key;
            EXPECT_EQ(view->player.keys, c.keys);
        }
    }
    // No door beside the player, or the map's edge.
    for (int x : {WestX, 0}) {
        Place("22", x, NorthY);
        view->player.keys = 1;
        EXPECT_EQ(After({'U', Key::Left}).at(1), "NO DOOR THERE!");
        EXPECT_EQ(view->player.keys, 1u);
    }
}
