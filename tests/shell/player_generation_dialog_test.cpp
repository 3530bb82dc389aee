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
#include <functional>
#include <iterator>
#include <optional>

#include "core/game_view.h"
#include "hosting/script_host.h"
#include "shell/dialog_units.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

namespace {
using Model = CharacterDialogModel;
}

// Fixture that opens a fresh dialog over its own model before each test, and records every message
// the model shows, with its caption, in `messages` and `captions` in the order shown.
class DialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        OpenDialog();
    }

    // Each call starts over: the old window is destroyed, the records are emptied, and the message
    // hook is installed before `Open`. Because of this, each case in OkChecksInTheirOrder sees
    // only its own messages and a window in its opening state.
    void OpenDialog() {
        dialog.reset();
        messages.clear();
        captions.clear();
        answers.clear();
        model.showMessage = [this](const std::string& text, const std::string& caption,
                                   MessageButtons buttons, MessageIcon) {
            messages.push_back(text);
            captions.push_back(caption);
            // Only Yes/No boxes take a queued answer; an Ok box answers Ok and leaves the queue
            // alone. For example, with `answers = {Yes}`, a "Please enter an integer." box does
            // not use up the Yes.
            if (buttons != MessageButtons::YesNo) return MessageResult::Ok;
            // An empty queue answers No. So the unspent-points question in the last case of
            // OkChecksInTheirOrder is declined, and the dialog stays open.
            const MessageResult answer = answers.empty() ? MessageResult::No : answers.front();
            if (!answers.empty()) answers.pop_front();
            return answer;
        };
        model.Open();
        dialog.emplace(model);
        dialog->show();
        dialog->activateWindow();
        // The focus checks in the tests only hold once the window is active. An ASSERT inside this
        // helper returns from the helper only, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*dialog));
    }

    // Fills the widgets as a player would type and click.
    void Fill(const char* name, std::array<const char*, 6> attributes, std::array<int, 3> choices) {
        // A choice of -1 leaves that group unchosen. The radios are clicked before any text is
        // set, so no edit has focus yet when the fields are filled.
        for (int g = 0; g < 3; ++g)
            if (choices[g] >= 0) dialog->Radio(static_cast<Model::Group>(g), choices[g])->click();
        dialog->NameEdit()->setText(QString::fromLatin1(name));
        for (int i = 0; i < 6; ++i)
            dialog->AttributeEdit(static_cast<Model::Attribute>(i))
                ->setText(QString::fromLatin1(attributes[i]));
    }
    // A real mouse click, not `click()`, so the press goes through the button's own event handling
    // as a player's would.
    void ClickOk() { QTest::mouseClick(dialog->OkButton(), Qt::LeftButton); }

    Model model;
    std::optional<PlayerGenerationDialog> dialog;
    std::vector<std::string> messages;
    std::vector<std::string> captions;
    // Consumed from the front, one answer per Yes/No box, in the order the boxes appear.
    std::deque<MessageResult> answers;
};

