#pragma once
// CTellur2App: the application. It sets up the QApplication's names, and
// owns the host, the view and the main window for the program's life.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMainFrame;
enum class WindowCommand;
class CTellur2View;
class QtHost;
class QToolBar;
class Watcher;

class CTellur2App {
public:
    // `folder` is the play folder the launcher chose.
    explicit CTellur2App(std::filesystem::path folder);
    ~CTellur2App();
    CTellur2App(const CTellur2App&) = delete;
    CTellur2App& operator=(const CTellur2App&) = delete;

    // Names the organisation and the program for the settings store and the
    // per-user data folder. Needs no QApplication yet.
    static void ConfigureApplication();

    // Makes the host, the view (which starts the game) and the main window,
    // shows the window and starts the game's timers. Needs a QApplication.
    void InitInstance();
    // InitInstance, then the event loop until the window closes.
    int Run();
    // The About command.
    void OnAppAbout();

    // The play folder is the player's own copy of the default world
    // `defaultWorld`: Game > New World may make it afresh. Before InitInstance.
    void OfferNewWorld(std::filesystem::path defaultWorld);
    // Game > New World: asks first, then makes the copy afresh as --new-world
    // does (the character is kept, nothing else of the old copy) and starts
    // the game again on it.
    void OnNewWorld();
    // The same without asking. Returns an empty string, or what went wrong:
    // the old copy is then as it was, and the game starts again on it.
    std::string NewWorld();

    // Game > Record: asks first, since the game starts afresh, then records
    // into a new file named by date and time under the per-user data folder.
    void OnRecord();
    // Game > Stop Recording: closes the file and says where it is.
    void OnStopRecording();
    // Starts the game afresh, as the program starts, and records it into
    // `file`, with a copy of the game folder beside it. Returns an empty
    // string, or what went wrong (nothing has changed then).
    std::string StartRecording(const std::filesystem::path& file);
    // Ends the recording; returns what went wrong while writing, or "".
    std::string StopRecording(std::filesystem::path* file = nullptr);
    // The default world: the one installed beside the program, else the
    // build's. Its guide is Help > Guide.
    static std::filesystem::path DefaultWorld();
    // Where recordings go by default.
    static std::filesystem::path RecordingsFolder();

    // Game > Save State and Load State (a slot chosen in the slots dialog),
    // Quick Save and Quick Load (the quick slot at once). What goes wrong is
    // said in a message box.
    void OnStateCommand(WindowCommand command);
    // Keeps the whole game as it is now in `slot` (state_slots::Quick or
    // 1..10); returns an empty string, or what went wrong.
    std::string SaveStateToSlot(int slot);
    // Brings back the game of `slot`. While recording, the load is recorded
    // with a copy of the state beside the recording. Returns an empty string,
    // or what went wrong (nothing has changed then).
    std::string LoadStateFromSlot(int slot);
    // Where the states of this play folder are kept.
    std::filesystem::path StatesFolder() const;

    // Game > Watch Recording: asks for the script, then watches it.
    void OnWatch();
    // Plays the script `file` in the window (a recording on the copy of the
    // data beside it, any other script on the default world), with the
    // speed, pause and stop on a tool bar; the own game waits meanwhile. At
    // the end the player may take over: the game then goes on from there,
    // in the copy's folder. Returns an empty string, or what went wrong.
    std::string Watch(const std::filesystem::path& file);
    // Ends watching: with `takeOver` (when the script has ended with its game
    // running) the window plays on from the watched game, else the own game
    // comes back as it was.
    void StopWatching(bool takeOver);
    Watcher* ActiveWatcher() const { return watcher_.get(); }
    // Where a watched script plays: a copy of its data in the per-user data
    // folder, made afresh for each watch.
    static std::filesystem::path WatchFolder();
    // The folder the game plays in now.
    const std::filesystem::path& PlayFolder() const { return folder_; }

    QtHost& Host() { return *host_; }
    CTellur2View& View() { return *view_; }
    CMainFrame& Frame() { return *frame_; }

private:
    // The play folder: the launcher's, or a watched script's after taking over.
    std::filesystem::path folder_;
    std::optional<std::filesystem::path> newWorldSource_;
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<CTellur2View> view_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<Watcher> watcher_;
    QToolBar* watchBar_ = nullptr;
    std::vector<uint8_t> ownGame_;  // the own game's state while a script is watched
};
