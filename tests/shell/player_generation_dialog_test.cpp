// The "Player Generation" window over its model: the widgets, the events and
// the checks in their order, as a player meets them.

#include "shell/player_generation_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <climits>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/game_view.h"
#include "host/script_host.h"
#include "shell/dialog_units.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

namespace {
using Model = CharacterDialogModel;
}

class DialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        OpenDialog();
    }

    void OpenDialog() {
        dialog.reset();
        messages.clear();
        captions.clear();
        answers.clear();
        model.showMessage = [this](const std::string& text, const std::string& caption,
                                   MessageButtons buttons, MessageIcon) {
            messages.push_back(text);
            captions.push_back(caption);
            if (buttons != MessageButtons::YesNo) return MessageResult::Ok;
            const MessageResult answer = answers.empty() ? MessageResult::No : answers.front();
            if (!answers.empty()) answers.pop_front();
            return answer;
        };
        model.Open();
        dialog.emplace(model);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*dialog));
    }

    // Fills the widgets as a player would type and click.
    void Fill(const char* name, std::array<const char*, 6> attributes, std::array<int, 3> choices) {
        for (int g = 0; g < 3; ++g)
            if (choices[g] >= 0) dialog->Radio(static_cast<Model::Group>(g), choices[g])->click();
        dialog->NameEdit()->setText(QString::fromLatin1(name));
        for (int i = 0; i < 6; ++i)
            dialog->AttributeEdit(static_cast<Model::Attribute>(i))
                ->setText(QString::fromLatin1(attributes[i]));
    }
    void ClickOk() { QTest::mouseClick(dialog->OkButton(), Qt::LeftButton); }

    Model model;
    std::optional<PlayerGenerationDialog> dialog;
    std::vector<std::string> messages;
    std::vector<std::string> captions;
    std::deque<MessageResult> answers;
};

TEST_F(DialogTest, OpensEmptyWithTheLayoutInDialogUnits) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Player Generation"));
    EXPECT_EQ(dialog->NameEdit()->text(), QString());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog->AttributeEdit(static_cast<Model::Attribute>(i))->text(),
                  QStringLiteral("10"));
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(dialog->BonusLabel(static_cast<Model::Group>(g))->text(), QString());
        for (int i = 0; i < 4; ++i)
            if (QRadioButton* r = dialog->Radio(static_cast<Model::Group>(g), i)) {
                EXPECT_FALSE(r->isChecked());
            }
    }
    EXPECT_EQ(dialog->Radio(Model::Gender, 2), nullptr);
    EXPECT_EQ(dialog->PointsLeftLabel()->text(), QStringLiteral("30"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->NameEdit());

    const DialogUnits& du = dialog->Units();
    EXPECT_EQ(dialog->size(), QSize(du.X(190), du.Y(204)));
    EXPECT_EQ(dialog->NameEdit()->geometry(), du.Rect(75, 7, 86, 14));
    EXPECT_EQ(dialog->AttributeEdit(Model::Intelligence)->geometry(), du.Rect(135, 83, 40, 14));
    EXPECT_EQ(dialog->OkButton()->geometry(), du.Rect(77, 183, 50, 14));
    EXPECT_EQ(dialog->CancelButton()->geometry(), du.Rect(133, 183, 50, 14));
    EXPECT_EQ(dialog->Radio(Model::Class, 3)->pos(), QPoint(du.X(141), du.Y(153)));
    EXPECT_TRUE(dialog->OkButton()->isDefault());
    // No text is cut in the dialog's font.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        if ((label && !label->text().isEmpty()) || qobject_cast<QRadioButton*>(w)) {
            EXPECT_LE(w->sizeHint().width(), w->width())
                << w->property("text").toString().toStdString();
        }
    }
}

TEST_F(DialogTest, NameTakesAtMostTwelvePrintableCharacters) {
    dialog->NameEdit()->setFocus();
    QTest::keyClicks(dialog->NameEdit(), QStringLiteral("Abcdefghijklmnop"));
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Abcdefghijkl"));
    dialog->NameEdit()->clear();
    QTest::keyClicks(dialog->NameEdit(), QStringLiteral("Zo"));
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    QCoreApplication::sendEvent(dialog->NameEdit(), &accented);
    QTest::keyClicks(dialog->NameEdit(), QStringLiteral(" K"));
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Zo K"));
}

