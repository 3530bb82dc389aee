#pragma once
// Watching a recording: a script of the runner's language (a recording of the
// window, or any scenario) plays in the window on a copy of its data, at 1x,
// 4x or 16x the speed of its clock or as fast as it goes, and may be paused
// and stopped. The game it plays is its own, on the runner's virtual clock, so
// it goes exactly as tellur2-run replays it; the window only shows its frames.

#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/host.h"
#include "hosting/script.h"

class QTimer;
namespace runner {
class Session;
}

class Watcher : public QObject {
public:
    Watcher();
    ~Watcher() override;

    // The data a script plays on: the folder a recording keeps beside itself
    // ("NAME-data"), else `defaultWorld`.
    static std::filesystem::path DataFolderFor(const std::filesystem::path& script,
                                               const std::filesystem::path& defaultWorld);

    // Reads the script whole and makes `playFolder` afresh as a copy of
    // `data`, where the script then plays; frames are composed at the client
    // size given. Returns an empty string, or what went wrong.
    std::string Open(const std::filesystem::path& script, const std::filesystem::path& data,
                     const std::filesystem::path& playFolder, int clientWidth, int clientHeight);

    // Starts or goes on playing.
    void Play();
    // Times the speed of the script's clock; 0: as fast as it goes.
    void SetSpeed(int speed);
    int Speed() const { return speed_; }
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Stops early; onEnd does not run.
    void Stop();

    // Every command has run (or one could not be carried out).
    bool Ended() const { return ended_; }
    // The script ended with the game still running: the player may take over.
    bool CanTakeOver() const;
    // What the script's expectations and errors said, if anything failed.
    std::string Problems() const { return err_.str(); }

    runner::Session& Session() { return *session_; }
    const std::filesystem::path& PlayFolder() const { return playFolder_; }

    // The game's frames and flashes, for the window to show.
    std::function<void(const Frame&)> onFrame;
    std::function<void(uint32_t rgb)> onFlash;
    // The script has ended.
    std::function<void()> onEnd;

private:
    void Step();
    // Runs the next command, or the next piece of a wait up to `budget`
    // milliseconds of the script's clock. Returns the clock's time used.
    int64_t Advance(int64_t budget);
    void End();

    runner::Script script_;
    std::unique_ptr<runner::Session> session_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::filesystem::path playFolder_;
    size_t next_ = 0;
    int64_t waitLeft_ = 0;  // of the wait being played
    int64_t pace_ = 0;      // real time left before the next key, at 1x
    QTimer* stepper_ = nullptr;
    QElapsedTimer real_;
    int speed_ = 1;
    bool paused_ = false;
    bool ended_ = false;
    bool failed_ = false;
};
