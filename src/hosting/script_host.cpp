/*
 * Serves a scripted run's Host calls without a window or real time. Timers go to a VirtualClock
 * and fire only inside Advance. Message boxes take the next queued answer or DefaultAnswer for
 * their buttons, and each is recorded. Settings are text in one map keyed "Section/Key". Presented
 * frames are counted, passed on, and composed into lastFrame only while framesWanted is set.
 */
#include "hosting/script_host.h"

#include <algorithm>
#include <optional>
#include <ctime>

#include "core/game_view.h"
#include "hosting/menu_commands.h"

std::string ScriptHost::SettingKey(const std::string& section, const std::string& key) {
    return section + "/" + key;
}

void ScriptHost::SkipFirstRunMessage() {
    WriteSettingInt(Settings::Section, Settings::FirstTime, 0);
}

int ScriptHost::TimerPeriod(Timer id) const {
    return clock_.Period(id);
}

void ScriptHost::Advance(int64_t ms) {
    // The target is taken once, before any timer fires, so handlers that start or resume timers
    // inside the loop cannot move the end of this step; the loop stops when TakeDue has nothing
    // due by then.
    const int64_t target = clock_.Now() + ms;
    while (const std::optional<Timer> id = clock_.TakeDue(target))
        if (onTimer) onTimer(*id);
}

void ScriptHost::StartTimer(Timer id, int periodMs) {
    clock_.Start(id, periodMs);
}

void ScriptHost::KillTimer(Timer id) {
    clock_.Kill(id);
}

std::vector<TimerRun> ScriptHost::RunningTimers() const {
    std::vector<TimerRun> runs;
    // Each run holds the time left, due minus now, which ResumeTimer adds back: a timer due at
    // 1500 seen at 1000 is saved as 500 and, resumed at 7000, comes due at 7500.
    for (const VirtualClock::Scheduled& timer : clock_.Schedule())
        runs.push_back(TimerRun{timer.id, timer.period, timer.due - clock_.Now()});
    return runs;
}

void ScriptHost::ResumeTimer(Timer id, int periodMs, int64_t dueInMs) {
    clock_.StartAt(id, periodMs, clock_.Now() + dueInMs);
}

void ScriptHost::Pause(int ms) {
    // Zero and negative pauses are ignored; pausedMs keeps the total.
    if (ms > 0) {
        clock_.Pause(ms);
        pausedMs += ms;
    }
}

void ScriptHost::LinePrinted(const std::string& line) {
    // Dropping the oldest line once the deque is full keeps it at PrintedLinesKept.
    if (printedLines.size() == PrintedLinesKept) printedLines.pop_front();
    printedLines.push_back(line);
}

int64_t ScriptHost::TimeOfDay() {
    return fixedTime ? *fixedTime : static_cast<int64_t>(std::time(nullptr));
}

MessageResult ScriptHost::ShowMessageBox(const std::string& text, const std::string& caption,
                                         MessageButtons buttons, MessageIcon icon) {
    // With no queued answer DefaultAnswer picks the result, and answered=false records that.
    bool answered = !answers.empty();
    MessageResult result;
    if (answered) {
        result = answers.front();
        answers.pop_front();
    } else {
        result = DefaultAnswer(buttons);
    }
    messages.push_back(ShownMessage{text, caption, buttons, icon, result, answered});
    return result;
}

int ScriptHost::ReadSettingInt(const std::string& section, const std::string& key, int def) {
    auto it = settings.find(SettingKey(section, key));
    // A missing key gives def; stored text goes through ParseSettingInt with the same default.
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
    // Counting and onFrame come before the framesWanted check, so watchers see every frame even
    // when none is composed.
    ++framesShown;
    if (onFrame) onFrame(frame);
    if (!framesWanted) return;
    const QImage& image = composer_.Compose(frame);
    lastFrame.width = image.width();
    lastFrame.height = image.height();
    lastFrame.pixels.resize(static_cast<size_t>(lastFrame.width) * lastFrame.height);
    // Each scan line lands in the packed rows At reads, index y*width+x: at width 640, pixel (3,2)
    // is at 1283.
    for (int y = 0; y < lastFrame.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        std::copy(row, row + lastFrame.width,
                  lastFrame.pixels.begin() + static_cast<ptrdiff_t>(y) * lastFrame.width);
    }
}

void ScriptHost::ShowFlash(uint32_t rgb) {
    flashes.push_back(rgb);
    if (onFlash) onFlash(rgb);
}

bool ScriptHost::RunCharacterDialog(CharacterDialogModel& model) {
    return onCharacterDialog ? onCharacterDialog(model) : false;
}