TEST_F(DialogTest, OpensEmptyWithTheLayoutInDialogUnits) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Player Generation"));
    EXPECT_EQ(dialog->NameEdit()->text(), QString());
    // Every attribute starts at 10, and with all six at 10 the points left read 30. That label is
    // 30 minus the sum of (value − 10) over the six fields.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog->AttributeEdit(static_cast<Model::Attribute>(i))->text(),
                  QStringLiteral("10"));
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(dialog->BonusLabel(static_cast<Model::Group>(g))->text(), QString());
        // Up to four radios are probed per group. `Radio` gives null for an index the group lacks,
        // which is why the check is guarded; Gender has only indexes 0 and 1.
        for (int i = 0; i < 4; ++i)
            if (QRadioButton* r = dialog->Radio(static_cast<Model::Group>(g), i)) {
                EXPECT_FALSE(r->isChecked());
            }
    }
    EXPECT_EQ(dialog->Radio(Model::Gender, 2), nullptr);
    EXPECT_EQ(dialog->PointsLeftLabel()->text(), QStringLiteral("30"));
    // The name edit holds the focus when the dialog opens, so typing goes straight to the name.
    EXPECT_EQ(QApplication::focusWidget(), dialog->NameEdit());

    // Sizes and positions are given in dialog units and converted through `Units()`. This makes
    // the expected rectangles follow the dialog's font instead of fixed pixels.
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
    // Sixteen characters are typed and only the first twelve, "Abcdefghijkl", remain.
    QTest::keyClicks(dialog->NameEdit(), QStringLiteral("Abcdefghijklmnop"));
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Abcdefghijkl"));
    dialog->NameEdit()->clear();
    QTest::keyClicks(dialog->NameEdit(), QStringLiteral("Zo"));
    // The accented letter is sent as a key event and refused, while the space and "K" typed after
    // it are kept, giving "Zo K".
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
    // The check runs when the edit loses focus. A value of 25 uses 15 points, so 30 − 15 = 15 are
    // left.
    QTest::keyClick(agility, Qt::Key_Tab);
    EXPECT_EQ(dialog->PointsLeftLabel()->text(), QStringLiteral("15"));
    EXPECT_TRUE(messages.empty());

    // Not a number: the message, and the focus back on the edit, text selected.
    agility = dialog->AttributeEdit(Model::Agility);
    agility->setFocus();
    // `setText` puts in the text without typing. The Tab that leaves the edit is what raises the
    // message. Focus then comes back with the whole text selected, so the next keys replace it.
    agility->setText(QStringLiteral("2x"));
    QTest::keyClick(agility, Qt::Key_Tab);
    EXPECT_EQ(messages, std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(QApplication::focusWidget(), agility);
    EXPECT_EQ(agility->selectedText(), agility->text());
}

// Each step types, then checks the edit's text and the label. With the other five fields at 10:
// "2" gives 30 − (2 − 10) = 38, "25" gives 15, and an empty field or "x" leaves 30, as if it held
// 10.
TEST_F(DialogTest, ThePointsLeftFollowEachKeyTyped) {
    QLineEdit* agility = dialog->AttributeEdit(Model::Agility);
    agility->setFocus();
    agility->selectAll();
    const struct {
        std::function<void()> type;
        const char* text;
        const char* pointsLeft;
    } steps[] = {
        {[&] { QTest::keyClicks(agility, QStringLiteral("2")); }, "2", "38"},
        {[&] { QTest::keyClicks(agility, QStringLiteral("5")); }, "25", "15"},
        {[&] { QTest::keyClick(agility, Qt::Key_Backspace); }, "2", "38"},
        {[&] { QTest::keyClick(agility, Qt::Key_Backspace); }, "", "30"},
        {[&] { QTest::keyClicks(agility, QStringLiteral("x")); }, "x", "30"},
        {[&] { QTest::keyClick(agility, Qt::Key_Backspace); }, "", "30"},
        {[&] { QTest::keyClicks(agility, QStringLiteral("40")); }, "40", "0"},
    };
    for (const auto& step : steps) {
        step.type();
        EXPECT_EQ(agility->text(), QString::fromLatin1(step.text));
        EXPECT_EQ(dialog->PointsLeftLabel()->text(), QString::fromLatin1(step.pointsLeft))
            << step.text;
        // Typing never moves the focus and never raises a message; only leaving the edit does.
        EXPECT_EQ(QApplication::focusWidget(), agility);
    }
    // 40 is inside the allowed range, so leaving the edit is accepted silently, with 0 points
    // left.
    QTest::keyClick(agility, Qt::Key_Tab);
    EXPECT_EQ(dialog->PointsLeftLabel()->text(), QStringLiteral("0"));
    EXPECT_TRUE(messages.empty());

    // A figure of four characters shown while typing is not what leaving the
    // edit checks: it refuses the value, as without typing.
    QLineEdit* strength = dialog->AttributeEdit(Model::Strength);
    strength->setFocus();
    strength->selectAll();
    QTest::keyClicks(strength, QStringLiteral("1000"));
    // Agility is already at 40 and 0 points are left, so 1000 in Strength shows 0 − (1000 − 10) =
    // −990 while it is typed.
    EXPECT_EQ(dialog->PointsLeftLabel()->text(), QStringLiteral("-990"));
    QTest::keyClick(strength, Qt::Key_Tab);
    EXPECT_EQ(messages, std::vector<std::string>{"Please enter an integer between 10 and 40."});
    EXPECT_EQ(QApplication::focusWidget(), strength);
    // The refused value is not rolled back, so the label keeps showing −990 after the message.
    EXPECT_EQ(dialog->PointsLeftLabel()->text(), QStringLiteral("-990"));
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
    // The cases run in order in one dialog. The last one picks Gender 0 after Gender 1, which
    // replaces the bonus with "+5 STR" and clears the earlier radio (checked after the loop).
    for (const auto& c : cases) {
        dialog->Radio(c.group, c.index)->click();
        EXPECT_TRUE(dialog->Radio(c.group, c.index)->isChecked());
        EXPECT_EQ(dialog->BonusLabel(c.group)->text(), QString::fromLatin1(c.bonus));
    }
    EXPECT_FALSE(dialog->Radio(Model::Gender, 1)->isChecked());
}

