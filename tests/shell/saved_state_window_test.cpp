// Saved states in the window: the quick slot on F5 and F9 (keys that never
// reach the game), the slots dialog of Game > Save State and Load State, a
// damaged slot, and a load during a recording that its replay repeats.

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "data/default_world.h"
#include "hosting/saved_state.h"
#include "runner/runner.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/player_generation_dialog.h"
#include "shell/recorder.h"
#include "shell/state_slots.h"
#include "shell_test_support.h"

namespace fs = std::filesystem;

namespace {

class SavedStateWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(CopyBuiltWorld(Dir()));
        app = OpenApp();
    }
    void TearDown() override {
        app.reset();
        std::error_code ec;
        fs::remove_all(state_slots::FolderFor(Dir()), ec);
        ShellTest::TearDown();
    }

    // A key as the window system sends it: the window's shortcuts first, then
    // the game widget, which has the focus.
    void Press(Qt::Key key) { QTest::keyClick(app->Frame().windowHandle(), key); }

    // The window is active again once a dialog or a message box has gone,
    // as a window manager makes it; its shortcuts work then.
    void Reactivate() {
        app->Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Frame()));
    }

    // A new character in play, made in the dialog.
    void StartPlaying() {
        Press(Qt::Key_Escape);
        WhenModalOpens<PlayerGenerationDialog>([](PlayerGenerationDialog* d) {
            d->NameEdit()->setText(QStringLiteral("Ada"));
            const char* values[6] = {"20", "15", "10", "10", "10", "10"};
            for (int i = 0; i < 6; ++i)
                d->AttributeEdit(static_cast<CharacterDialogModel::Attribute>(i))
                    ->setText(QString::fromLatin1(values[i]));
            d->Radio(CharacterDialogModel::Gender, 1)->click();
            d->Radio(CharacterDialogModel::Race, 1)->click();
            d->Radio(CharacterDialogModel::Class, 2)->click();
            AnswerNextMessageBox(QMessageBox::Yes);  // points left over
            d->OkButton()->click();
        });
        Press(Qt::Key_C);
        Press(Qt::Key_P);
        ASSERT_EQ(app->View().GameMode, Mode::Play);
        Reactivate();
    }

    // A few turns: the creatures of the world act and draw the generator.
    void PlayTurns() {
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_P, Qt::Key_Down, Qt::Key_P, Qt::Key_Left})
            Press(key);
    }

    // Chooses `slot` in the slots dialog that opens next.
    static void ChooseSlot(int slot, std::vector<bool>* enabled = nullptr) {
        WhenModalOpens<StateSlotsDialog>([slot, enabled](StateSlotsDialog* dialog) {
            QListWidget* list = dialog->List();
            if (enabled)
                for (int row = 0; row < list->count(); ++row)
                    enabled->push_back(list->item(row)->flags() & Qt::ItemIsEnabled);
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->data(Qt::UserRole).toInt() == slot) list->setCurrentRow(row);
            dialog->accept();
        });
    }

    std::unique_ptr<CTellur2App> app;
};

}  // namespace

TEST_F(SavedStateWindowTest, F5AndF9KeepAndBringBackTheGameExactly) {
    StartPlaying();
    PlayTurns();
    // F5 keeps the game; it is no key of the game's.
    const int typed = app->View().typedCount;
    const std::string saved = WindowDump(*app);
    Press(Qt::Key_F5);
    EXPECT_EQ(WindowDump(*app), saved);
    ASSERT_TRUE(fs::exists(state_slots::FileOf(app->StatesFolder(), state_slots::Quick)));

    PlayTurns();
    const std::string played = WindowDump(*app);
    ASSERT_NE(played, saved);
    Press(Qt::Key_F9);
    EXPECT_EQ(FirstDifference(saved, WindowDump(*app)), "");
    EXPECT_EQ(app->View().typedCount, typed);
    // The same keys play the same game again: the generator went back too.
    PlayTurns();
    EXPECT_EQ(FirstDifference(played, WindowDump(*app)), "");
}

