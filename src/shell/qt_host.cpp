/*
 * The desktop host of the game runs each game event under a depth count. Timer ticks come from one
 * QTimer per timer or, while a recording runs, from the recorder's clock, which a single-shot
 * driver QTimer wakes when its next timer is due. A tick that comes due while an event runs or the
 * clock is stopped is queued in deferredTicks_, and a zero-delay callback delivers it once the
 * outermost event has ended. Message boxes, settings, frames, the flash and the character dialog
 * go through Qt, and during a recording each answer and dialog result is also handed to the
 * recorder. Events must go through RunGameEvent, because its ending is what reschedules ticks and
 * calls onEventEnd.
 */
#include "shell/qt_host.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <optional>

#include "core/game_view.h"
#include "shell/game_widget.h"
#include "shell/player_generation_dialog.h"
#include "shell/recorder.h"
#include "title/character_dialog_model.h"

namespace {

constexpr const char* Organization = "Quillbrook";
constexpr const char* Application = "Tellur2";

// Builds a QSettings key of the form "section/key", so each section becomes a settings group; for
// example, section "Options" and key "Sound" give "Options/Sound".
QString SettingKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

// MessageIcon::None, and any value outside the listed cases, ends as NoIcon.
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

// Any value outside the listed cases falls back to a lone Ok button.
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

// The driver is single-shot. ScheduleRecordingDriver restarts it for each next due time, and its
// timeout brings the recording clock up to now.
QtHost::QtHost() : settings_(QString::fromLatin1(Organization), QString::fromLatin1(Application)) {
    recordingDriver_ = new QTimer(this);
    recordingDriver_->setSingleShot(true);
    recordingDriver_->setTimerType(Qt::PreciseTimer);
    connect(recordingDriver_, &QTimer::timeout, this, [this] { CatchUpRecording(); });
}

// Stops every window timer and flushes the settings to their store.
QtHost::~QtHost() {
    for (auto& [id, timer] : timers_) timer->stop();
    settings_.sync();
}

// The count lets events nest, for example when a message box's loop runs another event. Only the
// outermost end, when eventDepth_ returns to 0, does the follow-up work. The Leave guard does that
// work from a destructor, so it also runs if the event throws.
void QtHost::RunGameEvent(const std::function<void()>& event) {
    ++eventDepth_;
    struct Leave {
        QtHost* host;
        ~Leave() {
            // Inner events return here; the outermost one resyncs and schedules the recording
            // driver, or schedules the queued ticks, and then tells the window.
            if (--host->eventDepth_ != 0) return;
            if (host->recorder_) {
                // The recording's clock stood still during the event.
                host->recorder_->Resync();
                host->ScheduleRecordingDriver();
            } else {
                host->ScheduleDeferredTicks();
            }
            if (host->onEventEnd) host->onEventEnd();
        }
    } leave{this};
    event();
}

void QtHost::RunUserEventAnswering(const std::string& scriptLine, MessageResult answer,
                                   const std::function<void()>& event) {
    // The answer is captured by value, while the event is captured by reference, which holds
    // because RunUserEvent runs it before returning. The reset afterwards keeps an answer that
    // went unused from reaching a later box.
    RunUserEvent(scriptLine, [this, answer, &event] {
        givenAnswer_ = answer;
        event();
        givenAnswer_.reset();
    });
}

void QtHost::RunUserEvent(const std::string& scriptLine, const std::function<void()>& event) {
    // With no recording, or inside another event, the event just runs and nothing is written.
    if (!recorder_ || eventDepth_ > 0) {
        RunGameEvent(event);
        return;
    }
    // The ticks that were due before the user acted are fired, and their wait is written, before
    // the user's own line.
    CatchUpRecording();
    RunGameEvent(event);
    // Checked again because the event itself may have ended the recording.
    if (recorder_) recorder_->Write(scriptLine);
}

void QtHost::CatchUpRecording() {
    // During an event nothing is caught up; the Leave guard schedules the driver again once the
    // event has ended.
    if (!recorder_ || eventDepth_ > 0) return;
    VirtualClock& clock = recorder_->clock;
    const int64_t from = clock.Now();
    // While the clock is stopped, no time passes for the game.
    const int64_t target = clockStopped_ ? from : std::max(from, recorder_->ClockTarget());
    // The ticks come in the order the replay's clock gives them; each is an
    // event of its own.
    while (const std::optional<Timer> id = clock.TakeDue(target))
        RunGameEvent([this, id] {
            if (onTimer) onTimer(*id);
        });
    recorder_->WriteWait(target - from);
    recorder_->Resync();
    ScheduleRecordingDriver();
}

void QtHost::ScheduleRecordingDriver() {
    if (!recorder_) return;
    if (clockStopped_) {
        recordingDriver_->stop();
        return;
    }
    const std::optional<int64_t> due = recorder_->clock.NextDue();
    if (!due) {
        recordingDriver_->stop();
        return;
    }
    // A due time already passed gives 0, so the driver fires on the next event-loop pass. The cap
    // is there because QTimer takes an int number of milliseconds.
    const int64_t wait = std::max<int64_t>(0, *due - recorder_->ClockTarget());
    recordingDriver_->start(static_cast<int>(std::min<int64_t>(wait, INT32_MAX)));
}

// Clearing the queued and held ticks keeps a tick from the old game out of the new one.
void QtHost::KillAllTimers() {
    for (auto& [id, timer] : timers_) timer->stop();
    deferredTicks_.clear();
    heldRemaining_.clear();
    periods_.clear();
    if (recorder_) {
        for (Timer id : Timers) recorder_->clock.Kill(id);
        recordingDriver_->stop();
    }
}

void QtHost::BeginRecording(std::unique_ptr<Recorder> recorder) {
    // Kills the window timers first, so none of them fires once the recording's clock rules. The
    // recorder passed in must not be null.
    KillAllTimers();
    recorder_ = std::move(recorder);
    recorder_->Resync();
}

std::unique_ptr<Recorder> QtHost::EndRecording() {
    if (!recorder_) return nullptr;
    // With no timer running, time passing changes nothing: nothing to write.
    if (recorder_->clock.NextDue()) CatchUpRecording();
    recordingDriver_->stop();
    std::unique_ptr<Recorder> recorder = std::move(recorder_);
    // The running timers go on as window timers, each with its remaining time.
    const VirtualClock& clock = recorder->clock;
    // recorder_ is already empty at this point, so ResumeTimer takes the window-timer path. Due is
    // dereferenced only for a running timer.
    for (Timer id : Timers)
        if (clock.Running(id)) ResumeTimer(id, clock.Period(id), *clock.Due(id) - clock.Now());
    return recorder;
}

void QtHost::SetClockStopped(bool stopped) {
    if (stopped == clockStopped_) return;
    if (stopped) {
        if (recorder_) {
            // The ticks due by now come first; then the clock stands.
            CatchUpRecording();
            clockStopped_ = true;
            recordingDriver_->stop();
            return;
        }
        for (auto& [id, timer] : timers_) {
            if (!timer->isActive()) continue;
            // Saves each active timer's remaining time, for example 40 ms of a 100 ms period; the
            // connect lambda in WindowTimer restores the full period after that first tick.
            heldRemaining_[id] = std::max(0, timer->remainingTime());
            timer->stop();
        }
        clockStopped_ = true;
        return;
    }
    clockStopped_ = false;
    if (recorder_) {
        // Real time counts for the game again from now.
        recorder_->Resync();
        // During an event, the Leave guard schedules instead.
        if (eventDepth_ == 0) ScheduleRecordingDriver();
        return;
    }
    // Held ids come only from timers_, so at() finds each one.
    for (const auto& [id, remaining] : heldRemaining_) timers_.at(id)->start(remaining);
    heldRemaining_.clear();
    if (eventDepth_ == 0) ScheduleDeferredTicks();
}

void QtHost::ScheduleDeferredTicks() {
    // deliveryScheduled_ keeps at most one zero-delay callback pending at a time.
    if (deferredTicks_.empty() || deliveryScheduled_ || clockStopped_) return;
    deliveryScheduled_ = true;
    QTimer::singleShot(0, this, [this] { DeliverDeferredTicks(); });
}

void QtHost::TimerFired(Timer id) {
    if (eventDepth_ > 0 || clockStopped_) {
        // A timer that fires several times while ticks are held is queued only once, so it fires
        // once afterwards.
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
    // The event that ends, or the clock that starts again, schedules them anew.
    if (eventDepth_ > 0 || clockStopped_) return;
    while (!deferredTicks_.empty() && eventDepth_ == 0) {
        const Timer id = deferredTicks_.front();
        deferredTicks_.erase(deferredTicks_.begin());
        // A timer killed since its tick was queued is dropped here.
        if (TimerRunning(id)) TimerFired(id);
    }
}

void QtHost::StartTimer(Timer id, int periodMs) {
    if (recorder_) {
        recorder_->clock.Start(id, periodMs);
        if (eventDepth_ == 0) ScheduleRecordingDriver();
        return;
    }
    // A timer started now first fires after a whole period.
    ResumeTimer(id, periodMs, std::max(1, periodMs));
}

QTimer* QtHost::WindowTimer(Timer id) {
    // operator[] inserts an empty entry on first use, which is then filled with the new QTimer.
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, id, t = timer] {
            // A timer that went on with its remaining time (after a stopped
            // clock or a loaded state) goes on with its period after this tick.
            const auto period = periods_.find(id);
            // A timer resumed with 40 ms left has an interval of 40. At that tick the interval
            // differs from the period of 100, so the timer restarts with 100 before the tick is
            // handled.
            if (period != periods_.end() && t->interval() != period->second)
                t->start(period->second);
            TimerFired(id);
        });
    }
    return timer;
}

