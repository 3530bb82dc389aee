#pragma once
// CTellur2App: the application. It sets up the QApplication's names, and
// owns the host, the view and the main window for the program's life.

#include <memory>

class CMainFrame;
class CTellur2View;
class QtHost;

class CTellur2App {
public:
    CTellur2App();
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

    QtHost& Host() { return *host_; }
    CTellur2View& View() { return *view_; }
    CMainFrame& Frame() { return *frame_; }

private:
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<CTellur2View> view_;
    std::unique_ptr<CMainFrame> frame_;
};
