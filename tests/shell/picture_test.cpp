// The picture's shape: a maximised or full-screen window keeps it 4:3 on
// black by default, or scales it by whole numbers, or stretches it; full
// screen hides the menu bar until Alt.

#include "shell/picture_frame.h"

#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <memory>

#include "core/game_view.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"
#include "shell/tellur2_app.h"
#include "shell_test_support.h"

TEST(PictureRect, EachFitInAreasOfEveryShape) {
    const struct {
        QSize area;
        PictureFit fit;
        QRect expected;
    } cases[] = {
        {{1920, 1080}, PictureFit::KeepShape, {240, 0, 1440, 1080}},  // bars left and right
        {{1000, 1000}, PictureFit::KeepShape, {0, 125, 1000, 750}},   // bars above and below
        {{1921, 1058}, PictureFit::KeepShape, {255, 0, 1411, 1058}},  // 1410.67 rounds
        {{1920, 1080}, PictureFit::WholeNumber, {160, 40, 1600, 1000}},
        {{639, 399}, PictureFit::WholeNumber, {159, 99, 320, 200}},
        {{300, 100}, PictureFit::WholeNumber, {70, 0, 160, 100}},  // smaller: its own shape
        {{1920, 1080}, PictureFit::Fill, {0, 0, 1920, 1080}},
        {{0, 0}, PictureFit::KeepShape, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureRect(c.area, c.fit), c.expected)
            << c.area.width() << "x" << c.area.height() << " fit " << static_cast<int>(c.fit);
    // What the store holds: anything unknown is the default.
    EXPECT_EQ(PictureFitOf(1), PictureFit::WholeNumber);
    EXPECT_EQ(PictureFitOf(2), PictureFit::Fill);
    for (int stored : {0, -1, 3, 99}) EXPECT_EQ(PictureFitOf(stored), PictureFit::KeepShape);
}

class PictureShapeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Open();
    }
    void Open() {
        app = OpenApp();
    }
    CMainFrame& Frame() { return app->Frame(); }
    GameWidget* Game() { return Frame().View(); }
    // The area around the picture as the window shows it, with the game's
    // screen all colour 3 so that the picture stands out from the black.
    QImage Shown() {
        app->View().screen.fill(0xFF);
        Game()->repaint();
        return Frame().Picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<CTellur2App> app;
};

TEST_F(PictureShapeTest, FullScreenAt1920x1080KeepsA4To3PictureCentredOnBlack) {
    Frame().Action(WindowCommand::FullScreen)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Frame().isFullScreen());
    EXPECT_EQ(Frame().geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_FALSE(Frame().menuBar()->isVisible());

    const QSize area = Frame().Picture()->size();
    EXPECT_EQ(area.width(), 1920);
    const QRect picture = Game()->geometry();
    // 4:3, as high as the area, in its middle; the game draws at that size.
    EXPECT_EQ(picture.height(), area.height());
    EXPECT_LE(std::abs(picture.width() * 3 - picture.height() * 4), 3) << picture.width();
    EXPECT_LE(std::abs(picture.left() - (area.width() - picture.right() - 1)), 1);
    EXPECT_EQ(app->Host().ClientWidth(), picture.width());
    EXPECT_EQ(app->Host().ClientHeight(), picture.height());

    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), area);
    const uint32_t colour3 = 0xFF000000u | ColorToRgb(app->View().colorMap[3]);
    const int middle = area.height() / 2;
    for (const auto& [x, colour] : {std::pair{0, 0xFF000000u},
                                    {picture.left() - 1, 0xFF000000u},
                                    {picture.left(), colour3},
                                    {picture.right(), colour3},
                                    {picture.right() + 1, 0xFF000000u},
                                    {area.width() - 1, 0xFF000000u}})
        EXPECT_EQ(shown.pixel(x, middle), colour) << "x " << x;

    // Leaving full screen: the menu bar is back, and the picture fills the
    // normal window again.
    Frame().Action(WindowCommand::FullScreen)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().menuBar()->isVisible());
    EXPECT_EQ(Game()->geometry(), Frame().Picture()->rect());
}

TEST_F(PictureShapeTest, TheFitIsASettingAndAppliesMaximisedToo) {
    const struct {
        WindowCommand item;
        int stored;
        PictureFit fit;
    } cases[] = {
        {WindowCommand::FitWholeNumber, 1, PictureFit::WholeNumber},
        {WindowCommand::FitFill, 2, PictureFit::Fill},
        {WindowCommand::FitKeepShape, 0, PictureFit::KeepShape},
    };
    Frame().showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Frame().isMaximized());
    EXPECT_TRUE(Frame().menuBar()->isVisible());
    for (const auto& c : cases) {
        Frame().Action(c.item)->trigger();
        EXPECT_EQ(StoredValue(QStringLiteral("Window/Picture")).toInt(), c.stored);
        EXPECT_EQ(Game()->geometry(), PictureRect(Frame().Picture()->size(), c.fit))
            << static_cast<int>(c.fit);
        EXPECT_TRUE(Frame().Action(c.item)->isChecked());
    }
    // The next start keeps the last choice.
    Frame().Action(WindowCommand::FitFill)->trigger();
    app.reset();
    Open();
    EXPECT_EQ(Frame().Picture()->Fit(), PictureFit::Fill);
    EXPECT_TRUE(Frame().Action(WindowCommand::FitFill)->isChecked());
}

TEST_F(PictureShapeTest, AltShowsAndHidesTheMenuBarInFullScreenOnly) {
    QWindow* window = Frame().windowHandle();
    QTest::keyClick(window, Qt::Key_Alt);
    EXPECT_TRUE(Frame().menuBar()->isVisible());  // a normal window keeps it
    QTest::keyClick(window, Qt::Key_Return, Qt::AltModifier);  // full screen
    QCoreApplication::processEvents();
    ASSERT_TRUE(Frame().isFullScreen());
    EXPECT_FALSE(Frame().menuBar()->isVisible());  // not shown by the Alt of Alt+Enter
    QTest::keyClick(window, Qt::Key_Alt);
    EXPECT_TRUE(Frame().menuBar()->isVisible());
    QTest::keyClick(window, Qt::Key_Alt);
    EXPECT_FALSE(Frame().menuBar()->isVisible());
    // Alt held with another key is that key's.
    QTest::keyPress(window, Qt::Key_Alt);
    QTest::keyClick(window, Qt::Key_Q, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt);
    EXPECT_FALSE(Frame().menuBar()->isVisible());
    QTest::keyClick(window, Qt::Key_F11);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Frame().isFullScreen());
    EXPECT_TRUE(Frame().menuBar()->isVisible());
}