std::vector<TimerRun> QtHost::RunningTimers() const {
    std::vector<TimerRun> runs;
    if (recorder_) {
        const VirtualClock& clock = recorder_->clock;
        const int64_t now = RecordingNow();
        for (const VirtualClock::Scheduled& timer : clock.Schedule())
            runs.push_back(TimerRun{timer.id, timer.period, timer.due - now});
        return runs;
    }
    // Window timers are sorted by startOrder_, so they come in the order they were last started;
    // during a recording, the clock's Schedule gives the order.
    std::vector<std::pair<uint64_t, TimerRun>> started;
    for (const auto& [id, timer] : timers_)
        if (TimerRunning(id))
            started.emplace_back(startOrder_.at(id),
                                 TimerRun{id, periods_.at(id), TimerRemaining(id)});
    std::sort(started.begin(), started.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, run] : started) runs.push_back(run);
    return runs;
}

// Callable only while recorder_ is set.
int64_t QtHost::RecordingNow() const {
    // During an event, and while the clock is stopped, the recording's clock
    // stands still; otherwise it follows real time.
    return eventDepth_ > 0 || clockStopped_ ? recorder_->clock.Now() : recorder_->ClockTarget();
}

void QtHost::ResumeTimer(Timer id, int periodMs, int64_t dueInMs) {
    if (recorder_) {
        recorder_->clock.StartAt(id, periodMs, RecordingNow() + dueInMs);
        if (eventDepth_ == 0) ScheduleRecordingDriver();
        return;
    }
    QTimer* timer = WindowTimer(id);
    // Drops a tick queued from before the restart, so it does not fire right after the timer
    // starts again.
    deferredTicks_.erase(std::remove(deferredTicks_.begin(), deferredTicks_.end(), id),
                         deferredTicks_.end());
    periods_[id] = std::max(1, periodMs);
    startOrder_[id] = nextStartOrder_++;
    // Clamped to between 0 and the period: with a period of 100, a dueInMs of 250 gives 100 and -5
    // gives 0.
    const int due = static_cast<int>(std::clamp<int64_t>(dueInMs, 0, periods_[id]));
    if (clockStopped_) {
        // It waits with the rest of the clock.
        timer->stop();
        heldRemaining_[id] = due;
        return;
    }
    timer->start(due);
}

