// QtHost: timers, message boxes, the settings store and the frames it shows.

#include "shell/qt_host.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "core/game_view.h"
#include "shell/game_widget.h"
#include "shell_test_support.h"

namespace {

// Runs a nested event loop for `ms`, as a modal window would.
void SpinNestedLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Records, for every paint of a widget, the colour of its kept frame's first
// pixel at that moment.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(GameWidget* w) : widget(w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            colours.push_back(widget->Frame().isNull() ? 0
                                                       : widget->Frame().pixel(0, 0) & 0xFFFFFF);
        return false;
    }
    GameWidget* widget;
    std::vector<uint32_t> colours;
};

// A frame of one colour (0x00RRGGBB) over a w x h client area: an empty
// buffer over colour 0.
struct SolidFrame {
    SolidFrame(int w, int h, uint32_t rgb) : width(w), height(h) {
        colors[0] = ColorToRgb(rgb);  // the swap of red and blue undoes itself
        lines.Reset(w, h);
    }
    operator Frame() const { return Frame{screen, colors, lines, false, width, height}; }
    ScreenBuffer screen{};
    ColorMap colors{};
    LineCanvas lines;
    int width;
    int height;
};

}  // namespace

class QtHostTest : public ShellTest {};

TEST_F(QtHostTest, SettingsUseTheGivenSectionsAndKeys) {
    {
        QtHost host;
        host.WriteSettingInt("Settings", "ColorMap0", 0xC0C0C0);
        host.WriteSettingString("Window size", "Rect", "-008 0000 0500 0300");
        host.WriteSettingInt("Window size", "max", 1);
    }
    EXPECT_EQ(StoredValue(QStringLiteral("Settings/ColorMap0")).toInt(), 0xC0C0C0);
    EXPECT_EQ(StoredValue(QStringLiteral("Window size/Rect")).toString(),
              QStringLiteral("-008 0000 0500 0300"));
    EXPECT_EQ(StoredValue(QStringLiteral("Window size/max")).toInt(), 1);

    QtHost host;
    EXPECT_EQ(host.ReadSettingString("Window size", "Rect", ""), "-008 0000 0500 0300");
    EXPECT_EQ(host.ReadSettingInt("Settings", "ColorMap0", 5), 0xC0C0C0);
    EXPECT_EQ(host.ReadSettingInt("Settings", "Missing", 5), 5);
    EXPECT_EQ(host.ReadSettingString("Settings", "Missing", "none"), "none");
    host.WriteSettingString("Settings", "StretchBlt", "fast");
    EXPECT_EQ(host.ReadSettingInt("Settings", "StretchBlt", 3), 3);  // not a number: the default
    host.WriteSettingString("Settings", "StretchBlt", "010");
    EXPECT_EQ(host.ReadSettingInt("Settings", "StretchBlt", 3), 10);  // decimal, never octal
}

TEST_F(QtHostTest, TicksWaitUntilTheRunningEventHasFinished) {
    QtHost host;
    std::vector<Timer> ticks;
    bool inEvent = false;
    bool tickedInsideEvent = false;
    host.onTimer = [&](Timer id) {
        tickedInsideEvent = tickedInsideEvent || inEvent;
        ticks.push_back(id);
    };
    host.RunGameEvent([&] {
        inEvent = true;
        host.StartTimer(Timer::Animation, 5);
        host.StartTimer(Timer::Idle, 5);
        host.StartTimer(Timer::Flight, 5);
        SpinNestedLoop(60);  // a message box inside the event
        host.KillTimer(Timer::Flight);
        inEvent = false;
    });
    EXPECT_TRUE(ticks.empty());
    host.KillTimer(Timer::Idle);  // killed before its waiting tick was delivered
    QCoreApplication::processEvents();
    EXPECT_FALSE(tickedInsideEvent);
    // The running timer's waiting tick comes first; the killed ones never do.
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), Timer::Animation);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), Timer::Idle), 0);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), Timer::Flight), 0);
}

