#include "shell/game_widget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <cstring>

#include "shell/key_translation.h"

namespace {
bool PlatformHasEvdevScanCodes() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}
}  // namespace

GameWidget::GameWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMinimumSize(1, 1);
}

void GameWidget::ShowFrame(const FrameRef& frame) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) {
        frame_ = QImage();
    } else {
        if (frame_.width() != frame.width || frame_.height() != frame.height ||
            frame_.format() != QImage::Format_RGB32)
            frame_ = QImage(frame.width, frame.height, QImage::Format_RGB32);
        // A picture too large to hold leaves the frame empty.
        for (int y = 0; y < frame.height && !frame_.isNull(); ++y)
            std::memcpy(frame_.scanLine(y), frame.pixels + static_cast<size_t>(y) * frame.stride,
                        static_cast<size_t>(frame.width) * 4);
    }
    if (painting_) return;  // handed over by the paint request itself
    framePending_ = true;
    update();
}

void GameWidget::ShowFlash(uint32_t rgb) {
    if (width() <= 0 || height() <= 0) return;
    if (frame_.size() != size() || frame_.format() != QImage::Format_RGB32)
        frame_ = QImage(size(), QImage::Format_RGB32);
    frame_.fill(0xFF000000u | rgb);
    framePending_ = true;
    PaintNow();
}

void GameWidget::PaintNow() {
    const bool wasFrozen = frozen_;
    frozen_ = true;
    repaint();
    frozen_ = wasFrozen;
}

void GameWidget::paintEvent(QPaintEvent*) {
    // A repaint the game did not ask for (exposure, a new size) composes a
    // fresh frame; one that follows a presented frame just shows it.
    if (!frozen_ && !painting_ && (!framePending_ || frame_.size() != size()) && onDraw) {
        painting_ = true;
        onDraw();
        painting_ = false;
    }
    framePending_ = false;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (frame_.isNull()) {
        painter.fillRect(rect(), Qt::black);
    } else if (frame_.size() == size()) {
        painter.drawImage(QPoint(0, 0), frame_);
    } else {
        painter.drawImage(rect(), frame_);
    }
}

void GameWidget::keyPressEvent(QKeyEvent* event) {
    static const bool evdev = PlatformHasEvdevScanCodes();
    const int key =
        TranslateKey(KeyPress{event->key(), event->modifiers(), event->nativeScanCode(), evdev});
    if (key < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (onKey) onKey(key);
}

bool GameWidget::focusNextPrevChild(bool) {
    // Tab and Shift+Tab are game keys: they reach keyPressEvent, and the
    // focus stays on the game.
    return false;
}
