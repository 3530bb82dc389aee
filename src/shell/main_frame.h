#pragma once
// CMainFrame: the main window around the game widget, with the menus, the
// zoom and full-screen commands and the remembered placement.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>

#include "hosting/menu_commands.h"

class CTellur2View;
class GameWidget;
class GuideDialog;
class QtHost;
class QAction;
class QActionGroup;
class QCloseEvent;
class QLabel;
class MessageLog;
class PauseControl;
class PictureFrame;

// The window's own menu items; the game's commands are MenuCommand.
enum class WindowCommand {
    Record,
    StopRecording,
    FullScreen,
    Keys,
    Pause,
    PauseWhenInactive,
    FitKeepShape,
    FitWholeNumber,
    FitFill,
    MessageLog,
    Guide,
    NewWorld,
    SaveState,
    LoadState,
    QuickSave,
    QuickLoad,
    Watch,
    Count  // the number of commands
};

constexpr const char* MainWindowTitle = "Tellur II: Revenge of the Malvorienne";
// Marks the title while a recording runs.
constexpr const char* RecordingTitleMark = " [Recording]";

class CMainFrame : public QMainWindow {
public:
    CMainFrame(CTellur2View& view, QtHost& host);
    ~CMainFrame() override;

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
    std::function<void()> onNewWorld;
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
    // Game > New World is offered when the game plays in the player's own
    // copy of the default world, and not while a recording runs.
    void OfferNewWorld(bool offered);
    // Help > Keys: the table of commands and their follow-up keys.
    void ShowKeys();
    // Help > Guide: the Markdown file `guideFile` in a window beside the
    // game (one window; asked again, it comes to the front), or a message
    // naming the file when it cannot be read.
    void ShowGuide();
    std::filesystem::path guideFile;
    GuideDialog* Guide() const;  // the open guide's window, or nullptr

    // When the game's clock stops, and why.
    PauseControl& Pauses() const { return *pause_; }
    // The area around the picture, and how the picture fills it.
    PictureFrame* Picture() const { return pictureFrame_; }
    // View > Message Log.
    MessageLog* Log() const { return messageLog_; }
    // What the window says about the game outside its picture (paused, dead);
    // empty when there is nothing to say.
    QString Notice() const;
    // The checked items of Zoom, Color, Alternate Render and the picture's fit
    // follow the game and the window.
    void UpdateMarks();
    // After death: says what now, and offers Reset Game on its default button.
    void OfferReset();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    // Sizes the window so that the game view is exactly 320n by 200n pixels,
    // whether or not the window is shown yet.
    void FitGameView(int n);
    // A menu command of the game: its label, and the user's event that a
    // recording writes as its script line.
    QAction* AddCommand(QMenu* menu, MenuCommand command, const std::function<void()>& run);
    QAction* AddWindowCommand(QMenu* menu, const QString& text, WindowCommand command);
    // Game > Pause and Pause When Inactive; the fits of the picture; View.
    void BuildPauseItems(QMenu* game);
    void BuildFitItems(QMenu* zoom);
    void BuildViewMenu();
    void UpdateNotice();
    // Sizes the window so that the game view is `target`.
    void FitGameSize(QSize target);

    CTellur2View* view_;
    QtHost& host_;
    GameWidget* gameWidget_ = nullptr;
    std::array<QAction*, std::size(MenuEntries)> menuActions_{};
    std::array<QAction*, static_cast<size_t>(WindowCommand::Count)> windowActions_{};
    bool newWorldOffered_ = false;
    bool recording_ = false;
    QPointer<GuideDialog> guide_;
    bool firstActivation_ = true;
    bool destroyed_ = false;
    bool watching_ = false;
    PauseControl* pause_ = nullptr;
    PictureFrame* pictureFrame_ = nullptr;
    MessageLog* messageLog_ = nullptr;
    QLabel* notice_ = nullptr;
    QActionGroup* zoomMarks_ = nullptr;
    QActionGroup* colorMarks_ = nullptr;
    bool altAlone_ = false;  // Alt is held and no other key was pressed with it
};