TEST_F(DialogTest, LeavingAnAttributeShowsThePointsLeft) {
    QLineEdit* agility = dialog->AttributeEdit(Model::Agility);
    agility->setFocus();
    agility->selectAll();
    QTest::keyClicks(agility, QStringLiteral("25"));
    QTest::keyClick(agility, Qt::Key_Tab);
    EXPECT_EQ(dialog->PointsLeftLabel()->text(), QStringLiteral("15"));
    EXPECT_TRUE(messages.empty());

    // Not a number: the message, and the focus back on the edit, text selected.
    agility = dialog->AttributeEdit(Model::Agility);
    agility->setFocus();
    agility->setText(QStringLiteral("2x"));
    QTest::keyClick(agility, Qt::Key_Tab);
    EXPECT_EQ(messages, std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(QApplication::focusWidget(), agility);
    EXPECT_EQ(agility->selectedText(), agility->text());
}

TEST_F(DialogTest, ChoosingShowsTheBonus) {
    const struct {
        Model::Group group;
        int index;
        const char* bonus;
    } cases[] = {{Model::Gender, 1, "+10 CHA"},
                 {Model::Race, 3, "+10 WIS"},
                 {Model::Class, 0, "+15 STR"},
                 {Model::Gender, 0, "+5 STR"}};
    for (const auto& c : cases) {
        dialog->Radio(c.group, c.index)->click();
        EXPECT_TRUE(dialog->Radio(c.group, c.index)->isChecked());
        EXPECT_EQ(dialog->BonusLabel(c.group)->text(), QString::fromLatin1(c.bonus));
    }
    EXPECT_FALSE(dialog->Radio(Model::Gender, 1)->isChecked());
}

TEST_F(DialogTest, OkChecksInTheirOrder) {
    const std::array<const char*, 6> even = {"15", "15", "15", "15", "15", "15"};
    const struct {
        const char* name;
        std::array<const char*, 6> attributes;
        std::array<int, 3> choices;
        std::vector<std::string> messages;
        QWidget* (*focus)(PlayerGenerationDialog&);
    } cases[] = {
        {"Ayla",
         {"40", "40", "10", "10", "10", "10"},
         {0, 0, 0},
         {"Too many points allocated, try again!"},
         [](PlayerGenerationDialog& d) -> QWidget* { return d.AttributeEdit(Model::Strength); }},
        {"",
         {"40", "40", "10", "10", "10", "10"},
         {-1, -1, -1},
         {"Too many points allocated, try again!"},
         [](PlayerGenerationDialog& d) -> QWidget* { return d.AttributeEdit(Model::Strength); }},
        {"",
         even,
         {-1, -1, -1},
         {"Please choose a name."},
         [](PlayerGenerationDialog& d) -> QWidget* { return d.NameEdit(); }},
        {"Ayla",
         even,
         {-1, 1, 1},
         {"Please choose a gender."},
         [](PlayerGenerationDialog& d) -> QWidget* { return d.Radio(Model::Gender, 0); }},
        {"Ayla",
         even,
         {1, -1, 1},
         {"Please choose a race."},
         [](PlayerGenerationDialog& d) -> QWidget* { return d.Radio(Model::Race, 0); }},
        {"Ayla",
         even,
         {1, 1, -1},
         {"Please choose a class."},
         [](PlayerGenerationDialog& d) -> QWidget* { return d.Radio(Model::Class, 0); }},
        // A field that fails is told first; the checks then go on.
        {"",
         {"15", "x", "15", "15", "15", "15"},
         {1, 1, 1},
         {"Please enter an integer.", "Please choose a name."},
         [](PlayerGenerationDialog& d) -> QWidget* { return d.NameEdit(); }},
        {"Ayla",
         {"10", "10", "10", "10", "10", "10"},
         {1, 1, 1},
         {"Not all points are allocated, are you sure you want to save this character?"},
         [](PlayerGenerationDialog& d) -> QWidget* { return d.AttributeEdit(Model::Strength); }},
    };
    for (const auto& c : cases) {
        OpenDialog();
        Fill(c.name, c.attributes, c.choices);
        ClickOk();
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(QApplication::focusWidget(), c.focus(*dialog)) << c.messages.back();
        for (size_t i = 0; i < captions.size(); ++i)
            if (messages[i].rfind("Please enter", 0) != 0) {
                EXPECT_EQ(captions[i], "Character Generation");
            }
    }
}

TEST_F(DialogTest, OkAcceptsAFullCharacter) {
    Fill("ayla", {"15", "15", "15", "15", "15", "15"}, {1, 3, 2});
    ClickOk();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(model.name, "ayla");
    EXPECT_EQ(model.choices, (std::array<int, 3>{1, 3, 2}));
}

TEST_F(DialogTest, UnspentPointsAreAcceptedOnYes) {
    answers = {MessageResult::Yes};
    Fill("Ayla", {"20", "10", "10", "10", "10", "10"}, {0, 2, 0});
    ClickOk();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(model.attributes[Model::Strength], 20);
}

TEST_F(DialogTest, CancelClosesWhateverTheFieldsHold) {
    QLineEdit* stamina = dialog->AttributeEdit(Model::Stamina);
    stamina->setFocus();
    stamina->setText(QStringLiteral("oops"));
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// "C" on the title menu runs the real dialog modally and writes the character.
TEST_F(ShellTest, CreatingACharacterThroughTheWindowWritesThePlayerFile) {
    CTellur2App app;
    app.InitInstance();
    QTest::keyClick(app.Frame().View(), Qt::Key_Escape);
    ASSERT_EQ(app.View().GameMode, Mode::TitleMenu);
    WhenModalOpens<PlayerGenerationDialog>([](PlayerGenerationDialog* d) {
        d->NameEdit()->setText(QStringLiteral("dorn"));
        const char* values[6] = {"40", "10", "10", "10", "10", "10"};
        for (int i = 0; i < 6; ++i)
            d->AttributeEdit(static_cast<Model::Attribute>(i))
                ->setText(QString::fromLatin1(values[i]));
        d->Radio(Model::Gender, 0)->click();
        d->Radio(Model::Race, 2)->click();
        d->Radio(Model::Class, 0)->click();
        d->OkButton()->click();
    });
    QTest::keyClick(app.Frame().View(), Qt::Key_C);
    EXPECT_EQ(app.View().GameMode, Mode::TitleMenu);
    EXPECT_EQ(app.View().player.name, "DORN");
    EXPECT_EQ(app.View().player.strength, 65u);  // 40, male 5, dwarf 5, fighter 15
    EXPECT_TRUE(std::filesystem::exists(Dir() / "player"));
}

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
    for (const auto& c : cases) {
        Model model;
        std::vector<std::string> messages;
        model.showMessage = [&](const std::string& text, const std::string&, MessageButtons,
                                MessageIcon) {
            messages.push_back(text);
            return MessageResult::Yes;
        };
        model.Open();
        model.name = model.controls.name = "Ayla";
        for (Model::Group g : {Model::Gender, Model::Race, Model::Class}) model.RadioClicked(g, 0);
        for (const Step& step : c.steps) {
            model.controls.attributes[step.attribute] = step.text;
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

// Every choice as the dialog shows it, and what creating the character adds:
// the attribute the text names, by the amount it names.
TEST_F(ShellTest, BonusTextsAgreeWithWhatCreatingTheCharacterAdds) {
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
    CTellur2View view(host);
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
                std::filesystem::remove("player");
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
TEST_F(ShellTest, ANewCharacterStartsWithTheStartingValues) {
    ScriptHost host;
    host.fixedTime = 1;
    host.SkipFirstRunMessage();
    CTellur2View view(host);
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

    std::ifstream in("player", std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), 256u);
    EXPECT_EQ(static_cast<uint8_t>(file[200]), 0xAB);
    EXPECT_EQ(file[19], 2);  // location "20"
    EXPECT_EQ(file[36], 20);
    EXPECT_EQ(file[57], 8);
}
