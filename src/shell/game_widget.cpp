#include "shell/game_widget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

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

void GameWidget::ShowFrame(const ::Frame& frame) {
    // The shown image lets go of the composer's picture first, so that
    // composing into it copies nothing. A picture too large to make leaves
    // the frame empty.
    frame_ = QImage();
    frame_ = composer_.Compose(frame);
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
