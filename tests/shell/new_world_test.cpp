// Game > New World makes the player's copy of the default world afresh, as
// --new-world does, and starts the game again on it; the question before a
// character is overwritten points to it.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/game_view.h"
#include "data/default_world.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

namespace fs = std::filesystem;

namespace {

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The game plays in the player's copy of the default world, which has been
// played: a map, a creature file and the character changed, and files the
// default world does not have.
class NewWorldTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        userWorld = Dir() / "world";
        std::error_code ec;
        fs::copy(BuildTreeWorld(), userWorld, fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << "the default world is not built: " << BuildTreeWorld();
        WriteText(userWorld / "mapx20", "played");
        WriteText(userWorld / "monx20", "moved");
        WriteText(userWorld / "player", "hero");
        WriteText(userWorld / "stray", "left behind");
        WriteText(userWorld / "old" / "file", "left behind");
        played = FolderContents(userWorld);
    }
    void Open(bool offered) {
        app = std::make_unique<CTellur2App>(userWorld);
        if (offered) app->OfferNewWorld(BuildTreeWorld());
        app->InitInstance();
        QTest::keyClick(app->Frame().View(), Qt::Key_Escape);
        ASSERT_EQ(app->View().GameMode, Mode::TitleMenu);
    }
    QAction* NewWorldAction() { return app->Frame().Action(WindowCommand::NewWorld); }

    fs::path userWorld;
    std::map<std::string, std::string> played;
    std::unique_ptr<CTellur2App> app;
};

}  // namespace

TEST_F(NewWorldTest, AfterYesTheCopyIsTheDefaultWorldWithTheCharacterKept) {
    Open(true);
    ASSERT_TRUE(NewWorldAction()->isEnabled());
    SeenBox seen;
    AnswerNextMessageBox(QMessageBox::Yes, &seen);
    NewWorldAction()->trigger();
    EXPECT_EQ(seen.title, QStringLiteral("New World"));
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);

    std::map<std::string, std::string> expected = FolderContents(BuildTreeWorld());
    expected["player"] = "hero";
    EXPECT_EQ(FolderContents(userWorld), expected);
    EXPECT_FALSE(fs::exists(userWorld / "old"));
    // Nothing is left beside the copy either.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(Dir())) entries += entry.exists();
    EXPECT_EQ(entries, 1);

    // The game starts again, as the program starts.
    EXPECT_EQ(app->View().GameMode, Mode::Introduction);
    EXPECT_TRUE(app->Host().TimerRunning(Timer::Slides));
    EXPECT_TRUE(app->Host().TimerRunning(Timer::Animation));
    QTest::keyClick(app->Frame().View(), Qt::Key_Escape);
    EXPECT_EQ(app->View().GameMode, Mode::TitleMenu);
}

TEST_F(NewWorldTest, AfterNoNothingChanges) {
    Open(true);
    AnswerNextMessageBox(QMessageBox::No);
    NewWorldAction()->trigger();
    EXPECT_EQ(FolderContents(userWorld), played);
    EXPECT_EQ(app->View().GameMode, Mode::TitleMenu);
}

TEST_F(NewWorldTest, AMissingDefaultWorldIsToldAndTheOldCopyPlaysOn) {
    app = std::make_unique<CTellur2App>(userWorld);
    app->OfferNewWorld(Dir() / "no-such-world");
    app->InitInstance();
    SeenBox warning;
    WhenModalOpens<QMessageBox>([&warning](QMessageBox* question) {
        AnswerNextMessageBox(QMessageBox::Ok, &warning);
        question->button(QMessageBox::Yes)->click();
    });
    NewWorldAction()->trigger();
    EXPECT_TRUE(warning.text.contains(QStringLiteral("no-such-world")))
        << warning.text.toStdString();
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    EXPECT_EQ(FolderContents(userWorld), played);
    EXPECT_EQ(app->View().GameMode, Mode::Introduction);
}

TEST_F(NewWorldTest, OfferedOnlyOnThePlayersCopyAndNotWhileRecording) {
    Open(false);  // a folder given with --data, or a game in the current folder
    EXPECT_FALSE(NewWorldAction()->isEnabled());
    EXPECT_NE(app->NewWorld(), "");
    EXPECT_EQ(FolderContents(userWorld), played);

    app.reset();
    Open(true);
    EXPECT_TRUE(NewWorldAction()->isEnabled());
    ASSERT_EQ(app->StartRecording(Dir() / "recordings" / "game.t2s"), "");
    EXPECT_FALSE(NewWorldAction()->isEnabled());
    EXPECT_NE(app->NewWorld(), "");
    ASSERT_EQ(app->StopRecording(), "");
    EXPECT_TRUE(NewWorldAction()->isEnabled());
    fs::remove_all(Dir() / "recordings");
    EXPECT_EQ(FolderContents(userWorld), played);
}

// The question before a character is overwritten names the menu item that
// makes the world afresh, as the window labels it.
TEST_F(NewWorldTest, TheOverwriteQuestionPointsToGameNewWorld) {
    Open(true);
    app->View().player.name = "HERO";  // a record with a name is a character
    ASSERT_TRUE(app->View().SavePlayerFile());
    QString item = NewWorldAction()->text();
    item.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
    QString menu;
    for (QAction* m : app->Frame().menuBar()->actions())
        if (m->menu() && m->menu()->actions().contains(NewWorldAction())) menu = m->text();
    menu.remove(QLatin1Char('&'));
    ASSERT_FALSE(menu.isEmpty());

    SeenBox seen;
    AnswerNextMessageBox(QMessageBox::No, &seen);
    QTest::keyClick(app->Frame().View(), Qt::Key_C);
    EXPECT_TRUE(seen.text.startsWith(
        QStringLiteral("Character already exists on disk, do you wish to overwrite it?")))
        << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(item)) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(QStringLiteral("the ") + menu + QStringLiteral(" menu")))
        << seen.text.toStdString();
}