// Overspent points are reported before a missing name, and the name before the gender, race and
// class. Focus goes to the Strength edit for points problems, and to the first radio of a group
// that is unchosen. The Ayla case with 40 + 40 in the first two fields is 60 over against 30
// available.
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
    // Each case reopens the dialog, so no field, choice or message carries over from the case
    // before.
    for (const auto& c : cases) {
        OpenDialog();
        Fill(c.name, c.attributes, c.choices);
        ClickOk();
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        // After a failed check the dialog is neither closed nor accepted, so `result()` still
        // holds Rejected.
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(QApplication::focusWidget(), c.focus(*dialog)) << c.messages.back();
        // The test `rfind(..., 0) == 0` checks for a prefix. Messages beginning "Please enter" are
        // left out; every other message must carry the caption "Character Generation".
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
    // The model keeps the name exactly as typed, lower case included.
    EXPECT_EQ(model.name, "ayla");
    EXPECT_EQ(model.choices, (std::array<int, 3>{1, 3, 2}));
}

TEST_F(DialogTest, UnspentPointsAreAcceptedOnYes) {
    // The answer is queued before OK because the question about unspent points is modal. Strength
    // 20 leaves 20 of the 30 points unspent.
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
    // The edit holds text that is not a number and still has focus. The Cancel click must neither
    // check it nor show a message.
    stamina->setText(QStringLiteral("oops"));
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// "C" on the title menu runs the real dialog modally and writes the character.
TEST_F(ShellTest, CreatingACharacterThroughTheWindowWritesThePlayerFile) {
    CTellur2App app(Dir());
    app.InitInstance();
    // Escape takes the game from its opening screen to the title menu. The test stops here if that
    // did not happen.
    QTest::keyClick(app.Frame().View(), Qt::Key_Escape);
    ASSERT_EQ(app.View().GameMode, Mode::TitleMenu);
    // The callback is registered before the key that opens the dialog, because the dialog runs
    // modally and blocks until OK or Cancel.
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
    // The name typed as "dorn" reaches the player in upper case.
    EXPECT_EQ(app.View().player.name, "DORN");
    EXPECT_EQ(app.View().player.strength, 65u);  // 40, male 5, dwarf 5, fighter 15
    // Accepting the dialog writes the player file into the test's folder.
    EXPECT_TRUE(std::filesystem::exists(Dir() / "player"));
}
