#pragma once
// The game's only door to the platform. The window glue (QtHost) and the
// headless runner (ScriptHost) implement it; nothing else in the game calls
// the platform.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_states.h"
#include "render/line_canvas.h"
#include "render/screen_layout.h"

class CharacterDialogModel;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Question, Error };
enum class MessageResult { Ok, Cancel, Yes, No };

// What a presentation shows: the line views drawn at the target size, and the
// screen buffer laid over them (value 0 transparent), in the colour map's
// colours, over the client area. With `stretch` (the bitmap-stretch method) the
// target is 320 x 200 and is stretched to the client size; otherwise the
// target is the client size. Everything belongs to the game and is only valid
// during the call.
struct Frame {
    const ScreenBuffer& screen;
    const ColorMap& colors;
    const LineCanvas& lines;
    bool stretch;
    int clientWidth;
    int clientHeight;
};

// A running window timer, as a saved state keeps it.
struct TimerRun {
    Timer id;
    int periodMs;
    // Until it next comes due; 0 or less when it is due already (a pause
    // held it up).
    int64_t dueInMs;
};

class Host {
public:
    virtual ~Host() = default;

    // Window timers by id; starting a running timer restarts its period.
    virtual void StartTimer(Timer id, int periodMs) = 0;
    virtual void KillTimer(Timer id) = 0;
    // The running timers, in the order in which those due together fire. The
    // game never asks: saved states carry the timers with them.
    virtual std::vector<TimerRun> RunningTimers() const = 0;
    // Starts a timer whose first tick comes `dueInMs` from now (at once when
    // 0 or less), and every `periodMs` after it, as a saved state resumes it.
    virtual void ResumeTimer(Timer id, int periodMs, int64_t dueInMs) = 0;
    // A blocking pause: no key and no tick is handled during it.
    virtual void Pause(int ms) = 0;
    // Seconds since the epoch, to seed the generator.
    virtual int64_t TimeOfDay() = 0;

    virtual MessageResult ShowMessageBox(const std::string& text, const std::string& caption,
                                         MessageButtons buttons, MessageIcon icon) = 0;

    // The settings store; a missing entry reads as its default.
    virtual int ReadSettingInt(const std::string& section, const std::string& key, int def) = 0;
    virtual void WriteSettingInt(const std::string& section, const std::string& key, int value) = 0;
    virtual std::string ReadSettingString(const std::string& section, const std::string& key,
                                          const std::string& def) = 0;
    virtual void WriteSettingString(const std::string& section, const std::string& key,
                                    const std::string& value) = 0;

    // The window's client area in pixels.
    virtual int ClientWidth() = 0;
    virtual int ClientHeight() = 0;
    // Shows a frame in the client area. Turning it into pixels is the host's
    // part (render/qt/ does it): a host that nobody looks at may skip that.
    // Whatever drawing the frame changes in the game has happened already.
    virtual void ShowFrame(const Frame& frame) = 0;
    // Fills the whole client area with one colour (0x00RRGGBB) at once.
    virtual void ShowFlash(uint32_t rgb) = 0;
    // Whether anyone sees the frames shown. A host nobody looks at answers
    // false; the game then leaves out a picture that the key's own redraw
    // replaces before any frame could show it.
    virtual bool FramesSeen() { return true; }
    // A line the message area printed, in order: each line as it is
    // completed, and a line a new one replaced before it was. A host may keep
    // them as the session's message log; the area itself shows only four.
    virtual void LinePrinted(const std::string& line) { (void)line; }

    // Runs the character dialog over the model; true when the user pressed OK.
    virtual bool RunCharacterDialog(CharacterDialogModel& model) = 0;
};

// The one reading of an integer setting's text, for every host: optional
// blanks, an optional sign, decimal digits, optional blanks. Anything else
// gives `def`. A value beyond 32 bits keeps its low 32 bits, as colours are
// stored; one beyond 64 bits gives `def`.
int ParseSettingInt(const std::string& text, int def);