TEST_F(QtHostTest, MessageBoxesShowTheGivenTextButtonsAndIcon) {
    const struct {
        MessageButtons buttons;
        MessageIcon icon;
        QMessageBox::StandardButton press;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon qtIcon;
        MessageResult result;
    } cases[] = {
        {MessageButtons::Ok, MessageIcon::Information, QMessageBox::Ok, QMessageBox::Ok,
         QMessageBox::Information, MessageResult::Ok},
        {MessageButtons::YesNo, MessageIcon::Question, QMessageBox::Yes,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, MessageResult::Yes},
        {MessageButtons::YesNo, MessageIcon::Question, QMessageBox::No,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, MessageResult::No},
        {MessageButtons::OkCancel, MessageIcon::Warning, QMessageBox::Cancel,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning, MessageResult::Cancel},
        {MessageButtons::YesNoCancel, MessageIcon::Error, QMessageBox::Cancel,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Critical,
         MessageResult::Cancel},
        {MessageButtons::YesNo, MessageIcon::None, QMessageBox::NoButton,  // closed with Esc
         QMessageBox::Yes | QMessageBox::No, QMessageBox::NoIcon, MessageResult::No},
    };
    QtHost host;
    for (const auto& c : cases) {
        SeenBox seen;
        AnswerNextMessageBox(c.press, &seen);
        const MessageResult result =
            host.ShowMessageBox("Line one.\n\nLine two.", "Reset Game?", c.buttons, c.icon);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(seen.text, QStringLiteral("Line one.\n\nLine two."));
        EXPECT_EQ(seen.title, QStringLiteral("Reset Game?"));
        EXPECT_EQ(seen.buttons, c.shown);
        EXPECT_EQ(seen.icon, c.qtIcon);
    }
}

class HostWidgetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        widget.resize(64, 40);
        widget.onDraw = [this] { ++draws; };
        host.AttachWidget(&widget);
        widget.show();
        QCoreApplication::processEvents();
        draws = 0;
    }
    QtHost host;
    GameWidget widget;
    int draws = 0;
};

TEST_F(HostWidgetTest, ClientSizeIsTheGameWidgets) {
    EXPECT_EQ(host.ClientWidth(), 64);
    EXPECT_EQ(host.ClientHeight(), 40);
}

TEST_F(HostWidgetTest, AFrameIsStretchedWithoutSmoothing) {
    // A frame composed for a 32x20 client area, shown in the 64x40 one: a
    // checkerboard of single pixels. At 32x20 pixel (i, j) shows buffer pixel
    // (10i + 9, 10j + 9).
    SolidFrame frame(32, 20, 0x000000);
    frame.colors[1] = 0xC0C000;
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 32; ++i) SetPixel(frame.screen, 10 * i + 9, 10 * j + 9, (i + j) % 2);
    host.ShowFrame(frame);
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(64, 40));
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t expected = ((x / 2 + y / 2) % 2) ? 0xFF00C0C0u : 0xFF000000u;
            wrong += shown.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(HostWidgetTest, PaintRequestsComposeAfreshUnlessAFrameWasJustPresented) {
    PaintRecorder recorder(&widget);
    widget.repaint();  // the window system asks for the picture
    EXPECT_EQ(draws, 1);
    host.ShowFrame(SolidFrame(64, 40, 0x123456));
    QCoreApplication::processEvents();  // the repaint the frame scheduled
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(recorder.colours.back(), 0x123456u);
}

TEST_F(HostWidgetTest, PauseShowsWhatWasPresentedBeforeSleeping) {
    PaintRecorder recorder(&widget);
    host.ShowFrame(SolidFrame(64, 40, 0x00C0C0));
    EXPECT_TRUE(recorder.colours.empty());  // only scheduled so far
    host.Pause(1);
    EXPECT_EQ(recorder.colours, std::vector<uint32_t>{0x00C0C0});
    EXPECT_EQ(draws, 0);
}

TEST_F(HostWidgetTest, FlashIsPaintedAtOnceAndStaysDuringThePause) {
    PaintRecorder recorder(&widget);
    host.ShowFlash(0xC0C0C0);
    EXPECT_EQ(recorder.colours, std::vector<uint32_t>{0xC0C0C0});
    host.Pause(50);
    EXPECT_EQ(recorder.colours, (std::vector<uint32_t>{0xC0C0C0, 0xC0C0C0}));
    EXPECT_EQ(draws, 0);  // nothing composed over the flash
    EXPECT_EQ(widget.Frame().size(), QSize(64, 40));
}

TEST_F(ShellTest, TheViewsFlashScreenIsSeenBeforeThePictureReturns) {
    QtHost host;
    CTellur2View view(host, Dir());
    GameWidget widget;
    widget.resize(320, 200);
    widget.onDraw = [&view] { view.OnDraw(); };
    host.AttachWidget(&widget);
    widget.show();
    QCoreApplication::processEvents();
    PaintRecorder recorder(&widget);
    view.FlashScreen();
    QCoreApplication::processEvents();
    ASSERT_GE(recorder.colours.size(), 2u);
    EXPECT_EQ(recorder.colours.front(), 0xC0C0C0u);  // colour 3 of the first scheme
    EXPECT_EQ(recorder.colours.back(), 0x000000u);   // then the picture again
    host.AttachWidget(nullptr);
}