// Clears both the recording clock's entry and the window state, since either may hold the timer.
void QtHost::KillTimer(Timer id) {
    if (recorder_) recorder_->clock.Kill(id);
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
    heldRemaining_.erase(id);
    periods_.erase(id);
    deferredTicks_.erase(std::remove(deferredTicks_.begin(), deferredTicks_.end(), id),
                         deferredTicks_.end());
}

bool QtHost::TimerRunning(Timer id) const {
    if (recorder_) return recorder_->clock.Running(id);
    // While the clock is stopped, a timer counts as running only if its remaining time is held.
    if (clockStopped_) return heldRemaining_.count(id) != 0;
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}

int QtHost::TimerInterval(Timer id) const {
    if (recorder_) return recorder_->clock.Period(id);
    // Returns 0 for a timer that is not running.
    return TimerRunning(id) ? periods_.at(id) : 0;
}

int QtHost::TimerRemaining(Timer id) const {
    if (recorder_) {
        const std::optional<int64_t> due = recorder_->clock.Due(id);
        // Clamped at 0, so a due time already passed reads as 0 ms; -1 means no due time.
        return due ? static_cast<int>(std::max<int64_t>(0, *due - RecordingNow())) : -1;
    }
    if (clockStopped_) {
        const auto held = heldRemaining_.find(id);
        return held != heldRemaining_.end() ? held->second : -1;
    }
    return TimerRunning(id) ? timers_.at(id)->remainingTime() : -1;
}

