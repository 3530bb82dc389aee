// Character creation without a window: the dialog model's checks and points
// left, the bonuses it shows against what creating the character adds, and a
// new character's starting values.

#include <array>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "test_support.h"
#include "title/character_dialog_model.h"

namespace {
using Model = CharacterDialogModel;

// Creation writes the player file into the play folder.
class CharacterCreationTest : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name) const { return dir.File(name); }
    ScratchDir dir;
};
}  // namespace

// The model without a window: what leaving an attribute edit and OK say, and
// the points left, for values far outside the allowed range too.
TEST(CharacterDialogModelTest, AttributeMessagesAndPointsLeft) {
    const std::string between = "Please enter an integer between 10 and 40.";
    const std::string tooLong = "Please enter no more than 3 characters.";
    struct Step {
        Model::Attribute attribute;
        const char* text;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;  // typed into an edit, then the edit is left
        bool pressOk;
        std::vector<std::string> messages;
        std::string pointsLeft;
    } cases[] = {
        {"below the range: taken, then refused", {{Model::Stamina, "9"}}, false, {between}, "31"},
        {"above the range", {{Model::Wisdom, "41"}}, false, {between}, "-1"},
        {"not an int at all: the old value stays",
         {{Model::Strength, "2147483648"}},
         false,
         {"Please enter an integer."},
         "30"},
        {"the largest int", {{Model::Strength, "2147483647"}}, false, {between}, "-2147483607"},
        {"two of them: points left beyond an int",
         {{Model::Strength, "2147483647"}, {Model::Agility, "2147483647"}},
         false,
         {between, between},
         "-4294967244"},
        {"two of them and OK: too many points, never a question",
         {{Model::Strength, "2147483647"}, {Model::Agility, "2147483647"}},
         true,
         {between, between, between, "Too many points allocated, try again!"},
         "-4294967244"},
        // Points left of 4 characters stop the gathering before stamina: its
        // 15 is not taken.
        {"points left of 4 characters",
         {{Model::Strength, "140"}, {Model::Stamina, "15"}},
         false,
         {between, tooLong},
         "-100"},
        {"points left of 3 characters pass",
         {{Model::Strength, "139"}, {Model::Stamina, "15"}},
         false,
         {between, between},
         "-104"},
    };
    // Typing into an edit before leaving it shows the points left as it
    // goes, and changes nothing of what leaving then does.
    for (bool typed : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(typed ? "typed first" : "left at once");
            Model model;
            std::vector<std::string> messages;
            model.showMessage = [&](const std::string& text, const std::string&, MessageButtons,
                                    MessageIcon) {
                messages.push_back(text);
                return MessageResult::Yes;
            };
            model.Open();
            model.name = model.controls.name = "Ayla";
            for (Model::Group g : {Model::Gender, Model::Race, Model::Class})
                model.RadioClicked(g, 0);
            for (const Step& step : c.steps) {
                model.controls.attributes[step.attribute] = step.text;
                if (typed) model.AttributeTyped();
                model.AttributeFocusLost();
            }
            if (c.pressOk) {
                EXPECT_FALSE(model.Ok()) << c.what;
            }
            EXPECT_EQ(messages, c.messages) << c.what;
            EXPECT_EQ(model.controls.pointsLeft, c.pointsLeft) << c.what;
            EXPECT_EQ(std::to_string(model.PointsLeft()), c.pointsLeft) << c.what;
        }
}

// While a player types, the points left are 90 less what the six edits hold,
// an edit that holds no integer counting with its field's value; nothing is
// gathered or checked until an edit is left.
TEST(CharacterDialogModelTest, PointsLeftFollowTheEditsWhileTyping) {
    const struct {
        std::array<const char*, 6> texts;  // strength ... intelligence
        const char* pointsLeft;
    } cases[] = {
        {{"10", "25", "10", "10", "10", "10"}, "15"},
        {{"20", "20", "10", "10", "10", "10"}, "10"},
        {{"10", "2x", "10", "10", "10", "10"}, "30"},
        {{"", "10", "10", "10", "10", "10"}, "30"},
        {{"40", "40", "40", "10", "10", " 9 "}, "-59"},
        {{"-5", "10", "10", "10", "10", "10"}, "45"},
        {{"2147483647", "2147483647", "10", "10", "10", "10"}, "-4294967244"},
    };
    for (const auto& c : cases) {
        Model model;
        int shown = 0;
        model.showMessage = [&shown](const std::string&, const std::string&, MessageButtons,
                                     MessageIcon) {
            ++shown;
            return MessageResult::Yes;
        };
        model.Open();
        for (int i = 0; i < 6; ++i) {
            model.controls.attributes[i] = c.texts[i];
            model.AttributeTyped();
        }
        EXPECT_EQ(model.controls.pointsLeft, c.pointsLeft) << c.pointsLeft;
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(model.attributes, (std::array<int, 6>{10, 10, 10, 10, 10, 10}));
        EXPECT_EQ(model.pointsLeft, "30");
    }
}

