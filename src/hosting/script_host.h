#pragma once
// A Host on a virtual clock, for tests and the headless runner. Timers fire
// only when the clock is advanced, in time order; message boxes and character
// dialogs take queued answers; the settings store is an in-memory map.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"
#include "hosting/virtual_clock.h"
#include "render/qt/frame_composer.h"

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageButtons buttons;
    MessageIcon icon;
    MessageResult result;
    bool answered;  // false when no answer was queued and the default was taken
};

struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows packed
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class ScriptHost : public Host {
public:
    // Called for each timer that comes due; set by whoever owns the view.
    std::function<void(Timer)> onTimer;
    // Runs the character dialog over the model; false (cancel) when unset.
    std::function<bool(CharacterDialogModel&)> onCharacterDialog;
    // Whoever shows the game elsewhere (the window, while it plays a
    // recording to watch): each frame presented and each flash.
    std::function<void(const Frame&)> onFrame;
    std::function<void(uint32_t rgb)> onFlash;

    // The virtual clock, in milliseconds.
    int64_t Now() const { return clock_.Now(); }
    // Moves the clock by ms; the timers that come due fire in time order.
    void Advance(int64_t ms);
    bool TimerRunning(Timer id) const { return clock_.Running(id); }
    // Period of a running timer, or 0.
    int TimerPeriod(Timer id) const;

    std::optional<int64_t> fixedTime;  // seed source; the real time when unset
    int clientWidth = 640;
    int clientHeight = 400;
    // False when nobody looks at frames (headless play): a presented frame is
    // then counted but not composed into pixels.
    bool framesWanted = true;

    std::deque<MessageResult> answers;            // for the next message boxes, in order
    std::vector<ShownMessage> messages;           // every box shown so far
    std::map<std::string, std::string> settings;  // SettingKey(section, key) -> value
    // The key of a setting in `settings`: "Section/Key".
    static std::string SettingKey(const std::string& section, const std::string& key);
    // Stores that the program has run before, so that no first-run message
    // comes up when a view is made.
    void SkipFirstRunMessage();

    CapturedFrame lastFrame;        // the last frame composed
    int framesShown = 0;            // frames presented, composed or not
    std::vector<uint32_t> flashes;  // colours of full-window flashes
    int64_t pausedMs = 0;
    // The lines the message area printed, in order: the latest
    // PrintedLinesKept of them, so that a long headless run stays small.
    std::deque<std::string> printedLines;
    static constexpr size_t PrintedLinesKept = 10000;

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
    int ClientWidth() override { return clientWidth; }
    int ClientHeight() override { return clientHeight; }
    void ShowFrame(const Frame& frame) override;
    void ShowFlash(uint32_t rgb) override;
    bool FramesSeen() override { return framesWanted; }
    void LinePrinted(const std::string& line) override;
    bool RunCharacterDialog(CharacterDialogModel& model) override;

private:
    VirtualClock clock_;
    FrameComposer composer_;
};