void QtHost::Pause(int ms) {
    // The thread sleeps, so nothing else happens meanwhile; the window first
    // shows what was presented, so that a flash or a picture is really seen.
    if (widget_) widget_->PaintNow();
    // A pause of 0 or less only paints.
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
    // The replay's clock moves by the pause too, firing nothing.
    if (recorder_ && ms > 0) recorder_->clock.Pause(ms);
}

int64_t QtHost::TimeOfDay() {
    // A recording gives its own seed instead of the wall clock.
    if (recorder_) return recorder_->Seed();
    return QDateTime::currentSecsSinceEpoch();
}

QWidget* QtHost::DialogParent() const {
    // The topmost modal widget comes first, so a box opened from the character dialog sits over
    // that dialog; a hidden main window gives no parent.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (mainWindow_ && mainWindow_->isVisible()) return mainWindow_;
    return nullptr;
}

MessageResult QtHost::ShowMessageBox(const std::string& text, const std::string& caption,
                                     MessageButtons buttons, MessageIcon icon) {
    MessageResult result;
    // A given answer is used by the first box only, and cleared at once.
    if (givenAnswer_) {
        result = *givenAnswer_;
        givenAnswer_.reset();
    } else {
        result = AskInBox(text, caption, buttons, icon);
    }
    // Inside the character dialog the text is written with its answer; otherwise only the answer
    // is written. Nothing is written while recorder_->starting is set.
    if (recorder_ && !recorder_->starting) {
        if (recorder_->InDialog())
            recorder_->DialogMessage(text, result);
        else
            recorder_->Answer(result);
    }
    return result;
}

MessageResult QtHost::AskInBox(const std::string& text, const std::string& caption,
                               MessageButtons buttons, MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    ToQtButtons(buttons), DialogParent());
    MessageResult result;
    switch (box.exec()) {
    case QMessageBox::Ok:
        result = MessageResult::Ok;
        break;
    case QMessageBox::Yes:
        result = MessageResult::Yes;
        break;
    case QMessageBox::No:
        result = MessageResult::No;
        break;
    // This covers Cancel and a box closed without a button; for example, a YesNo box closed this
    // way answers No.
    default:
        // Closed without a button: the answer that changes nothing.
        result = buttons == MessageButtons::YesNo ? MessageResult::No
                 : buttons == MessageButtons::Ok  ? MessageResult::Ok
                                                  : MessageResult::Cancel;
        break;
    }
    return result;
}

int QtHost::ReadSettingInt(const std::string& section, const std::string& key, int def) {
    const QVariant value = settings_.value(SettingKey(section, key));
    // The stored value is read as text and parsed, so an int stored as a string reads too; a key
    // that is absent gives def.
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
    // Returns 0 until a widget is attached; the same holds for the height.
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

void QtHost::LinePrinted(const std::string& line) {
    if (onLinePrinted) onLinePrinted(line);
}

bool QtHost::RunCharacterDialog(CharacterDialogModel& model) {
    // A copy of the model as it was opened, passed to EndDialog with the result and the model the
    // dialog edited in place.
    const CharacterDialogModel opened = model;
    if (recorder_) recorder_->BeginDialog();
    PlayerGenerationDialog dialog(model, DialogParent());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (recorder_) recorder_->EndDialog(accepted, opened, model);
    return accepted;
}
