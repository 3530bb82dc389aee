// The statistics page and the name lookups.

#include <functional>
#include <map>

#include "data/vocabulary.h"
#include "test_support.h"

namespace {

// Glyphs that tell every code apart; the space is blank as in any font.
void DistinctGlyphs(CTellur2View& view) {
    // Row i of code c is c << 8 | i << 4 | 1, e.g. 'A' row 2 is 0x4121, so the top byte names the
    // code and the space stays blank.
    for (int c = 0; c < 128; ++c)
        for (int i = 0; i < 8; ++i)
            view.fontGlyphs[c * 8 + i] = c == ' ' ? 0 : static_cast<uint16_t>(c << 8 | i << 4 | 1);
}

// The screen read back as 25 lines of 40 characters, for failure messages.
std::string ScreenText(const CTellur2View& view) {
    std::string out;
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 40; ++col) {
            const int at = LineOffset(8 * row) + 2 * col;
            const uint16_t first =
                static_cast<uint16_t>(view.screen[at] << 8 | view.screen[at + 1]);
            // When row 0 of a glyph lands in these bytes unchanged, its top byte is the code
            // DistinctGlyphs put there; a blank cell reads as a space.
            out += first == 0 ? ' ' : static_cast<char>(first >> 8);
        }
        out += "|\n";
    }
    return out;
}

// Where each line of the page starts.
using Place = std::pair<int, int>;  // column, row
using Page = std::map<Place, std::string>;

// A character with a value of its own in every field the page shows.
void BaseCharacter(PlayerRecord& p) {
    // Reset to a default record first so fields one case changed do not carry into the next.
    p = PlayerRecord{};
    p.name = "ODA OF NEMI";
    p.male = 1;
    p.race = 1;
    p.playerClass = 2;
    // 250 shows as LEVEL 02; the cases show 1250 as 12 and 99 as 00, all matching experience /
    // 100.
    p.exp = 250;
    p.weapon = 5;
    p.armour = 2;
    p.spell = 1;
    p.torches = 7;
    p.keys = 3;
    p.tools = 0;
    p.strength = 18;
    p.stamina = 15;
    p.wisdom = 9;
    p.agility = 20;
    p.charisma = 11;
    p.intelligence = 5;
}

// Each key is the column and row where a line starts; a case replaces only the entries whose lines
// change.
Page BasePage() {
    return {
        {{1, 0}, "ODA OF NEMI"},
        {{1, 1}, "A LEVEL 02 MALE ELF WIZARD"},
        {{3, 3}, "WEAPON-SWORD"},
        {{29, 3}, "TORCHES-07"},
        {{3, 4}, "ARMOUR-LEATHER"},
        {{32, 4}, "KEYS-03"},
        {{4, 5}, "SPELL-LIGHT"},
        {{31, 5}, "TOOLS-00"},
        {{1, 6}, "STRENGTH-18    STAMINA-15    WISDOM-09"},
        {{1, 7}, " AGILITY-20   CHARISMA-11   INTELL.-05"},
        {{1, 9}, "WEAPONS:"},
        {{1, 12}, "ARMOUR:"},
        {{1, 14}, "SPELLS:"},
        {{1, 18}, "ITEMS:"},
    };
}

}  // namespace

// The second view shares host and folder and is used only to draw the expected page with DrawText;
// both get the same glyphs, so the two screens can be compared byte for byte.
class StatisticsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        expected = std::make_unique<CTellur2View>(host, dir.Path());
        DistinctGlyphs(*view);
        DistinctGlyphs(*expected);
    }
    std::unique_ptr<CTellur2View> expected;
};

