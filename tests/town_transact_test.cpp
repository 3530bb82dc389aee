// Transact: the price rule, the shop of each quarter, people and their
// sayings, the ruler, talk strings, and every shop's dialogue.

#include <algorithm>

#include "core/format.h"
#include "town/town_rules.h"
#include "town_support.h"

namespace {

// Answer keys at the shops' yes/no prompts.
constexpr int Yes = 'Y';
constexpr int No = 'N';

}  // namespace

TEST_F(TownTest, ShopPriceFollowsTheBitLengthOfCharismaAndIntelligence) {
    struct Case {
        uint32_t charisma, intelligence;
        int base, price;
    };
    // Every expected price fits one row: 4, 8, 12, 20, 32, 52, 84, 136, 220, 356, 576, where each
    // price from 20 on is the sum of the two before it. Base 1 with an eight-digit sum gives 4.
    // Each extra binary digit moves one step back along the row, and each missing digit moves one
    // step forward. A step before 4 gives the base itself, so 300 (nine digits) with base 4 gives
    // 12, and base 1 gives 1.
    const Case cases[] = {
        // Charisma + intelligence 30: five binary digits.
        {15, 15, 1, 20},
        {15, 15, 2, 32},
        {15, 15, 3, 52},
        {15, 15, 4, 84},
        {15, 15, 5, 136},
        {15, 15, 6, 220},
        {15, 15, 7, 356},
        {15, 15, 8, 576},
        {15, 15, 10, 1508},
        {15, 15, 12, 3948},
        // 128..255: eight digits, so a dagger is the first price of the row.
        {100, 28, 1, 4},
        {200, 55, 1, 4},
        {200, 55, 2, 8},
        {200, 55, 3, 12},
        // 256 and more: the price is the base itself.
        {128, 128, 1, 1},
        {200, 100, 1, 1},
        {200, 100, 4, 12},
        {60000, 60000, 9, 9},
        // Nothing at all: the dearest row.
        {0, 0, 1, 220},
        {1, 0, 1, 136},
    };
    for (const Case& c : cases) {
        view->player.charisma = c.charisma;
        view->player.intelligence = c.intelligence;
        EXPECT_EQ(view->ShopPrice(c.base), c.price)
            << c.charisma << " + " << c.intelligence << ", base " << c.base;
    }
}

TEST_F(TownTest, EachQuarterHasItsShopInTownsAndElsewhere) {
    struct Case {
        const char* code;
        int x, y;
        const char* firstLine;  // the opening's first printed line
        Prompt prompt;
    };
    // The expected shops differ between "22" and the other codes at the same quarters, so the map
    // code takes part in picking the shop, along with the quarter.
    const Case cases[] = {
        {"22", WestX, NorthY, "THE WEAPONS SHOPPE:", Prompt::WeaponShopChoice},
        {"22", WestX, SouthY, "WELCOME TO THE PUB!", Prompt::PubChoice},
        {"22", EastX, NorthY, "     THE ARMOUR SHOPPE:", Prompt::ArmourShopChoice},
        {"22", EastX, SouthY, "WELCOME, TO THE TRANSPORT", Prompt::TransportShopConfirm},
        {"11", WestX, NorthY, "TIME AND TRAVEL MADE ME WISE,", Prompt::ClueSellerPay},
        {"31", WestX, SouthY, "HERO ", Prompt::MagicShopChoice},
        {"13", EastX, NorthY, "THE FOOD HERE COSTS 0052", Prompt::FoodShopConfirm},
        {"43", EastX, SouthY, "WELCOME BROTHER HERO", Prompt::ClericShopChoice},
        // The quarter's border: x 31 is west and 32 east, y 31 north.
        {"22", 31, 31, "THE WEAPONS SHOPPE:", Prompt::WeaponShopChoice},
        {"22", 32, 32, "WELCOME, TO THE TRANSPORT", Prompt::TransportShopConfirm},
    };
    for (const Case& c : cases) {
        Place(c.code, c.x, c.y);
        CounterEast();
        // The magic shop serves only wizards, the cleric only clerics.
        view->player.playerClass =
            c.prompt == Prompt::MagicShopChoice ? PlayerClass::Wizard : PlayerClass::Cleric;
        ClearLines();
        Press({'T', Key::Right});
        const Lines& lines = view->messageLines;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.rfind(c.firstLine, 0) == 0; }))
            << c.code << " " << c.x << "," << c.y << ": " << lines[0] << " / " << lines[1];
        EXPECT_EQ(view->PromptState, c.prompt) << c.code << " " << c.x << "," << c.y;
        // The shop waits for the player: no idle pass.
        EXPECT_FALSE(host.TimerRunning(Timer::Idle)) << c.code;
    }
}

