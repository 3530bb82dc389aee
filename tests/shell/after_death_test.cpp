// After death the game takes no keys until Reset Game: the window says so
// outside the picture, and a key offers Reset Game on a dialog's default
// button.

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/game_view.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

class AfterDeathTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = OpenApp();
        View().GameMode = Mode::Play;
        View().player.name = "ARIA";
        // A death in a game event, as a creature's blow or hunger brings it.
        app->Host().RunGameEvent([this] { View().PlayerDies(); });
    }
    CMainFrame& Frame() { return app->Frame(); }
    CTellur2View& View() { return app->View(); }
    QString StatusText() { return Frame().statusBar()->findChild<QLabel*>("Notice")->text(); }
    // Presses `key` in the game; the offer that opens is answered with
    // `answer` (a key on the dialog), and what it said is kept. Any further
    // box is closed and counted in `extraBoxes`.
    void PressAndAnswer(Qt::Key key, Qt::Key answer, QString* said, int* offers) {
        QObject guard;
        bool answered = false;
        auto* poll = new QTimer(&guard);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, &guard, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (answered) {
                ++extraBoxes;
                box->reject();
                return;
            }
            answered = true;
            ++*offers;
            *said = box->text() + "\n" + box->informativeText();
            QTest::keyClick(box, answer);
        });
        poll->start();
        QTest::keyClick(Frame().View(), key);
        QTest::qWait(50);
    }
    // Presses `key` in the game: how many offers opened (each is closed).
    int OffersAfter(Qt::Key key) {
        int offers = 0;
        QObject guard;
        QTimer::singleShot(200, &guard, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++offers;
                modal->close();
            }
        });
        QTest::keyClick(Frame().View(), key);
        QTest::qWait(300);
        return offers;
    }
    std::unique_ptr<CTellur2App> app;
    int extraBoxes = 0;
};

TEST_F(AfterDeathTest, TheWindowSaysSoAndOneKeyOfTheOfferResets) {
    ASSERT_EQ(View().GameMode, Mode::Dead);
    EXPECT_TRUE(StatusText().contains(QStringLiteral("ARIA is dead")));
    EXPECT_TRUE(StatusText().contains(QStringLiteral("Game > Reset Game")));

    // A modifier alone asks nothing; Esc on the offer keeps the dead game.
    int offers = 0;
    QString said;
    EXPECT_EQ(OffersAfter(Qt::Key_Shift), 0);
    PressAndAnswer(Qt::Key_Right, Qt::Key_Escape, &said, &offers);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(said.contains(QStringLiteral("ARIA is dead.")));
    EXPECT_TRUE(said.contains(QStringLiteral("Reset Game")));
    EXPECT_EQ(View().GameMode, Mode::Dead);

    // Enter takes the default button, and the reset asks no second question.
    PressAndAnswer(Qt::Key_A, Qt::Key_Return, &said, &offers);
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(View().GameMode, Mode::Introduction);
    EXPECT_EQ(extraBoxes, 0);
    EXPECT_EQ(StatusText(), QString());
}

TEST_F(AfterDeathTest, TheKeyThatKillsOffersNothing) {
    // Alive before the key: the key was the game's, so no offer follows it.
    View().GameMode = Mode::Play;
    View().sleepTurns = 1;
    View().player.food = 1;
    View().foodTick = 4;  // the turn's meal is the last food
    View().passedTurn = 0;
    EXPECT_EQ(OffersAfter(Qt::Key_Right), 0);
    EXPECT_EQ(View().GameMode, Mode::Dead);
    EXPECT_TRUE(StatusText().contains(QStringLiteral("is dead")));
}