TEST_F(StatisticsTest, PageShowsTheCharacterAndWhatItOwns) {
    struct Case {
        const char* what;
        std::function<void(PlayerRecord&)> change;
        Page lines;  // the lines that differ from the base page
    };
    const Case cases[] = {
        {"owning nothing shows the headings alone", [](PlayerRecord&) {}, {}},
        {"plurals, and hands, skin and none never listed",
         [](PlayerRecord& p) {
             // Index 0 of weapons, armours and spells is set but must not be listed; counts above
             // 1 take a plural "S" and show as two digits.
             p.weapons[0] = 3;
             p.weapons[1] = 2;
             p.armours[0] = 1;
             p.armours[2] = 1;
             p.spells[0] = 4;
             p.spells[6] = 5;
             p.items[0] = 1;
             p.items[3] = 1;
         },
         {{{1, 9}, "WEAPONS: DAGGERS-02"},
          {{1, 12}, "ARMOUR: LEATHER-01"},
          {{1, 14}, "SPELLS: PRAYERS-05"},
          {{1, 18}, "ITEMS: RINGS-01 BOOTS-01"}}},
        {"level 12 at experience 1250",
         [](PlayerRecord& p) { p.exp = 1250; },
         {{{1, 1}, "A LEVEL 12 MALE ELF WIZARD"}}},
        {"level 00 at experience 99, and a woman",
         [](PlayerRecord& p) {
             p.exp = 99;
             p.male = 0;
         },
         {{{1, 1}, "A LEVEL 00 FEMALE ELF WIZARD"}}},
        {"numbers past two digits in full",
         [](PlayerRecord& p) {
             p.torches = 123;
             p.strength = 165;
             p.weapons[9] = 150;
         },
         {{{29, 3}, "TORCHES-123"},
          {{1, 6}, "STRENGTH-165    STAMINA-15    WISDOM-09"},
          {{1, 9}, "WEAPONS: QUICK SWORDS-150"}}},
        {"long lists run on below their heading",
         [](PlayerRecord& p) {
             // The expected ARMOUR and ITEMS lines are longer than a 40-column row, drawn as one
             // string; the page must match whatever DrawText makes of it.
             p.items.fill(1);
             p.armours.fill(2);
         },
         {{{1, 12}, "ARMOUR: CLOTH-02 LEATHER-02 CHAIN-02 PLATE-02 REFLECT-02 POWER-02"},
          {{1, 18},
           "ITEMS: RINGS-01 WANDS-01 STAFFS-01 BOOTS-01 CLOAKS-01 HELMS-01 GEMS-01 ANKHS-01 "
           "RED GEMS-01 SKULL KEYS-01 GREEN GEMS-01 BRASS BUTTONS-01 BLUE TASSLES-01 "
           "STRANGE COINS-01 GREEN IDOLS-01 TRI-LITHIUMS-01"}}},
        {"indices a damaged file could hold",
         [](PlayerRecord& p) {
             // Each index is past its table, and each shows as "?" like the lookups in
             // VocabularyTest.
             p.playerClass = 4;
             p.race = 200;
             p.weapon = 10;
             p.armour = 7;
             p.spell = 99;
         },
         {{{1, 1}, "A LEVEL 02 MALE ? ?"},
          {{3, 3}, "WEAPON-?"},
          {{3, 4}, "ARMOUR-?"},
          {{4, 5}, "SPELL-?"}}},
    };
    for (const auto& c : cases) {
        BaseCharacter(view->player);
        c.change(view->player);
        // Play mode, so that Key::Z is taken as a game command.
        view->GameMode = Mode::Play;
        // 0x5A marks cells the page leaves alone; expected starts from ClearScreen, so such cells
        // would differ.
        view->screen.fill(0x5A);
        // Copied so the test can show afterwards that the page changes neither the name nor the
        // food.
        const PlayerRecord before = view->player;
        view->InterpretCommand(Key::Z);  // the "Z" command

        Page page = BasePage();
        for (const auto& [place, text] : c.lines) page[place] = text;
        expected->ClearScreen();
        for (const auto& [place, text] : page)
            expected->DrawText(place.first, place.second, text, false);

        EXPECT_EQ(view->GameMode, Mode::Statistics) << c.what;
        // EXPECT_TRUE instead of EXPECT_EQ so a failure prints both screens as text through
        // ScreenText rather than as raw bytes.
        EXPECT_TRUE(view->screen == expected->screen) << c.what << "\nshown:\n"
                                                      << ScreenText(*view) << "expected:\n"
                                                      << ScreenText(*expected);
        EXPECT_EQ(view->player.name, before.name);
        EXPECT_EQ(view->player.food, before.food) << "the page ends no turn";
    }
}

// The lookups take any 64-bit index: -1 and 4294967295 both give "?", and SexName gives FEMALE for
// 0 and MALE for 1 and 77.
TEST(VocabularyTest, LookupsAnswerForAnyIndex) {
    struct Case {
        std::string (*lookup)(int64_t);
        int64_t index;
        const char* word;
    };
    const Case cases[] = {
        {ClassName, 0, "FIGHTER"},
        {ClassName, 3, "THIEF"},
        {ClassName, 4, "?"},
        {RaceName, 2, "DWARF"},
        {RaceName, 3, "HOBBIT"},
        {RaceName, -1, "?"},
        {WeaponName, 9, "QUICK SWORD"},
        {WeaponName, 10, "?"},
        {WeaponName, 0, "HANDS"},
        {ArmourName, 6, "POWER"},
        {ArmourName, 7, "?"},
        {SpellName, 7, "MAGIC MISSILE"},
        {SpellName, 10, "?"},
        {ItemName, 12, "BLUE TASSLE"},
        {ItemName, 15, "TRI-LITHIUM"},
        {ItemName, 16, "?"},
        {ItemName, 4294967295LL, "?"},
        {SexName, 1, "MALE"},
        {SexName, 0, "FEMALE"},
        {SexName, 77, "MALE"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.lookup(c.index), c.word) << c.index;
}
