// The application and its main window: menus, check mark, zoom, placement,
// Reset Game, About and closing.

#include "shell/main_frame.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/game_view.h"
#include "shell/about_dialog.h"
#include "shell/game_widget.h"
#include "shell/guide_dialog.h"
#include "shell/qt_host.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

// Each test opens a fresh application. CloseAndReopen closes the window, destroys the application
// and opens a new one, so the settings saved during shutdown are the ones the reopened window
// restores.
class MainFrameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Open();
    }
    void Open() {
        app = OpenApp();
    }
    void CloseAndReopen() {
        app->Frame().close();
        app.reset();
        Open();
    }
    CMainFrame& Frame() { return app->Frame(); }
    CTellur2View& View() { return app->View(); }
    template <typename CommandType>
    void Trigger(CommandType id) {
        // An ASSERT failure here returns only from Trigger, not from the calling test. The failure
        // is still recorded, with the command's number.
        QAction* action = Frame().Action(id);
        ASSERT_NE(action, nullptr) << static_cast<int>(id);
        action->trigger();
    }
    template <typename CommandType>
    QMenu* MenuOf(CommandType id) {
        for (QAction* m : Frame().menuBar()->actions())
            if (m->menu() && m->menu()->actions().contains(Frame().Action(id))) return m->menu();
        return nullptr;
    }

    std::unique_ptr<CTellur2App> app;
};

TEST_F(MainFrameTest, MenusHaveTheirTextsAndCommands) {
    struct Item {
        QString text;
        // In the expected list, a null action marks a separator, whose text is not checked.
        QAction* action;  // nullptr: a separator
    };
    CMainFrame& f = Frame();
    const std::vector<std::pair<QString, std::vector<Item>>> expected = {
        {"&Game",
         {{"&Reset Game", f.Action(MenuCommand::Reset)},
          {"&New World...", f.Action(WindowCommand::NewWorld)},
          {"&Alternate Render", f.Action(MenuCommand::Render)},
          {"", nullptr},
          {"&Pause", f.Action(WindowCommand::Pause)},
          {"Pause When &Inactive", f.Action(WindowCommand::PauseWhenInactive)},
          {"", nullptr},
          {"Sa&ve State...", f.Action(WindowCommand::SaveState)},
          {"&Load State...", f.Action(WindowCommand::LoadState)},
          {"&Quick Save", f.Action(WindowCommand::QuickSave)},
          {"Quick Loa&d", f.Action(WindowCommand::QuickLoad)},
          {"", nullptr},
          {"Re&cord...", f.Action(WindowCommand::Record)},
          {"&Stop Recording", f.Action(WindowCommand::StopRecording)},
          {"&Watch Recording...", f.Action(WindowCommand::Watch)},
          {"", nullptr},
          {"E&xit", f.Action(MenuCommand::Exit)}}},
        {"&Zoom",
         {{"&1X", f.Action(MenuCommand::Zoom1)},
          {"&2X", f.Action(MenuCommand::Zoom2)},
          {"&3X", f.Action(MenuCommand::Zoom3)},
          {"&4X", f.Action(MenuCommand::Zoom4)},
          {"", nullptr},
          {"&Full Screen", f.Action(WindowCommand::FullScreen)},
          {"", nullptr},
          {"&Keep 4:3 Shape", f.Action(WindowCommand::FitKeepShape)},
          {"&Whole-Number Scaling", f.Action(WindowCommand::FitWholeNumber)},
          {"&Stretch to Fill", f.Action(WindowCommand::FitFill)}}},
        {"&Color",
         {{"&Original", f.Action(MenuCommand::Original)},
          {"&Red", f.Action(MenuCommand::Red)},
          {"&Blue", f.Action(MenuCommand::Blue)}}},
        {"&View", {{"&Message Log", f.Action(WindowCommand::MessageLog)}}},
        {"&Help",
         {{"&Keys...", f.Action(WindowCommand::Keys)},
          {"&Guide...", f.Action(WindowCommand::Guide)},
          {"&About Tellur2...", f.Action(MenuCommand::About)}}},
    };
    // The menus and their items must match the expected list exactly, in count and in order.
    const QList<QAction*> menus = Frame().menuBar()->actions();
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
    for (size_t m = 0; m < expected.size(); ++m) {
        EXPECT_EQ(menus[m]->text(), expected[m].first);
        const QList<QAction*> items = menus[m]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected[m].second.size())) << m;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& want = expected[m].second[static_cast<size_t>(i)];
            // Non-separator items must have the expected text and be the very QAction the frame
            // returns for the command.
            EXPECT_EQ(items[i]->isSeparator(), want.action == nullptr);
            if (want.action == nullptr) continue;
            EXPECT_EQ(items[i]->text(), want.text);
            EXPECT_EQ(items[i], want.action) << want.text.toStdString();
        }
    }
    QAction* render = Frame().Action(MenuCommand::Render);
    EXPECT_TRUE(render->isCheckable());
    EXPECT_EQ(
        render->statusTip(),
        QStringLiteral(
            "Uses an alternate graphics rendering engine that may be faster on some systems"));
    const QList<QKeySequence> fullScreenKeys = Frame().Action(WindowCommand::FullScreen)->shortcuts();
    EXPECT_TRUE(fullScreenKeys.contains(QKeySequence(Qt::Key_F11)));
    EXPECT_TRUE(fullScreenKeys.contains(QKeySequence(Qt::ALT | Qt::Key_Return)));
    EXPECT_EQ(Frame().Action(WindowCommand::QuickSave)->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(Frame().Action(WindowCommand::QuickLoad)->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Tellur II: Revenge of the Malvorienne"));
    const QList<QKeySequence> pauseKeys = Frame().Action(WindowCommand::Pause)->shortcuts();
    EXPECT_TRUE(pauseKeys.contains(QKeySequence(Qt::Key_Pause)));
    EXPECT_TRUE(pauseKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_P)));
    EXPECT_EQ(Frame().findChild<QToolBar*>(), nullptr);
    // The status line says what the window has to say outside the picture.
    EXPECT_NE(Frame().findChild<QStatusBar*>(), nullptr);
}

