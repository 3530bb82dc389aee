/*
 * Stops and starts the host's clock from three causes: the hand pause, whether the application is
 * active, and a list of open menus and modal dialogs gathered by an application-wide event filter.
 * Every setter, and every change to that list, goes through Update, which passes Paused() to the
 * host and then runs onChanged. Reason tests the same causes in the same order as Paused, so its
 * text is empty exactly when Paused() is false.
 */
#include "shell/pause_control.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <algorithm>

#include "shell/qt_host.h"

namespace {

// The windows that stop the game while they are open: menus (the menu bar's,
// their submenus, a context menu) and modal dialogs (message boxes among
// them). A modeless panel lets the game run beside it.
bool StopsTheGame(QObject* object) {
    // The filter sees events of every object, so non-widgets and child widgets drop out here and
    // only top-level windows can count.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow()) return false;
    if (qobject_cast<QMenu*>(widget)) return true;
    return qobject_cast<QDialog*>(widget) && widget->isModal();
}

}  // namespace

PauseControl::PauseControl(QtHost& host, QObject* parent) : QObject(parent), host_(host) {
    // Installed on the application, so Show, Hide and Destroy of every window of the program reach
    // eventFilter.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { SetActive(state == Qt::ApplicationActive); });
}

PauseControl::~PauseControl() {
    if (qApp) qApp->removeEventFilter(this);
    // The clock is left running when the control goes away, so no pause in force at that moment
    // outlasts it.
    host_.SetClockStopped(false);
}

void PauseControl::SetPausedByHand(bool paused) {
    byHand_ = paused;
    Update();
}

void PauseControl::SetPauseWhenInactive(bool pause) {
    whenInactive_ = pause;
    Update();
}

void PauseControl::SetActive(bool active) {
    active_ = active;
    Update();
}

bool PauseControl::Paused() const {
    return byHand_ || OverlayOpen() || (whenInactive_ && !active_);
}

QString PauseControl::Reason() const {
    if (byHand_) return QStringLiteral("Paused: Game > Pause (Pause or Ctrl+P) goes on.");
    if (OverlayOpen()) return QStringLiteral("Paused while a menu or dialog is open.");
    if (whenInactive_ && !active_)
        return QStringLiteral("Paused while the window is in the background.");
    return {};
}

bool PauseControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Destroy)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Show && StopsTheGame(watched)) {
        auto* widget = static_cast<QWidget*>(watched);
        // A window shown again without a Hide between is listed once, so its single Hide clears
        // it.
        if (std::find(overlays_.begin(), overlays_.end(), widget) == overlays_.end())
            overlays_.emplace_back(widget);
        Update();
    } else if (type != QEvent::Show) {
        // A closed or deleted one; a QPointer of a deleted one reads null.
        const auto before = overlays_.size();
        std::erase_if(overlays_, [watched](const QPointer<QWidget>& open) {
            return open.isNull() || open.data() == watched;
        });
        // Update runs only when an entry left, so the hiding of windows that never stopped the
        // game does not call onChanged.
        if (overlays_.size() != before) Update();
    }
    return QObject::eventFilter(watched, event);
}

void PauseControl::Update() {
    host_.SetClockStopped(Paused());
    if (onChanged) onChanged();
}
