#include "shell/qt_host.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "shell/game_widget.h"
#include "shell/player_generation_dialog.h"

namespace {

constexpr const char* Organization = "Quillbrook";
constexpr const char* Application = "Tellur2";

QString SettingKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

}  // namespace

QtHost::QtHost() : settings_(QString::fromLatin1(Organization), QString::fromLatin1(Application)) {}

QtHost::~QtHost() {
    for (auto& [id, timer] : timers_) timer->stop();
    settings_.sync();
}

void QtHost::RunGameEvent(const std::function<void()>& event) {
    ++eventDepth_;
    struct Leave {
        QtHost* host;
        ~Leave() {
            if (--host->eventDepth_ == 0 && !host->deferredTicks_.empty() &&
                !host->deliveryScheduled_) {
                host->deliveryScheduled_ = true;
                QTimer::singleShot(0, host, [h = host] { h->DeliverDeferredTicks(); });
            }
        }
    } leave{this};
    event();
}

void QtHost::TimerFired(int id) {
    if (eventDepth_ > 0) {
        if (std::find(deferredTicks_.begin(), deferredTicks_.end(), id) == deferredTicks_.end())
            deferredTicks_.push_back(id);
        return;
    }
    RunGameEvent([this, id] {
        if (onTimer) onTimer(id);
    });
}

void QtHost::DeliverDeferredTicks() {
    deliveryScheduled_ = false;
    if (eventDepth_ > 0) return;  // the event that ends will schedule them again
    while (!deferredTicks_.empty() && eventDepth_ == 0) {
        const int id = deferredTicks_.front();
        deferredTicks_.erase(deferredTicks_.begin());
        if (TimerRunning(id)) TimerFired(id);
    }
}

void QtHost::StartTimer(int id, int periodMs) {
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, id] { TimerFired(id); });
    }
    deferredTicks_.erase(std::remove(deferredTicks_.begin(), deferredTicks_.end(), id),
                         deferredTicks_.end());
    timer->start(std::max(1, periodMs));
}

void QtHost::KillTimer(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
    deferredTicks_.erase(std::remove(deferredTicks_.begin(), deferredTicks_.end(), id),
                         deferredTicks_.end());
}

bool QtHost::TimerRunning(int id) const {
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}

int QtHost::TimerInterval(int id) const {
    return TimerRunning(id) ? timers_.at(id)->interval() : 0;
}

int QtHost::TimerRemaining(int id) const {
    return TimerRunning(id) ? timers_.at(id)->remainingTime() : -1;
}

void QtHost::Pause(int ms) {
    // The thread sleeps, so nothing else happens meanwhile; the window first
    // shows what was presented, so that a flash or a picture is really seen.
    if (widget_) widget_->PaintNow();
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

int64_t QtHost::TimeOfDay() {
    return QDateTime::currentSecsSinceEpoch();
}

QWidget* QtHost::DialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (mainWindow_ && mainWindow_->isVisible()) return mainWindow_;
    return nullptr;
}

MessageResult QtHost::ShowMessageBox(const std::string& text, const std::string& caption,
                                     MessageButtons buttons, MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    ToQtButtons(buttons), DialogParent());
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        break;
    }
    // Closed without a button: the answer that changes nothing.
    return buttons == MessageButtons::YesNo ? MessageResult::No
           : buttons == MessageButtons::Ok  ? MessageResult::Ok
                                            : MessageResult::Cancel;
}

int QtHost::ReadSettingInt(const std::string& section, const std::string& key, int def) {
    const QVariant value = settings_.value(SettingKey(section, key));
    return value.isValid() ? ParseSettingInt(value.toString().toStdString(), def) : def;
}

void QtHost::WriteSettingInt(const std::string& section, const std::string& key, int value) {
    settings_.setValue(SettingKey(section, key), value);
}

std::string QtHost::ReadSettingString(const std::string& section, const std::string& key,
                                      const std::string& def) {
    const QVariant value = settings_.value(SettingKey(section, key));
    return value.isValid() ? value.toString().toStdString() : def;
}

void QtHost::WriteSettingString(const std::string& section, const std::string& key,
                                const std::string& value) {
    settings_.setValue(SettingKey(section, key), QString::fromStdString(value));
}

int QtHost::ClientWidth() {
    return widget_ ? widget_->width() : 0;
}
int QtHost::ClientHeight() {
    return widget_ ? widget_->height() : 0;
}

void QtHost::ShowFrame(const Frame& frame) {
    if (widget_) widget_->ShowFrame(frame);
}

void QtHost::ShowFlash(uint32_t rgb) {
    if (widget_) widget_->ShowFlash(rgb);
}

bool QtHost::RunCharacterDialog(CharacterDialogModel& model) {
    PlayerGenerationDialog dialog(model, DialogParent());
    return dialog.exec() == QDialog::Accepted;
}
