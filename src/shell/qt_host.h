#pragma once
// The game's Host in the desktop window: window timers on QTimer, message
// boxes, the settings store, the game widget's client area, the frame, the
// flash and the character dialog.

#include <QObject>
#include <QSettings>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

class GameWidget;
class QTimer;
class QWidget;
class Recorder;

class QtHost : public QObject, public Host {
public:
    QtHost();
    ~QtHost() override;

    // Receives each timer tick; set by whoever owns the view.
    std::function<void(Timer id)> onTimer;
    // Hears each line the message area printed (the window's message log).
    std::function<void(const std::string& line)> onLinePrinted;
    // Runs after each game event, once none is running any more: the window
    // brings what it says about the game up to date.
    std::function<void()> onEventEnd;

    // The widget that shows frames; none until the window exists.
    void AttachWidget(GameWidget* widget) { widget_ = widget; }
    GameWidget* Widget() const { return widget_; }
    // The window that owns message boxes and dialogs when no modal one is up.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }

    // Runs one event of the game (a key, a tick, a menu command, a paint).
    // Ticks that come due while one runs, inside a message box or a dialog it
    // opened, wait until it has finished and then fire once each.
    void RunGameEvent(const std::function<void()>& event);

    // A user's event (a key, a menu command), and the line of the runner's
    // language that does the same: written when a recording runs.
    void RunUserEvent(const std::string& scriptLine, const std::function<void()>& event);

    // While a recording runs, the game's timers run on its clock (one driving
    // QTimer wakes it when the next is due), the seed is the recording's, and
    // every answer is written. Begin kills every timer: the caller builds the
    // game afresh. End brings the clock up to now, writes what happened, and
    // hands the running timers back to QTimers.
    void BeginRecording(std::unique_ptr<Recorder> recorder);
    std::unique_ptr<Recorder> EndRecording();
    bool Recording() const { return recorder_ != nullptr; }
    Recorder* ActiveRecorder() const { return recorder_.get(); }
    // Stops every timer.
    void KillAllTimers();

    // The game's clock stops while the window is paused: no tick comes, the
    // running timers keep the time they had left and go on with it when the
    // clock starts again, and a timer started meanwhile waits its whole
    // period from then. A recording's clock stands still as well.
    void SetClockStopped(bool stopped);
    bool ClockStopped() const { return clockStopped_; }

    // Runs a user's event during which the next message box is answered
    // `answer` without being shown (the user gave that answer already).
    void RunUserEventAnswering(const std::string& scriptLine, MessageResult answer,
                               const std::function<void()>& event);

    bool TimerRunning(Timer id) const;
    int TimerInterval(Timer id) const;
    // Milliseconds until a running timer comes due, or -1.
    int TimerRemaining(Timer id) const;

    // Host
    void StartTimer(Timer id, int periodMs) override;
    void KillTimer(Timer id) override;
    std::vector<TimerRun> RunningTimers() const override;
    void ResumeTimer(Timer id, int periodMs, int64_t dueInMs) override;
    void Pause(int ms) override;
    int64_t TimeOfDay() override;
    MessageResult ShowMessageBox(const std::string& text, const std::string& caption,
                                 MessageButtons buttons, MessageIcon icon) override;
    int ReadSettingInt(const std::string& section, const std::string& key, int def) override;
    void WriteSettingInt(const std::string& section, const std::string& key, int value) override;
    std::string ReadSettingString(const std::string& section, const std::string& key,
                                  const std::string& def) override;
    void WriteSettingString(const std::string& section, const std::string& key,
                            const std::string& value) override;
    int ClientWidth() override;
    int ClientHeight() override;
    void ShowFrame(const Frame& frame) override;
    void ShowFlash(uint32_t rgb) override;
    bool RunCharacterDialog(CharacterDialogModel& model) override;
    void LinePrinted(const std::string& line) override;

    QSettings& Store() { return settings_; }

private:
    void TimerFired(Timer id);
    // The window timer of `id`, made on first use.
    QTimer* WindowTimer(Timer id);
    // Fires the recording clock's timers due by now and writes the wait.
    void CatchUpRecording();
    void ScheduleRecordingDriver();
    // The recording clock's time as the game sees it now.
    int64_t RecordingNow() const;
    void DeliverDeferredTicks();
    // Delivers the ticks that came due during an event, once nothing holds them.
    void ScheduleDeferredTicks();
    MessageResult AskInBox(const std::string& text, const std::string& caption,
                           MessageButtons buttons, MessageIcon icon);
    QWidget* DialogParent() const;

    QSettings settings_;
    std::map<Timer, QTimer*> timers_;
    // Each window timer's period (a resumed timer's first interval is
    // shorter) and when it was started, in start order.
    std::map<Timer, int> periods_;
    std::map<Timer, uint64_t> startOrder_;
    uint64_t nextStartOrder_ = 0;
    std::vector<Timer> deferredTicks_;  // in the order they came due
    bool deliveryScheduled_ = false;
    int eventDepth_ = 0;
    GameWidget* widget_ = nullptr;
    QWidget* mainWindow_ = nullptr;
    std::unique_ptr<Recorder> recorder_;
    QTimer* recordingDriver_ = nullptr;
    bool clockStopped_ = false;
    std::map<Timer, int> heldRemaining_;  // while the clock is stopped
    std::optional<MessageResult> givenAnswer_;
};
