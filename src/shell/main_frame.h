#pragma once
// CMainFrame: the main window around the game widget, with the menus, the
// zoom and full-screen commands and the remembered placement.

#include <QMainWindow>
#include <functional>

class CTellur2View;
class GameWidget;
class QtHost;
class QAction;
class QCloseEvent;

// Menu command ids, kept in each QAction's data().
namespace Command {
constexpr int Zoom1 = 32771;  // Zoom1 + n - 1 for zoom n
constexpr int Zoom4 = 32774;
constexpr int ColorOriginal = 32775;
constexpr int ColorRed = 32777;
constexpr int ColorBlue = 32778;
constexpr int ResetGame = 32780;
constexpr int AlternateRender = 32781;
constexpr int FullScreen = 32782;
constexpr int Keys = 32783;
constexpr int Record = 32784;
constexpr int StopRecording = 32785;
constexpr int About = 57664;
constexpr int Exit = 57665;
}  // namespace Command

constexpr const char* MainWindowTitle = "Tellur II: Revenge of the Malvorienne";

class CMainFrame : public QMainWindow {
public:
    CMainFrame(CTellur2View& view, QtHost& host);

    GameWidget* View() const { return gameWidget_; }
    // The game is built afresh when a recording begins.
    void SetView(CTellur2View& view) { view_ = &view; }
    // The menu item with this command id, or nullptr.
    QAction* Action(int id) const;

    // Shows the window. The first call restores the stored placement.
    void ActivateFrame();
    // Makes the game's client area exactly 320n by 200n pixels.
    void Zoom(int n);
    void ToggleFullScreen();
    // Writes the placement to the settings store's "Window size" section.
    void SavePlacement();

    std::function<void()> onAbout;
    std::function<void()> onRecord;
    std::function<void()> onStopRecording;
    // Runs when the window closes, after the game's own closing.
    std::function<void()> onClosed;
    // Game > Record and Stop Recording are offered by turns.
    void ShowRecording(bool recording);
    // Help > Keys: the table of commands and their follow-up keys.
    void ShowKeys();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    // Sizes the window so that the game view is exactly 320n by 200n pixels,
    // whether or not the window is shown yet.
    void FitGameView(int n);
    // A menu command of the game; `scriptLine` is how a recording writes it.
    QAction* AddCommand(QMenu* menu, const QString& text, int id, const std::string& scriptLine,
                        const std::function<void()>& run);

    CTellur2View* view_;
    QtHost& host_;
    GameWidget* gameWidget_ = nullptr;
    QAction* alternateRender_ = nullptr;
    QAction* record_ = nullptr;
    QAction* stopRecording_ = nullptr;
    bool firstActivation_ = true;
    bool destroyed_ = false;
};