TEST_F(TownTest, ACounterServesOnlyWithAMerchantBehindIt) {
    struct Case {
        const char* what;
        int counterTile;  // east of the player
        int beyondTile;   // one further
        int x;            // the player's column
    };
    const Case cases[] = {
        {"floor before the merchant", Tile::Rubble, Tile::Merchant, WestX},
        {"tile 30 is no counter", Tile::FirstCounter - 1, Tile::Merchant, WestX},
        {"no merchant behind", Tile::FirstCounter, Tile::Ground, WestX},
        {"the merchant behind is off the map", Tile::FirstCounter, Tile::Merchant, 62},
    };
    for (const Case& c : cases) {
        Place("22", c.x, NorthY);
        SetCell(c.x + 1, NorthY, c.counterTile);
        if (c.x + 2 < MapSide) SetCell(c.x + 2, NorthY, c.beyondTile);
        // The map wraps nowhere: column 0 of the same row holds a merchant.
        SetCell(0, NorthY, Tile::Merchant);
        const Lines lines = After({'T', Key::Right});
        EXPECT_EQ(lines[1], "FUNNY, NO RESPONSE!") << c.what;
        EXPECT_EQ(view->PromptState, Prompt::Command) << c.what;
    }
    // The two low bits of a map byte do not count.
    Place("22", WestX, NorthY);
    // The counter byte carries low bits 3 and the merchant byte carries 2, yet the weapon shop
    // still opens.
    view->mapGrid[SurfaceCell(WestX, NorthY - 1)] = TileByte(Tile::FirstCounter) | 3;
    view->mapGrid[SurfaceCell(WestX, NorthY - 2)] = TileByte(Tile::Merchant) | 2;
    EXPECT_EQ(After({'T', Key::Up})[0], "THE WEAPONS SHOPPE:");
}

TEST_F(TownTest, OnTheSurfaceNobodyAnswers) {
    // On map "20", even a real counter and merchant get no answer. 'Q' is no direction and is met
    // the same way.
    for (int key : std::initializer_list<int>{Key::Right, Key::Down, 'Q'}) {
        Place("20", WestX, NorthY);
        CounterEast();
        const Lines lines = After({'T', key});
        EXPECT_EQ(lines[1], "FUNNY, NO RESPONSE!") << key;
        EXPECT_EQ(view->PromptState, Prompt::Command);
    }
}

TEST_F(TownTest, APassAtTheTransactPromptEndsTheTurnWithoutAMeal) {
    CounterEast();
    view->foodTick = 4;  // the next eating turn would eat
    const uint32_t food = view->player.food;
    const Lines lines = After({'T', Key::Space});
    EXPECT_EQ(lines[0], "CMD: TRANSACT-PASS");
    EXPECT_EQ(lines[1], "CMD: ");
    EXPECT_EQ(view->PromptState, Prompt::Command);
    // The pass ends the turn but leaves both the food and foodTick at 4 untouched.
    EXPECT_EQ(view->player.food, food);
    EXPECT_EQ(view->foodTick, 4);
}

TEST_F(TownTest, TownsfolkSayWhatTheirTileSays) {
    struct Case {
        int tile;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {Tile::Guard, "A GUARD SAYS:", "PAY YOUR TAXES!"},
        {Tile::Jester, "A JESTER SINGS:", "HO HO HO!"},
        {Tile::Merchant, "A MERCHANT SAYS:", "WILL YOU BUY MY APPLES?"},
        {Tile::Fighter, "A FIGHTER SAYS:", "UGH, ME TOUGH!"},
        {Tile::Cleric, "A CLERIC SAYS:", "BELIEVE!"},
        {Tile::Wizard, "A WIZARD SAYS:", "HEX-E-POO-HEX-ON-YOU!"},
        {Tile::Thief, "A THIEF SAYS:", "PSST, WANNA BUY A WATCH?"},
        {Tile::Horse, "FUNNY, NO RESPONSE!", "CMD: "},
    };
    for (const Case& c : cases) {
        Place("12", WestX, NorthY);
        Person(5, WestX, NorthY + 1, c.tile, Behaviour::Wanders);
        const Lines lines = After({'T', Key::Down});
        EXPECT_EQ(lines[0], "CMD: TRANSACT-SOUTH");
        EXPECT_EQ(lines[1], c.first) << c.tile;
        EXPECT_EQ(lines[2], c.second) << c.tile;
        EXPECT_EQ(view->PromptState, Prompt::Command);
    }
}