TEST_F(SavedStateWindowTest, TheSlotsDialogSavesAndLoadsTheChosenSlot) {
    StartPlaying();
    PlayTurns();
    const std::string saved = WindowDump(*app);
    ChooseSlot(3);
    app->Frame().Action(WindowCommand::SaveState)->trigger();
    const state_slots::Slot slot = state_slots::Read(app->StatesFolder(), 3);
    ASSERT_TRUE(slot.summary) << slot.problem;
    EXPECT_EQ(slot.summary->place, PlaceOf(app->View()));
    EXPECT_FALSE(slot.Thumbnail().isNull());
    EXPECT_TRUE(slot.Description().contains(QString::fromStdString(slot.summary->place)));
    EXPECT_FALSE(state_slots::Read(app->StatesFolder(), 4).used);

    PlayTurns();
    // Only the slot that holds a state can be chosen to load.
    std::vector<bool> enabled;
    ChooseSlot(3, &enabled);
    app->Frame().Action(WindowCommand::LoadState)->trigger();
    EXPECT_EQ(FirstDifference(saved, WindowDump(*app)), "");
    std::vector<bool> onlyThird(state_slots::All().size(), false);
    onlyThird[3] = true;
    EXPECT_EQ(enabled, onlyThird);
}

TEST_F(SavedStateWindowTest, AnEmptyOrDamagedSlotSaysSoAndChangesNothing) {
    StartPlaying();
    const std::string now = WindowDump(*app);
    SeenBox seen;
    AnswerNextMessageBox(QMessageBox::Ok, &seen);
    Press(Qt::Key_F9);
    EXPECT_TRUE(seen.text.contains(QStringLiteral("holds no saved state")))
        << seen.text.toStdString();

    const fs::path quick = state_slots::FileOf(app->StatesFolder(), state_slots::Quick);
    fs::create_directories(quick.parent_path());
    std::ofstream(quick, std::ios::binary) << "not a state";
    Reactivate();
    AnswerNextMessageBox(QMessageBox::Ok, &seen);
    Press(Qt::Key_F9);
    EXPECT_TRUE(seen.text.contains(QStringLiteral("not a saved state"))) << seen.text.toStdString();
    EXPECT_EQ(FirstDifference(now, WindowDump(*app)), "");
    // The dialog shows the damage and offers nothing to load.
    const state_slots::Slot slot = state_slots::Read(app->StatesFolder(), state_slots::Quick);
    EXPECT_TRUE(slot.used);
    EXPECT_FALSE(slot.summary);
    EXPECT_TRUE(slot.Description().contains(QStringLiteral("not a saved state")));
}

TEST_F(SavedStateWindowTest, EachPlayFolderKeepsItsOwnStates) {
    const fs::path other = Dir() / "other";
    EXPECT_NE(state_slots::FolderFor(Dir()), state_slots::FolderFor(other));
    EXPECT_EQ(state_slots::FolderFor(Dir()), state_slots::FolderFor(Dir() / "." / ""));
    EXPECT_EQ(state_slots::FolderFor(Dir()).parent_path().filename(), "states");
}

TEST_F(SavedStateWindowTest, AStateLoadedWhileRecordingIsLoadedByTheReplayToo) {
    const fs::path file = Dir() / "recordings" / "with states.t2s";
    ASSERT_EQ(app->StartRecording(file), "");
    StartPlaying();
    PlayTurns();
    Press(Qt::Key_F5);
    PlayTurns();
    QTest::qWait(TimerMs::Animation + 100);
    Press(Qt::Key_F9);
    PlayTurns();
    QTest::qWait(TimerMs::Animation + 100);
    fs::path written;
    ASSERT_EQ(app->StopRecording(&written), "");
    const std::string windowDump = WindowDump(*app);

    const std::string script = ReadTextFile(written);
    // The state travels beside the recording, by a name a script may write.
    const std::string line = "\nstate load with_states-state1\n";
    EXPECT_NE(script.find(line), std::string::npos) << script;
    EXPECT_TRUE(
        fs::exists(file.parent_path() / ("with_states-state1" + std::string(StateFileExtension))));

    runner::RunOptions options;
    options.dataDir = Recorder::DataFolderOf(written);
    options.outputDir = Dir();
    std::ostringstream out, err;
    ASSERT_EQ(
        runner::RunScriptText(script + "dump replay.json\n", written.string(), options, out, err),
        runner::ExitPassed)
        << err.str() << out.str();
    EXPECT_EQ(FirstDifference(windowDump, ReadTextFile(Dir() / "replay.json")), "");
}
