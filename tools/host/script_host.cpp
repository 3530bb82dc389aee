/*
 * Stands in for the game's host during headless runs. A virtual clock drives the timers, message
 * boxes take queued answers or a default and are recorded, and settings live in an in-memory map
 * under "Section/Key". Frames and flashes are captured, and the character dialog goes to an
 * optional callback. Time moves only through Advance and Pause, so a run repeats exactly;
 * TimeOfDay does too when fixedTime is set.
 */
#include "host/script_host.h"

#include <algorithm>
#include <ctime>

#include "core/game_view.h"

std::string ScriptHost::SettingKey(const std::string& section, const std::string& key) {
    return section + "/" + key;
}

void ScriptHost::SkipFirstRunMessage() {
    WriteSettingInt(Settings::Section, Settings::FirstTime, 0);
}

int ScriptHost::TimerPeriod(int id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.period;
}

// Fires due timers one at a time, rescanning after each firing because a handler may start or kill
// timers. Example: now 0, target 250, one timer of period 100: it fires at 100 and 200, then now_
// ends at 250 with the timer due at 300.
void ScriptHost::Advance(int64_t ms) {
    const int64_t target = now_ + ms;
    for (;;) {
        // The earliest timer due by the target time; ties in start order.
        int id = 0;
        const RunningTimer* next = nullptr;
        for (const auto& [timerId, timer] : timers_) {
            if (timer.due > target) continue;
            if (!next || timer.due < next->due ||
                (timer.due == next->due && timer.order < next->order)) {
                next = &timer;
                id = timerId;
            }
        }
        if (!next) break;
        // A timer that came due while the game was paused fires once, now.
        if (next->due > now_) now_ = next->due;
        RunningTimer& fired = timers_[id];
        fired.due = now_ + fired.period;
        // A fresh order puts the refired timer after any other timer due at the same time.
        fired.order = nextOrder_++;
        if (onTimer) onTimer(id);
    }
    if (target > now_) now_ = target;
}

void ScriptHost::StartTimer(int id, int periodMs) {
    // A period of at least 1 makes each firing move due forward, so Advance's loop ends; starting
    // an id that already runs restarts it.
    if (periodMs < 1) periodMs = 1;
    timers_[id] = RunningTimer{periodMs, now_ + periodMs, nextOrder_++};
}

void ScriptHost::KillTimer(int id) {
    timers_.erase(id);
}

void ScriptHost::Pause(int ms) {
    // Moves the clock without firing anything; the next Advance fires each overdue timer once.
    if (ms > 0) {
        now_ += ms;
        pausedMs += ms;
    }
}

int64_t ScriptHost::TimeOfDay() {
    return fixedTime ? *fixedTime : static_cast<int64_t>(std::time(nullptr));
}

MessageResult ScriptHost::ShowMessageBox(const std::string& text, const std::string& caption,
                                         MessageButtons buttons, MessageIcon icon) {
    // Queued answers are used in order. Without one, Ok and OkCancel boxes get Ok and all others
    // Yes, and the record notes which case happened.
    bool answered = !answers.empty();
    MessageResult result;
    if (answered) {
        result = answers.front();
        answers.pop_front();
    } else {
        result = (buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel)
                     ? MessageResult::Ok
                     : MessageResult::Yes;
    }
    messages.push_back(ShownMessage{text, caption, buttons, icon, result, answered});
    return result;
}

int ScriptHost::ReadSettingInt(const std::string& section, const std::string& key, int def) {
    auto it = settings.find(SettingKey(section, key));
    return it == settings.end() ? def : ParseSettingInt(it->second, def);
}

void ScriptHost::WriteSettingInt(const std::string& section, const std::string& key, int value) {
    settings[SettingKey(section, key)] = std::to_string(value);
}

std::string ScriptHost::ReadSettingString(const std::string& section, const std::string& key,
                                          const std::string& def) {
    auto it = settings.find(SettingKey(section, key));
    return it == settings.end() ? def : it->second;
}

void ScriptHost::WriteSettingString(const std::string& section, const std::string& key,
                                    const std::string& value) {
    settings[SettingKey(section, key)] = value;
}

void ScriptHost::ShowFrame(const Frame& frame) {
    ++framesShown;
    // Every frame is counted, but composing and copying pixels happen only when framesWanted is
    // set.
    if (!framesWanted) return;
    const QImage& image = composer_.Compose(frame);
    lastFrame.width = image.width();
    lastFrame.height = image.height();
    lastFrame.pixels.resize(static_cast<size_t>(lastFrame.width) * lastFrame.height);
    for (int y = 0; y < lastFrame.height; ++y) {
        // Each row is read as width 32-bit words, so Compose must return an image with 32 bits per
        // pixel.
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        std::copy(row, row + lastFrame.width,
                  lastFrame.pixels.begin() + static_cast<ptrdiff_t>(y) * lastFrame.width);
    }
}

void ScriptHost::ShowFlash(uint32_t rgb) {
    flashes.push_back(rgb);
}

bool ScriptHost::RunCharacterDialog(CharacterDialogModel& model) {
    // Without a handler the dialog counts as declined.
    return onCharacterDialog ? onCharacterDialog(model) : false;
}