TEST_F(TownTest, APersonOnTheCounterAnswersAndTheHigherSlotFirst) {
    CounterEast();
    Person(3, WestX + 1, NorthY, Tile::Guard, Behaviour::Still);
    // Two people share the counter square. Slot 9, the jester, answers and not slot 3.
    Person(9, WestX + 1, NorthY, Tile::Jester, Behaviour::Still);
    const Lines lines = After({'T', Key::Right});
    EXPECT_EQ(lines[1], "A JESTER SINGS:");
    EXPECT_EQ(view->PromptState, Prompt::Command);
}

TEST_F(TownTest, TheRulerTakesTheTributeAndGivesByHitPoints) {
    struct Case {
        uint32_t hp, gold;
        const char* gift;  // the third line, or the refusal
        uint32_t hpAfter, goldAfter;
    };
    // Tribute is 50 gold. The gift is 300 below 5000 hit points, 200 below 7500, 100 below 9900,
    // and 0 from 9900 on. For example, 4999 + 300 = 5299 and 50 - 50 = 0. With 49 gold, the player
    // is refused and nothing changes.
    const Case cases[] = {
        {4999, 50, "AND FOR IT I RAISE THEE 0300", 5299, 0},
        {5000, 60, "AND FOR IT I RAISE THEE 0200", 5200, 10},
        {7499, 60, "AND FOR IT I RAISE THEE 0200", 7699, 10},
        {7500, 60, "AND FOR IT I RAISE THEE 0100", 7600, 10},
        {9899, 60, "AND FOR IT I RAISE THEE 0100", 9999, 10},
        {9900, 60, "AND FOR IT I RAISE THEE 0000", 9900, 10},
        {400, 49, "YOU DON'T HAVE THAT MUCH!", 400, 49},
    };
    for (const Case& c : cases) {
        Place("23", WestX, NorthY);
        Person(0, WestX - 1, NorthY, Tile::Ruler, Behaviour::Still);
        view->player.hp = c.hp;
        view->player.gold = c.gold;
        ClearLines();
        Press({'T', Key::Left});
        // Last(4) reads backward from the line being written, so the check still holds wherever
        // the greeting landed.
        EXPECT_EQ(Last(4), (std::vector<std::string>{"WELCOME MY CHILD HERO",
                                                     "FIRST MY 50 G.P. TRIBUTE!", c.gift, "CMD: "}))
            << c.hp;
        EXPECT_EQ(view->player.hp, c.hpAfter) << c.hp;
        EXPECT_EQ(view->player.gold, c.goldAfter) << c.hp;
    }
}

