// View > Message Log: every line the message area printed, in order, in a
// dockable panel that follows the game and lets the text be copied.

#include "shell/message_log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "core/game_view.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

class MessageLogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = OpenApp();
        View().GameMode = Mode::Play;
        View().PromptState = Prompt::Command;
    }
    CMainFrame& Frame() { return app->Frame(); }
    CTellur2View& View() { return app->View(); }
    QStringList LogLines() {
        return Frame().Log()->Text()->toPlainText().split(QLatin1Char('\n'));
    }
    std::unique_ptr<CTellur2App> app;
};

TEST_F(MessageLogTest, HoldsEveryLineTheGamePrintedInOrderBeyondTheFourShown) {
    EXPECT_TRUE(Frame().Log()->Text()->toPlainText().isEmpty());
    // Keys in play: P passes a turn, and each pass is a printed line.
    for (int i = 0; i < 6; ++i) QTest::keyClick(Frame().View(), Qt::Key_P);
    View().PrintMessage("THE WEAPONS SHOPPE:", false);
    QStringList expected;
    for (int i = 0; i < 6; ++i) expected << QStringLiteral("CMD: PASS");
    expected << QStringLiteral("THE WEAPONS SHOPPE:");
    EXPECT_EQ(LogLines(), expected);
    // The area shows only its last lines; the log keeps the first too.
    EXPECT_EQ(View().messageLines[0], "CMD: PASS");
    EXPECT_EQ(View().messageLines[2], "THE WEAPONS SHOPPE:");

    // Read only, and the text copies.
    QPlainTextEdit* text = Frame().Log()->Text();
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    text->selectAll();
    text->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected.join(QLatin1Char('\n')));
}

TEST_F(MessageLogTest, ViewMenuShowsItBesideTheGameWhichKeepsItsSize) {
    QAction* item = Frame().Action(WindowCommand::MessageLog);
    EXPECT_FALSE(Frame().Log()->isVisible());
    EXPECT_FALSE(item->isChecked());
    const QSize game = Frame().View()->size();
    item->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().Log()->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(Frame().View()->size(), game);
    EXPECT_EQ(Frame().dockWidgetArea(Frame().Log()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(Frame().Log()->features() & QDockWidget::DockWidgetFloatable);

    // Shown and at its end, it follows the lines as they come.
    for (int i = 0; i < 200; ++i) View().PrintMessage("LINE " + std::to_string(i), false);
    QCoreApplication::processEvents();
    QScrollBar* bar = Frame().Log()->Text()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Scrolled back to read, it stays where the reader is.
    bar->setValue(0);
    View().PrintMessage("ONE MORE", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(LogLines().back(), QStringLiteral("ONE MORE"));

    item->trigger();
    EXPECT_FALSE(Frame().Log()->isVisible());
}
