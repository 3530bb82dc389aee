#pragma once
// CTellur2App: the application. It sets up the QApplication's names, and
// owns the host, the view and the main window for the program's life.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class CMainFrame;
class CTellur2View;
class QtHost;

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

    QtHost& Host() { return *host_; }
    CTellur2View& View() { return *view_; }
    CMainFrame& Frame() { return *frame_; }

private:
    const std::filesystem::path folder_;
    std::optional<std::filesystem::path> newWorldSource_;
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<CTellur2View> view_;
    std::unique_ptr<CMainFrame> frame_;
};