// The tributes that take hit points to a goal, as a player counts them
// before the walk to a ruler: the gift shrinks at 5000 and 7500 and ends at 9900.
TEST(RulerTributes, CountedToAGoalAcrossTheGiftsSteps) {
    struct Case {
        uint32_t from, to, tributes;
    };
    // From 4900: 300 gives 5200, then 200 gives 5400, passing 5300 in two tributes. From 9800: one
    // tribute reaches 9900, and no later tribute adds anything more.
    const Case cases[] = {
        {4000, 4000, 0},   // there already
        {4000, 4001, 1},
        {4700, 5000, 1},   // 300 reaches it exactly
        {4900, 5300, 2},   // 300, then 200 above 5000
        {7400, 7700, 2},   // 200, then 100 above 7500
        {9800, 10000, 1},  // 100 to 9900, where the gifts end
        {9900, 9999, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TributesToReach(c.from, c.to), c.tributes) << c.from << " to " << c.to;
}

TEST_F(TownTest, TalkStringsWrapAtThirtyAndBreakAtCarriageReturns) {
    struct Case {
        const char* what;
        std::string table;
        int n;
        std::vector<std::string> lines;  // from the command line on
    };
    // Forty characters wrap into 30 and 10.
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
    // n picks the string by its count of zeros before it: behaviour Speaker + 1 skips "HELLO" and
    // speaks "BYE". In "X\0\0Y", string 1 is the empty one between the two zeros and prints as a
    // blank line.
    const Case cases[] = {
        {"a short string", std::string("HELLO\0BYE", 9), 1, {"CMD: TRANSACT-EAST", "BYE", "CMD: "}},
        {"forty characters",
         forty,
         0,
         {"CMD: TRANSACT-EAST", forty.substr(0, 30), forty.substr(30), "CMD: "}},
        {"a line break", "ONE\rTWO", 0, {"CMD: TRANSACT-EAST", "ONE", "TWO", "CMD: "}},
        // 0xC2 reads as "B", 0x8D as a line break.
        {"bit 7 ignored",
         "A\xC2\x8D"
         "B",
         0,
         {"CMD: TRANSACT-EAST", "AB", "B", "CMD: "}},
        {"an empty string", std::string("X\0\0Y", 4), 1, {"CMD: TRANSACT-EAST", "", "CMD: "}},
    };
    for (const Case& c : cases) {
        Place("12", WestX, NorthY);
        Person(7, WestX + 1, NorthY, Tile::Fighter, Behaviour::Speaker + c.n);
        Talk(c.table);
        ClearLines();
        Press({'T', Key::Right});
        EXPECT_EQ(Last(c.lines.size()), c.lines) << c.what;
    }
}

TEST_F(TownTest, AStringPastTheTableEndPrintsNothing) {
    // Three strings; the third's zero is the table's last byte.
    std::string table(256, 'Q');
    table[10] = '\0';
    table[20] = '\0';
    table[255] = '\0';
    for (int n : {3, 4, 127}) {
        Place("12", WestX, NorthY);
        Person(7, WestX + 1, NorthY, Tile::Fighter, Behaviour::Speaker + n);
        Talk(table);
        const Lines lines = After({'T', Key::Right});
        EXPECT_EQ(lines[0], "CMD: TRANSACT-EAST") << n;
        EXPECT_EQ(lines[1], "CMD: ") << n;
        // Only the echo line and a new command line are written, so the writing line is 1.
        EXPECT_EQ(view->currentLine, 1) << n;
        EXPECT_EQ(view->PromptState, Prompt::Command) << n;
    }
    // A string that runs to the end of the table without its zero is spoken.
    Place("12", WestX, NorthY);
    Person(7, WestX + 1, NorthY, Tile::Fighter, Behaviour::Speaker + 1);
    // The zero at index 250 ends string 0, and "ABCDE" fills 251..255 up to the table's end with
    // no zero after it.
    Talk(std::string(250, 'Q') + std::string("\0ABCDE", 6));
    const Lines lines = After({'T', Key::Right});
    EXPECT_EQ(lines[1], "ABCDE");
}

TEST_F(TownTest, OnlyTheOldManOfTheCastleOfPlanetXSetsTheRingFlag) {
    struct Case {
        const char* code;
        int behaviour;
        uint32_t ring;
    };
    // Only map "93" with Speaker + 1, the speaker of the second string, sets the flag. Other
    // speakers there, and the same speaker elsewhere, leave it at 0.
    const Case cases[] = {
        {"93", Behaviour::Speaker + 1, 1}, {"93", Behaviour::Speaker, 0},
        {"93", Behaviour::Speaker + 2, 0}, {"92", Behaviour::Speaker + 1, 0},
        {"33", Behaviour::Speaker + 1, 0},
    };
    for (const Case& c : cases) {
        Place(c.code, WestX, NorthY);
        Talk(std::string("FIRST\0SECOND\0THIRD", 18));
        Person(4, WestX, NorthY - 1, Tile::Fighter, c.behaviour);
        view->player.ring = 0;
        Press({'T', Key::Up});
        EXPECT_EQ(view->player.ring, c.ring) << c.code << " " << c.behaviour;
    }
}

// ---- The shops' dialogues ----

TEST_F(TownTest, WeaponShopSellsAWeaponForTheQuotedGold) {
    CounterEast();
    EXPECT_EQ(After({'T', Key::Right}), (Lines{"THE WEAPONS SHOPPE:", "1-DA, 2-MA, 3-AX, 4-BO,",
                                               "5-SW, 6-GR, 7-LI, 8-PH.", "YOUR INTEREST? "}));
    // The quote 0136 is base 5 on the row that starts at 20, the same price the price test gives
    // for a charisma plus intelligence of 30.
    EXPECT_EQ(After({Key::Digit(5)}), (Lines{"YOUR INTEREST? 5", "AH! YES! A SWORD",
                                             "FOR YOU ONLY 0136", "HOW 'BOUT IT? "}));
    EXPECT_EQ(view->PromptState, Prompt::WeaponShopConfirm);
    view->player.gold = 136;
    EXPECT_EQ(After({Yes}), (Lines{"HOW 'BOUT IT? Y", "SOLD!", "CMD: ", ""}));
    EXPECT_EQ(view->player.weapons[5], 1u);
    EXPECT_EQ(view->player.gold, 0u);
    EXPECT_EQ(view->PromptState, Prompt::Command);
    EXPECT_TRUE(host.TimerRunning(Timer::Idle));

    // Too little gold, then a no.
    Press({'T', Key::Right, Key::Digit(1)});
    // A dagger costs 20 on this row, so 19 gold is one short and the dagger is not sold.
    view->player.gold = 19;
    EXPECT_EQ(After({Yes})[1], "YOU DON'T HAVE THAT MUCH!");
    EXPECT_EQ(view->player.weapons[1], 0u);
    EXPECT_EQ(view->player.gold, 19u);
    Press({'T', Key::Right, Key::Digit(1)});
    EXPECT_EQ(After({No}), (Lines{"HOW 'BOUT IT? N", "OH, WELL.", "CMD: ", ""}));
    EXPECT_EQ(view->player.gold, 19u);
}

TEST_F(TownTest, ArmourShopQuotesTwiceTheArmoursNumber) {
    Place("22", EastX, NorthY);
    CounterEast();
    view->player.gold = 4000;
    EXPECT_EQ(After({'T', Key::Right}),
              (Lines{"     THE ARMOUR SHOPPE:", "1-CLOTH, 2-LEATHER, 3-CHAIN,",
                     "4-PLATE, 5-REFLECT, 6-POWER,", "YOUR INTEREST? "}));
    // Armour number 6 is priced at base 12, which gives 3948 on this row.
    EXPECT_EQ(After({Key::Digit(6)}),
              (Lines{"YOUR INTEREST? 6", "AH! YES! POWER", "FOR YOU ONLY 3948", "HOW 'BOUT IT? "}));
    EXPECT_EQ(After({Yes})[1], "SOLD!");
    EXPECT_EQ(view->player.armours[6], 1u);
    EXPECT_EQ(view->player.gold, 4000u - 3948u);
    Press({'T', Key::Right, Key::Digit(2), Yes});  // leather at 84, too dear now
    // The refusal is followed by a new command line, so it sits one line above the line being
    // written.
    EXPECT_EQ(view->messageLines[static_cast<size_t>(view->currentLine - 1)],
              "YOU DON'T HAVE THAT MUCH!");
    EXPECT_EQ(view->player.armours[2], 0u);
}

TEST_F(TownTest, ARefusedChoiceKeyEchoesZeroAndSaysFarewell) {
    struct Case {
        const char* code;
        int x, y;
        uint32_t playerClass;
        int key;
        const char* farewell;
    };
    // Digits past the list, 0, a letter or Enter are refused at each shop's choice prompt. Each
    // shop echoes the key as "0" and gives its own farewell without touching the gold.
    const Case cases[] = {
        {"22", WestX, NorthY, PlayerClass::Fighter, Key::Digit(9), "THANKS FOR COMING BY..."},
        {"22", WestX, NorthY, PlayerClass::Fighter, Key::Digit(0), "THANKS FOR COMING BY..."},
        {"22", EastX, NorthY, PlayerClass::Fighter, Key::Digit(7), "THANKS FOR COMING BY..."},
        {"22", EastX, NorthY, PlayerClass::Fighter, 'A', "THANKS FOR COMING BY..."},
        {"13", WestX, SouthY, PlayerClass::Wizard, Key::Digit(7), "UGURLA OLSUN!"},
        {"11", EastX, SouthY, PlayerClass::Cleric, Key::Enter, "FOLLOW THE LIGHT, FRIEND!"},
    };
    for (const Case& c : cases) {
        Place(c.code, c.x, c.y);
        CounterEast();
        view->player.playerClass = c.playerClass;
        const uint32_t gold = view->player.gold;
        Press({'T', Key::Right});
        const Lines lines = After({c.key});
        EXPECT_EQ(lines[0].substr(lines[0].size() - 1), "0") << c.farewell << " " << c.key;
        EXPECT_EQ(lines[1], c.farewell) << c.key;
        EXPECT_EQ(view->PromptState, Prompt::Command);
        EXPECT_EQ(view->player.gold, gold);
    }
}

TEST_F(TownTest, TheMagicShopSellsFiveSpellsToWizardsOnly) {
    Place("13", WestX, SouthY);
    CounterEast();
    view->player.playerClass = PlayerClass::Fighter;
    EXPECT_EQ(After({'T', Key::Right})[1], "HERO YOU ARE NOT A WIZARD!");
    EXPECT_EQ(view->PromptState, Prompt::Command);

    view->player.playerClass = PlayerClass::Wizard;
    EXPECT_EQ(After({'T', Key::Right}), (Lines{"HERO MUSERREF OLDUM!", "1-LIGHT, 2-L.D., 3-L.U.,",
                                               "4-M.M., 5-BLINK, 6-KILL,", "BIR IKI UC...? "}));
    // The digit 4 sells spell 7 at the price of base 4.
    EXPECT_EQ(After({Key::Digit(4)})[1],
              Format("FIVE MAGIC MISSILES FOR %.4d", view->ShopPrice(4)));
    EXPECT_EQ(view->dealItem, Spell::MagicMissile);
    view->player.gold = static_cast<uint32_t>(view->ShopPrice(4));
    EXPECT_EQ(After({Yes}), (Lines{"LUTFEN EVET? YES", "GULE GULE!", "CMD: ", ""}));
    EXPECT_EQ(view->player.spells[Spell::MagicMissile], 5u);
    EXPECT_EQ(view->player.gold, 0u);

    // The digits 1..3 are the spells 1..3; 6 is KILL at base 6.
    Press({'T', Key::Right});
    // Digit 2 is priced at base 2 (0032), and 0 gold cannot pay for it.
    EXPECT_EQ(After({Key::Digit(2)})[1], "FIVE DOWN LADDERS FOR 0032");
    EXPECT_EQ(After({Yes})[1], "YOU DON'T HAVE THAT MUCH!");
    EXPECT_EQ(view->player.spells[Spell::DownLadder], 0u);
    Press({'T', Key::Right});
    EXPECT_EQ(After({Key::Digit(6)})[1], "FIVE KILLS FOR 0220");
    // The magic shop echoes "NO!" for N, unlike the plain "N" the weapon shop echoes.
    EXPECT_EQ(After({No}), (Lines{"LUTFEN EVET? NO!", "UGURLA OLSUN!", "CMD: ", ""}));
}

TEST_F(TownTest, TheClericSaysTheFiveBeforeLookingAtThePurse) {
    Place("33", EastX, SouthY);
    CounterEast();
    view->player.playerClass = PlayerClass::Wizard;
    EXPECT_EQ(After({'T', Key::Right})[1], "HERO YOU ARE NOT A CLERIC!");

    view->player.playerClass = PlayerClass::Cleric;
    view->player.male = 0;
    EXPECT_EQ(After({'T', Key::Right}), (Lines{"WELCOME SISTER HERO", "1-LIGHT, 2-L.D., 3-L.U.,",
                                               "4-PASS 5-SURFACE, 6-PRAYER.", "YOUR INTEREST? "}));
    // The cleric's prayers at digit 6 cost base 6, which is 0220.
    EXPECT_EQ(After({Key::Digit(6)}),
              (Lines{"YOUR INTEREST? 6", "FIVE PRAYERS FOR 0220", "YES, FRIEND? ", ""}));
    view->player.gold = 219;
    // "I WILL TAKE 5!" is printed before the purse is checked. With 219 gold, one short, the
    // refusal follows it and nothing is sold.
    EXPECT_EQ(After({Yes}),
              (Lines{"YES, FRIEND? YES", "I WILL TAKE 5!", "YOU DON'T HAVE THAT MUCH!", "CMD: "}));
    EXPECT_EQ(view->player.spells[Spell::Prayer], 0u);
    EXPECT_EQ(view->player.gold, 219u);

    view->player.gold = 220;
    Press({'T', Key::Right, Key::Digit(6)});
    EXPECT_EQ(After({Yes}), (Lines{"YES, FRIEND? YES", "I WILL TAKE 5!", "CMD: ", ""}));
    EXPECT_EQ(view->player.spells[Spell::Prayer], 5u);
    EXPECT_EQ(view->player.gold, 0u);

    view->player.male = 1;
    EXPECT_EQ(After({'T', Key::Right})[0], "WELCOME BROTHER HERO");
    // The welcome follows the male flag. Digit 1 costs base 1, which is 0020.
    EXPECT_EQ(After({Key::Digit(1), No}),
              (Lines{"FIVE LIGHTS FOR 0020", "YES, FRIEND? NO", "I'M SORRY, GOOD DAY", "CMD: "}));
}

TEST_F(TownTest, TheFoodShopSellsAHundredMeals) {
    Place("11", EastX, NorthY);
    CounterEast();
    EXPECT_EQ(After({'T', Key::Right}),
              (Lines{"CMD: TRANSACT-EAST", "THE FOOD HERE COSTS 0052", "PER 100, WANT ONE? ", ""}));
    view->player.gold = 52;
    view->player.food = 7;
    EXPECT_EQ(After({Yes}),
              (Lines{"PER 100, WANT ONE? YES,", "NO ONIONS AND TO GO PLEASE!", "CMD: ", ""}));
    EXPECT_EQ(view->player.gold, 0u);
    EXPECT_EQ(view->player.food, 107u);

    Press({'T', Key::Right});
    // Too little gold replaces the prompt line.
    EXPECT_EQ(After({Yes}), (Lines{"YOU DON'T HAVE THAT MUCH!", "CMD: ", "", ""}));
    Press({'T', Key::Right});
    EXPECT_EQ(After({No}), (Lines{"PER 100, WANT ONE? NO", "CMD: ", "", ""}));
}

TEST_F(TownTest, TheTransportShopSellsAHorseEvenToARider) {
    Place("22", EastX, SouthY);
    CounterEast();
    view->player.gold = 200;
    EXPECT_EQ(After({'T', Key::Right}),
              (Lines{"CMD: TRANSACT-EAST", "WELCOME, TO THE TRANSPORT",
                     "SHOPPE. I SELL YOU HORSE 0084", "GOLD, DEAL, OK? --- "}));
    // 84 is base 4. Starting from 200, two purchases leave 116 and then 32, and the third purchase
    // is refused. The horse is sold again even though the player already rides one.
    EXPECT_EQ(After({Yes}), (Lines{"GOLD, DEAL, OK? --- Y", "RIDE SWIFTLY!", "CMD: ", ""}));
    EXPECT_EQ(view->vehicle, Vehicle::Horse);
    EXPECT_EQ(view->player.gold, 116u);
    Press({'T', Key::Right, Yes});
    EXPECT_EQ(view->player.gold, 32u);
    Press({'T', Key::Right});
    EXPECT_EQ(After({Yes})[1], "YOU DON'T HAVE THAT MUCH!");
    Press({'T', Key::Right});
    EXPECT_EQ(After({No}), (Lines{"GOLD, DEAL, OK? --- N", "O.K. BYE THEN...", "CMD: ", ""}));
    EXPECT_EQ(view->player.gold, 32u);
}

TEST_F(TownTest, AShopWaitsWithoutTheIdleTimer) {
    CounterEast();
    Press({'T', Key::Right});
    // A long advance of the host clock changes nothing while a shop prompt waits, since no idle
    // timer runs to end it.
    host.Advance(60000);
    EXPECT_EQ(view->PromptState, Prompt::WeaponShopChoice);
    EXPECT_EQ(view->messageLines[3], "YOUR INTEREST? ");
    Press({Key::Digit(1)});
    host.Advance(60000);
    EXPECT_EQ(view->PromptState, Prompt::WeaponShopConfirm);
    Press({No});
    // Ending the deal with No starts the idle timer again.
    EXPECT_TRUE(host.TimerRunning(Timer::Idle));
}