// Every choice as the dialog shows it, and what creating the character adds:
// the attribute the text names, by the amount it names.
TEST_F(CharacterCreationTest, BonusTextsAgreeWithWhatCreatingTheCharacterAdds) {
    const char* const shown[3][4] = {
        {"+5 STR", "+10 CHA", nullptr, nullptr},
        {"+5 INT", "+5 AGI", "+5 STR", "+10 WIS"},
        {"+15 STR", "+10 WIS", "+10 INT", "+10 AGI"},
    };
    const struct {
        const char* abbreviation;
        uint32_t PlayerRecord::*field;
    } attributes[6] = {{"STR", &PlayerRecord::strength}, {"AGI", &PlayerRecord::agility},
                       {"STA", &PlayerRecord::stamina},  {"CHA", &PlayerRecord::charisma},
                       {"WIS", &PlayerRecord::wisdom},   {"INT", &PlayerRecord::intelligence}};
    // Typed in the dialog's order; all different, 90 in all.
    const int typed[6] = {10, 11, 12, 13, 20, 24};

    ScriptHost host;
    host.fixedTime = 1;
    host.SkipFirstRunMessage();
    CTellur2View view(host, dir.Path());
    for (int gender = 0; gender < 2; ++gender)
        for (int race = 0; race < 4; ++race)
            for (int cls = 0; cls < 4; ++cls) {
                const std::array<int, 3> choices = {gender, race, cls};
                std::array<std::string, 3> texts;
                host.onCharacterDialog = [&](Model& m) {
                    m.controls.name = "ayla";
                    for (int a = 0; a < 6; ++a) m.controls.attributes[a] = std::to_string(typed[a]);
                    for (int g = 0; g < 3; ++g)
                        m.RadioClicked(static_cast<Model::Group>(g), choices[g]);
                    texts = m.controls.bonuses;
                    return m.Ok();
                };
                std::filesystem::remove(File("player"));
                view.CreateCharacter();

                const std::string label =
                    std::to_string(gender) + std::to_string(race) + std::to_string(cls);
                uint32_t expected[6];
                for (int a = 0; a < 6; ++a) expected[a] = static_cast<uint32_t>(typed[a]);
                for (int g = 0; g < 3; ++g) {
                    ASSERT_EQ(texts[g], shown[g][choices[g]]) << label;
                    int amount = 0;
                    char abbreviation[4] = {};
                    ASSERT_EQ(std::sscanf(texts[g].c_str(), "+%d %3s", &amount, abbreviation), 2);
                    for (int a = 0; a < 6; ++a)
                        if (std::string(abbreviation) == attributes[a].abbreviation)
                            expected[a] += static_cast<uint32_t>(amount);
                }
                for (int a = 0; a < 6; ++a)
                    EXPECT_EQ(view.player.*attributes[a].field, expected[a])
                        << label << ' ' << attributes[a].abbreviation;
                EXPECT_EQ(view.player.male, gender == 0 ? 1u : 0u);
                EXPECT_EQ(view.player.race, static_cast<uint32_t>(race));
                EXPECT_EQ(view.player.playerClass, static_cast<uint32_t>(cls));
            }
    EXPECT_TRUE(host.messages.empty());
}

// Whatever the record held before (a character played for a while), the new
// one starts with the starting values; the bytes of the file that no field
// maps travel on.
TEST_F(CharacterCreationTest, ANewCharacterStartsWithTheStartingValues) {
    ScriptHost host;
    host.fixedTime = 1;
    host.SkipFirstRunMessage();
    CTellur2View view(host, dir.Path());
    PlayerRecord& p = view.player;
    p.location = "41";
    p.x = p.y = 5;
    p.hp = 12;
    p.food = 3;
    p.gold = 9999;
    p.exp = 700;
    p.weapon = 3;
    p.armour = 2;
    p.spell = 4;
    p.torches = 33;
    p.keys = 2;
    p.tools = 1;
    p.ring = 1;
    p.gatePhase = 6;
    p.gateCountdown = 1;
    p.gateCovered = 200;
    p.spawnCounter = 9;
    p.weapons.fill(2);
    p.armours.fill(3);
    p.spells.fill(4);
    p.items.fill(1);
    p.fileImage[200] = 0xAB;
    host.onCharacterDialog = [](Model& m) {
        m.controls.name = "dorn";
        m.controls.attributes = {"15", "15", "15", "15", "15", "15"};
        m.RadioClicked(Model::Gender, 1);
        m.RadioClicked(Model::Race, 0);
        m.RadioClicked(Model::Class, 1);
        return m.Ok();
    };
    view.CreateCharacter();

    EXPECT_EQ(p.name, "DORN");
    EXPECT_EQ(p.location, "20");
    EXPECT_EQ(p.x, 20u);
    EXPECT_EQ(p.y, 20u);
    EXPECT_EQ(p.hp, 400u);
    EXPECT_EQ(p.food, 400u);
    EXPECT_EQ(p.gold, 400u);
    EXPECT_EQ(p.exp, 0u);
    EXPECT_EQ(p.torches, 4u);
    EXPECT_EQ(p.gatePhase, 0u);
    EXPECT_EQ(p.gateCountdown, 8u);
    EXPECT_EQ(p.gateCovered, 0u);
    const uint32_t zeros[] = {p.weapon, p.armour, p.spell, p.keys, p.tools, p.ring, p.spawnCounter};
    for (uint32_t v : zeros) EXPECT_EQ(v, 0u);
    for (uint32_t v : p.weapons) EXPECT_EQ(v, 0u);
    for (uint32_t v : p.armours) EXPECT_EQ(v, 0u);
    for (uint32_t v : p.spells) EXPECT_EQ(v, 0u);
    for (uint32_t v : p.items) EXPECT_EQ(v, 0u);

    std::ifstream in(File("player"), std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), 256u);
    EXPECT_EQ(static_cast<uint8_t>(file[200]), 0xAB);
    EXPECT_EQ(file[19], 2);  // location "20"
    EXPECT_EQ(file[36], 20);
    EXPECT_EQ(file[57], 8);
}