TEST_F(MainFrameTest, CheckMarkFollowsTheRenderMethod) {
    QAction* render = Frame().Action(MenuCommand::Render);
    QMenu* game = MenuOf(MenuCommand::Render);
    ASSERT_NE(game, nullptr);
    // Each Render trigger flips useStretchBlt and stores it. The sequence 1, 0, 1 implies it
    // starts at 0. The check mark is read after aboutToShow, which refreshes it.
    for (int expected : {1, 0, 1}) {
        Trigger(MenuCommand::Render);
        EXPECT_EQ(View().useStretchBlt, expected);
        EXPECT_EQ(StoredValue(QStringLiteral("Settings/StretchBlt")).toInt(), expected);
        emit game->aboutToShow();
        EXPECT_EQ(render->isChecked(), expected == 1);
    }
    // The check follows the view's value when the menu opens, so a change made without the menu
    // still shows.
    View().useStretchBlt = 0;  // changed behind the menu's back, as a reset does
    emit game->aboutToShow();
    EXPECT_FALSE(render->isChecked());
}

TEST_F(MainFrameTest, ZoomAndColorMarkTheCurrentChoice) {
    QMenu* zoom = MenuOf(MenuCommand::Zoom1);
    QMenu* color = MenuOf(MenuCommand::Red);
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(color, nullptr);
    // The checked items of a menu as it opens.
    const auto marked = [](QMenu* menu) {
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* item : menu->actions())
            if (item->isChecked()) texts << item->text();
        return texts;
    };
    const QString shape = QStringLiteral("&Keep 4:3 Shape");
    // A first run opens at 2X, and the Keep 4:3 Shape fit is marked.
    EXPECT_EQ(marked(zoom), (QStringList{"&2X", shape}));  // a first run's size
    Trigger(MenuCommand::Zoom3);
    EXPECT_EQ(marked(zoom), (QStringList{"&3X", shape}));
    // A size no zoom gives, or a maximised window: no zoom is current.
    Frame().resize(Frame().size() + QSize(7, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(marked(zoom), QStringList{shape});
    Frame().showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(marked(zoom), QStringList{shape});
    Trigger(MenuCommand::Zoom1);
    EXPECT_EQ(marked(zoom), (QStringList{"&1X", shape}));

    EXPECT_EQ(marked(color), QStringList{"&Original"});
    Trigger(MenuCommand::Blue);
    EXPECT_EQ(marked(color), QStringList{"&Blue"});
    Trigger(MenuCommand::Red);
    EXPECT_EQ(marked(color), QStringList{"&Red"});
    // Colours of no scheme (the store may hold any): none is marked.
    View().colorMap[2] = 0x123456;
    EXPECT_EQ(marked(color), QStringList{});
}

TEST_F(MainFrameTest, ColourCommandsSetAndSaveTheirScheme) {
    // Each command sets colours 1 and 2 of the view's colour map. Only colour 2 is checked in the
    // stored settings.
    const struct {
        MenuCommand id;
        uint32_t colour1, colour2;
    } cases[] = {{MenuCommand::Red, 0x00C000, 0x0000C0},
                 {MenuCommand::Blue, 0x00C000, 0xC00000},
                 {MenuCommand::Original, 0xC0C000, 0xC000C0}};
    for (const auto& c : cases) {
        Trigger(c.id);
        EXPECT_EQ(View().colorMap[1], c.colour1);
        EXPECT_EQ(View().colorMap[2], c.colour2);
        EXPECT_EQ(StoredValue(QStringLiteral("Settings/ColorMap2")).toUInt(), c.colour2);
    }
}

TEST_F(MainFrameTest, ZoomMakesTheClientAreaWholeMultiplesOfTheScreen) {
    // The zoom order 2, 1, 4, 3 makes each step change the size both up and down.
    for (int n : {2, 1, 4, 3}) {
        Trigger(ZoomCommand(n));
        // The picture is 320 by 200, so zoom n gives a view of 320n by 200n, for example 960 by
        // 600 at 3.
        EXPECT_EQ(Frame().View()->size(), QSize(320 * n, 200 * n)) << n;
        EXPECT_EQ(View().host.ClientWidth(), 320 * n);
    }
    // Choosing a zoom from a maximised window leaves the maximised state and gives the exact
    // zoomed size.
    Frame().showMaximized();
    QCoreApplication::processEvents();
    Trigger(MenuCommand::Zoom2);
    EXPECT_FALSE(Frame().isMaximized());
    EXPECT_EQ(Frame().View()->size(), QSize(640, 400));
}

// Nothing stored: the window's corner at the default position, and the game
// at twice the picture's size, whatever the menu bar takes.
TEST_F(MainFrameTest, FirstRunShowsTheGameAtTwiceItsSizeAtTheDefaultCorner) {
    EXPECT_EQ(Frame().View()->size(), QSize(640, 400));
    EXPECT_EQ(View().host.ClientWidth(), 640);
    EXPECT_EQ(View().host.ClientHeight(), 400);
    // The frame's outer top-left corner sits at (25, 25) on the first run.
    EXPECT_EQ(Frame().frameGeometry().topLeft(), QPoint(25, 25));
    EXPECT_EQ(Frame().windowState(), Qt::WindowNoState);

    // What a first run stores opens the same window again.
    const QRect first = Frame().geometry();
    CloseAndReopen();
    EXPECT_EQ(Frame().geometry(), first);
    EXPECT_EQ(Frame().View()->size(), QSize(640, 400));
}

TEST_F(MainFrameTest, PlacementSurvivesARestart) {
    // The saved rectangle is left, top, right and bottom, each padded to four characters. Left -8
    // and top 40, with width 600 and height 380, give right 592 and bottom 420.
    Frame().setGeometry(-8, 40, 600, 380);
    CloseAndReopen();
    EXPECT_EQ(StoredValue(QStringLiteral("Window size/Rect")).toString(),
              QStringLiteral("-008 0040 0592 0420"));
    EXPECT_EQ(StoredValue(QStringLiteral("Window size/icon")).toInt(), 0);
    EXPECT_EQ(StoredValue(QStringLiteral("Window size/max")).toInt(), 0);
    EXPECT_EQ(Frame().geometry(), QRect(-8, 40, 600, 380));
    EXPECT_FALSE(Frame().isMaximized());

    Frame().showMaximized();
    QCoreApplication::processEvents();
    CloseAndReopen();
    EXPECT_EQ(StoredValue(QStringLiteral("Window size/max")).toInt(), 1);
    EXPECT_TRUE(Frame().isMaximized());
    // The geometry from before maximising is kept as the normal geometry, so restoring returns to
    // it.
    EXPECT_EQ(Frame().normalGeometry(), QRect(-8, 40, 600, 380));

    // Minimised from maximised: reopens minimised and restores to maximised.
    Frame().setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    QCoreApplication::processEvents();
    CloseAndReopen();
    EXPECT_EQ(StoredValue(QStringLiteral("Window size/icon")).toInt(), 1);
    EXPECT_EQ(StoredValue(QStringLiteral("Window size/max")).toInt(), 1);
    EXPECT_TRUE(Frame().windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(Frame().windowState() & Qt::WindowMaximized);
}

TEST_F(MainFrameTest, FullScreenTogglesAndReturnsToTheFormerState) {
    // Leaving full screen must restore the same geometry as before.
    const QRect before = Frame().geometry();
    Trigger(WindowCommand::FullScreen);
    EXPECT_TRUE(Frame().isFullScreen());
    Trigger(WindowCommand::FullScreen);
    EXPECT_FALSE(Frame().isFullScreen());
    EXPECT_EQ(Frame().geometry(), before);
}

TEST_F(MainFrameTest, KeysReachTheViewAndResetAnsweredNoChangesNothing) {
    // Escape reaches the view through the frame's view widget and leads to the title menu.
    QTest::keyClick(Frame().View(), Qt::Key_Escape);  // straight to the title menu
    ASSERT_EQ(View().GameMode, Mode::TitleMenu);
    QtHost& host = app->Host();
    // The screen, slide and timer states are captured first, so the No answer can be shown to
    // change none of them.
    const ScreenBuffer screen = View().screen;
    const int slide = View().slideIndex;
    ASSERT_FALSE(host.TimerRunning(Timer::Slides));
    ASSERT_TRUE(host.TimerRunning(Timer::Animation));

    SeenBox seen;
    // The next message box is answered No and its text, title, buttons and icon are recorded in
    // seen.
    AnswerNextMessageBox(QMessageBox::No, &seen);
    Trigger(MenuCommand::Reset);
    EXPECT_EQ(seen.text, QStringLiteral("Are you sure you want to reset to introduction?"));
    EXPECT_EQ(seen.title, QStringLiteral("Reset Game?"));
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(View().GameMode, Mode::TitleMenu);
    EXPECT_EQ(View().slideIndex, slide);
    EXPECT_TRUE(View().screen == screen);
    EXPECT_FALSE(host.TimerRunning(Timer::Slides));
    EXPECT_TRUE(host.TimerRunning(Timer::Animation));

    AnswerNextMessageBox(QMessageBox::Yes);
    Trigger(MenuCommand::Reset);
    // A Yes answer resets to the introduction and starts the slides timer.
    EXPECT_EQ(View().GameMode, Mode::Introduction);
    EXPECT_TRUE(host.TimerRunning(Timer::Slides));
}

TEST_F(MainFrameTest, PaintShowsTheScreenBufferInTheChosenColours) {
    Trigger(MenuCommand::Zoom2);
    View().ClearScreen();
    // At zoom 2, each buffer pixel covers 2 by 2 window pixels. So (0, 0) and (1, 1) show the
    // pixel set to value 1, and (2, 0) shows its neighbour, which stays black.
    View().screen[0] = 0x40;  // pixel (0, 0) has value 1
    Frame().View()->repaint();
    const QImage shown = Frame().View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Only the low 24 bits are compared, because the alpha byte of the grabbed pixel is ignored.
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x00C0C0u);  // red 0, green 192, blue 192
    EXPECT_EQ(shown.pixel(1, 1) & 0xFFFFFF, 0x00C0C0u);
    EXPECT_EQ(shown.pixel(2, 0) & 0xFFFFFF, 0x000000u);
}

TEST_F(MainFrameTest, AboutBoxShowsItsTextsAndClosesWithOk) {
    QString title;
    QStringList texts;
    WhenModalOpens<AboutDialog>([&](AboutDialog* about) {
        title = about->windowTitle();
        for (QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
        QList<QPushButton*> buttons = about->findChildren<QPushButton*>();
        // This ASSERT returns only from the callback. The button count is checked before the
        // single OK button is clicked.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
        buttons[0]->click();
    });
    Trigger(MenuCommand::About);
    EXPECT_EQ(title, QStringLiteral("About Tellur II"));
    // The engine and the project's version, which the build gives.
    EXPECT_TRUE(texts.contains(QStringLiteral("Tellur II engine, version " TELLUR2_VERSION)))
        << texts.join(QLatin1Char('|')).toStdString();
    // No label of the About box may mention Windows.
    EXPECT_TRUE(texts.filter(QStringLiteral("Windows")).isEmpty());
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(MainFrameTest, ClosingStopsTheTimersAndKeepsTheColours) {
    QtHost& host = app->Host();
    Trigger(MenuCommand::Blue);
    {
        // The stored colour is removed directly, so only a later write can bring it back.
        QSettings store(QStringLiteral("Quillbrook"), QStringLiteral("Tellur2"));
        store.remove(QStringLiteral("Settings/ColorMap2"));
    }
    Trigger(MenuCommand::Exit);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_FALSE(host.TimerRunning(Timer::Slides));
    EXPECT_FALSE(host.TimerRunning(Timer::Animation));
    EXPECT_FALSE(host.TimerRunning(Timer::Idle));
    // Destroying the application must write the Blue scheme's colour 2, 0xC00000, and the window's
    // rectangle again.
    app.reset();  // the view's destruction writes the colours again
    EXPECT_EQ(StoredValue(QStringLiteral("Settings/ColorMap2")).toUInt(), 0xC00000u);
    EXPECT_FALSE(StoredValue(QStringLiteral("Window size/Rect")).toString().isEmpty());
}

TEST_F(MainFrameTest, HelpGuideRendersTheMarkdownOfTheWorldsGuideInOneWindow) {
    // The program's own guide lies in the default world, where the build puts it.
    EXPECT_EQ(Frame().guideFile, GuideFileIn(CTellur2App::DefaultWorld()));
    EXPECT_TRUE(std::filesystem::is_regular_file(Frame().guideFile)) << Frame().guideFile;

    // The guide is replaced by a small markdown file: a heading, a paragraph with emphasis, and a
    // table with a header and one row.
    Frame().guideFile = Dir() / "guide.md";
    std::ofstream(Frame().guideFile) << "# Heading\n\nA *word* in a paragraph.\n\n"
                                        "| Key | Use |\n|---|---|\n| A | attack |\n";
    Trigger(WindowCommand::Guide);
    GuideDialog* guide = Frame().Guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_FALSE(guide->isModal());  // it stays open beside the game
    QTextDocument* document = guide->Browser()->document();
    const QTextBlock first = document->begin();
    EXPECT_EQ(first.text(), QStringLiteral("Heading"));
    EXPECT_EQ(first.blockFormat().headingLevel(), 1);
    const QString plain = document->toPlainText();
    // The rendered text must hold none of the markdown markup characters.
    for (const char* markup : {"#", "*", "|", "---"})
        EXPECT_FALSE(plain.contains(QString::fromLatin1(markup)))
            << markup << " in " << plain.toStdString();
    int tables = 0;
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        ++tables;
        // The table has a header row and one data row. Its cell (1, 1) holds "attack".
        EXPECT_EQ(table->rows(), 2);
        EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(),
                  QStringLiteral("attack"));
    }
    EXPECT_EQ(tables, 1);

    // Asked again, the same window comes forward; closed, it opens afresh.
    Trigger(WindowCommand::Guide);
    // Asking again reuses the open window rather than making a second one.
    EXPECT_EQ(Frame().Guide(), guide);
    guide->reject();
    // Deferred deletions are carried out now, so the rejected window is gone and Guide() reports
    // none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().Guide(), nullptr);
    Trigger(WindowCommand::Guide);
    ASSERT_NE(Frame().Guide(), nullptr);
    EXPECT_TRUE(Frame().Guide()->isVisible());
}

TEST_F(MainFrameTest, AGuideThatCannotBeReadIsNamedInAMessage) {
    Frame().guideFile = Dir() / "no-such-guide.md";
    SeenBox seen;
    // The warning about the unreadable file is answered Ok and recorded. It must name the file,
    // and no guide window may remain.
    AnswerNextMessageBox(QMessageBox::Ok, &seen);
    Trigger(WindowCommand::Guide);
    EXPECT_TRUE(seen.text.contains(QString::fromStdString(Frame().guideFile.string())))
        << seen.text.toStdString();
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(Frame().Guide(), nullptr);
}
