#pragma once
// CMainFrame: the main window around the game widget, with the menus, the
// zoom and full-screen commands and the remembered placement.

#include <QMainWindow>
#include <array>
#include <functional>

#include "hosting/menu_commands.h"

class CTellur2View;
class GameWidget;
class QtHost;
class QAction;
class QCloseEvent;

// The window's own menu items; the game's commands are MenuCommand.
enum class WindowCommand {
    Record,
    StopRecording,
    FullScreen,
    Keys,
    SaveState,
    LoadState,
    QuickSave,
    QuickLoad,
    Watch,
    Count  // the number of commands
};

constexpr const char* MainWindowTitle = "Tellur II: Revenge of the Malvorienne";

class CMainFrame : public QMainWindow {
public:
    CMainFrame(CTellur2View& view, QtHost& host);

    GameWidget* View() const { return gameWidget_; }
    // The game is built afresh when a recording begins.
    void SetView(CTellur2View& view) { view_ = &view; }
    // The menu item of a command.
    QAction* Action(MenuCommand command) const;
    QAction* Action(WindowCommand command) const;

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
    // Game > Save State, Load State, Quick Save (F5) and Quick Load (F9).
    std::function<void(WindowCommand)> onStateCommand;
    // Game > Watch Recording.
    std::function<void()> onWatch;
    // While a recording is watched, the window shows its game: the own game
    // takes no key, no paint and no menu command of the game's.
    void SetWatching(bool watching);
    bool Watching() const { return watching_; }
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
    // A menu command of the game: its label, and the user's event that a
    // recording writes as its script line.
    QAction* AddCommand(QMenu* menu, MenuCommand command, const std::function<void()>& run);
    QAction* AddWindowCommand(QMenu* menu, const QString& text, WindowCommand command);

    CTellur2View* view_;
    QtHost& host_;
    GameWidget* gameWidget_ = nullptr;
    std::array<QAction*, std::size(MenuEntries)> menuActions_{};
    std::array<QAction*, static_cast<size_t>(WindowCommand::Count)> windowActions_{};
    bool firstActivation_ = true;
    bool destroyed_ = false;
    bool watching_ = false;
};
