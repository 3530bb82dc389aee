#include "shell/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <string>

#include "core/game_view.h"
#include "hosting/script_words.h"
#include "shell/game_widget.h"
#include "shell/keys_dialog.h"
#include "shell/placement.h"
#include "shell/qt_host.h"
#include "shell/window_keys.h"

namespace {

QRect ToQRect(const placement::Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
placement::Rect FromQRect(const QRect& r) {
    return placement::Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}
}  // namespace

CMainFrame::CMainFrame(CTellur2View& view, QtHost& host) : view_(&view), host_(host) {
    setWindowTitle(QString::fromLatin1(MainWindowTitle));
    gameWidget_ = new GameWidget(this);
    gameWidget_->onDraw = [this] {
        // Drawing may change the game (the line views draw from the
        // generator), and a replay has no exposures or resizes to match: while
        // recording, the window shows the last presented frame instead.
        if (host_.Recording() || watching_) return;
        host_.RunGameEvent([this] { view_->OnDraw(); });
    };
    gameWidget_->onKey = [this](int key) {
        if (watching_) return;
        host_.RunUserEvent("press " + ScriptKeyWord(key), [this, key] { view_->OnKeyDown(key); });
    };
    setCentralWidget(gameWidget_);
    BuildMenus();
    gameWidget_->setFocus();
}

QAction* CMainFrame::AddCommand(QMenu* menu, MenuCommand command,
                                const std::function<void()>& run) {
    QAction* action = menu->addAction(QString::fromLatin1(MenuEntryOf(command).label));
    menuActions_[static_cast<size_t>(command)] = action;
    connect(action, &QAction::triggered, this, run);
    return action;
}

QAction* CMainFrame::AddWindowCommand(QMenu* menu, const QString& text, WindowCommand command) {
    QAction* action = menu->addAction(text);
    windowActions_[static_cast<size_t>(command)] = action;
    return action;
}

void CMainFrame::BuildMenus() {
    // The game's part of a command, as a user's event that a recording writes.
    const auto inGame = [this](MenuCommand command) {
        return [this, command] {
            if (watching_) return;
            host_.RunUserEvent(MenuScriptLine(command),
                               [this, command] { RunMenuCommand(*view_, command); });
        };
    };

    QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
    AddCommand(game, MenuCommand::Reset, inGame(MenuCommand::Reset));
    QAction* alternateRender = AddCommand(game, MenuCommand::Render, [this, inGame] {
        inGame(MenuCommand::Render)();
        Action(MenuCommand::Render)->setChecked(view_->useStretchBlt == 1);
    });
    alternateRender->setCheckable(true);
    alternateRender->setStatusTip(QStringLiteral(
        "Uses an alternate graphics rendering engine that may be faster on some systems"));
    game->addSeparator();
    // Saved states; the quick ones keep their keys in full screen too.
    const auto stateCommand = [this](QMenu* menu, const QString& text, WindowCommand command,
                                     const WindowKey* key) {
        QAction* action = AddWindowCommand(menu, text, command);
        if (key) {
            action->setShortcut(QKeySequence(key->key));
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, [this, command] {
            if (onStateCommand) onStateCommand(command);
        });
        return action;
    };
    stateCommand(game, QStringLiteral("Sa&ve State..."), WindowCommand::SaveState, nullptr)
        ->setStatusTip(QStringLiteral("Keeps the whole game as it is now in a slot"));
    stateCommand(game, QStringLiteral("&Load State..."), WindowCommand::LoadState, nullptr)
        ->setStatusTip(QStringLiteral("Brings back the game kept in a slot"));
    stateCommand(game, QStringLiteral("&Quick Save"), WindowCommand::QuickSave, &QuickSaveKey);
    stateCommand(game, QStringLiteral("Quick Loa&d"), WindowCommand::QuickLoad, &QuickLoadKey);
    game->addSeparator();
    QAction* record = AddWindowCommand(game, QStringLiteral("Re&cord..."), WindowCommand::Record);
    record->setStatusTip(
        QStringLiteral("Starts the game afresh and writes it as a script that tellur2-run replays"));
    connect(record, &QAction::triggered, this, [this] {
        if (onRecord) onRecord();
    });
    QAction* stopRecording =
        AddWindowCommand(game, QStringLiteral("&Stop Recording"), WindowCommand::StopRecording);
    connect(stopRecording, &QAction::triggered, this, [this] {
        if (onStopRecording) onStopRecording();
    });
    ShowRecording(false);
    QAction* watch =
        AddWindowCommand(game, QStringLiteral("&Watch Recording..."), WindowCommand::Watch);
    watch->setStatusTip(QStringLiteral("Plays a recording or a script in the window"));
    connect(watch, &QAction::triggered, this, [this] {
        if (onWatch) onWatch();
    });
    game->addSeparator();
    // Closing the window runs the game's part (closeEvent).
    AddCommand(game, MenuCommand::Exit, [this] { close(); });
    // The check mark follows the method whenever the menu opens.
    connect(game, &QMenu::aboutToShow, this, [this] {
        Action(MenuCommand::Render)->setChecked(view_->useStretchBlt == 1);
    });

    QMenu* zoom = menuBar()->addMenu(QStringLiteral("&Zoom"));
    for (int n = 1; n <= 4; ++n) AddCommand(zoom, ZoomCommand(n), [this, n] { Zoom(n); });
    zoom->addSeparator();
    QAction* fullScreen =
        AddWindowCommand(zoom, QStringLiteral("&Full Screen"), WindowCommand::FullScreen);
    fullScreen->setShortcuts({QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return),
                              QKeySequence(Qt::ALT | Qt::Key_Enter)});
    // The window keeps the shortcuts even while the menu bar is out of reach.
    fullScreen->setShortcutContext(Qt::WindowShortcut);
    addAction(fullScreen);
    connect(fullScreen, &QAction::triggered, this, [this] { ToggleFullScreen(); });

    QMenu* color = menuBar()->addMenu(QStringLiteral("&Color"));
    for (MenuCommand scheme : {MenuCommand::Original, MenuCommand::Red, MenuCommand::Blue})
        AddCommand(color, scheme, inGame(scheme));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* keys = AddWindowCommand(help, QStringLiteral("&Keys..."), WindowCommand::Keys);
    connect(keys, &QAction::triggered, this, [this] { ShowKeys(); });
    AddCommand(help, MenuCommand::About, [this, inGame] {
        // The box changes nothing in the game; the game runs on meanwhile.
        inGame(MenuCommand::About)();
        if (onAbout) onAbout();
    });
}

void CMainFrame::ShowRecording(bool recording) {
    Action(WindowCommand::Record)->setEnabled(!recording);
    Action(WindowCommand::StopRecording)->setEnabled(recording);
}

void CMainFrame::SetWatching(bool watching) {
    watching_ = watching;
    for (MenuCommand command : {MenuCommand::Reset, MenuCommand::Render, MenuCommand::Original,
                                MenuCommand::Red, MenuCommand::Blue})
        Action(command)->setEnabled(!watching);
    for (WindowCommand command :
         {WindowCommand::SaveState, WindowCommand::LoadState, WindowCommand::QuickSave,
          WindowCommand::QuickLoad, WindowCommand::Watch})
        Action(command)->setEnabled(!watching);
    if (watching) {
        Action(WindowCommand::Record)->setEnabled(false);
        Action(WindowCommand::StopRecording)->setEnabled(false);
    } else {
        ShowRecording(host_.Recording());
    }
}

void CMainFrame::ShowKeys() {
    KeysDialog keys(this);
    keys.exec();
}

QAction* CMainFrame::Action(MenuCommand command) const {
    return menuActions_[static_cast<size_t>(command)];
}

QAction* CMainFrame::Action(WindowCommand command) const {
    return windowActions_[static_cast<size_t>(command)];
}

void CMainFrame::ActivateFrame() {
    if (!firstActivation_) {
        show();
        return;
    }
    firstActivation_ = false;
    setWindowTitle(QString::fromLatin1(MainWindowTitle));
    const placement::Opening opening = placement::OpeningFromStored(
        host_.ReadSettingString(placement::Section, placement::RectKey, ""),
        host_.ReadSettingInt(placement::Section, placement::IconKey, 0),
        host_.ReadSettingInt(placement::Section, placement::MaxKey, 0));
    std::vector<placement::Rect> screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens.push_back(FromQRect(screen->availableGeometry()));
    const placement::Rect normal = placement::KeepOnScreen(opening.normal, screens);
    if (opening.isDefault) {
        // The default rectangle's corner is where the frame goes; its size
        // assumed one particular frame, so the window is sized around the
        // game view instead, which keeps the picture's scale whole.
        move(normal.left, normal.top);
        FitGameView(placement::DefaultZoom);
    } else {
        setGeometry(ToQRect(normal));
    }
    switch (opening.show) {
    case placement::ShowState::Normal:
        show();
        break;
    case placement::ShowState::Maximized:
        showMaximized();
        break;
    case placement::ShowState::Minimized:
        setWindowState(opening.restoreToMaximized ? (Qt::WindowMinimized | Qt::WindowMaximized)
                                                  : Qt::WindowMinimized);
        show();
        break;
    }
    gameWidget_->setFocus();
}

void CMainFrame::Zoom(int n) {
    if (n < 1 || n > 4) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        setWindowState(Qt::WindowNoState);
    FitGameView(n);
    raise();
    if (watching_) return;
    // The picture at its new size, as the replay's zoom presents it.
    const MenuCommand command = ZoomCommand(n);
    host_.RunUserEvent(MenuScriptLine(command), [this, command] { RunMenuCommand(*view_, command); });
}

void CMainFrame::FitGameView(int n) {
    const QSize target(ScreenWidth * n, ScreenHeight * n);
    // The menu bar's height depends on the style and may change when it wraps
    // at a new width, so lay out again and measure after each resize. A window
    // not shown yet gets no resize event to do that, hence the explicit layout.
    ensurePolished();
    const auto settle = [this] {
        if (!layout()) return;
        layout()->invalidate();
        layout()->activate();
    };
    settle();
    for (int attempt = 0; attempt < 3 && gameWidget_->size() != target; ++attempt) {
        resize(target + (size() - gameWidget_->size()));
        settle();
    }
}

void CMainFrame::ToggleFullScreen() {
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void CMainFrame::SavePlacement() {
    const Qt::WindowStates state = windowState();
    QRect normal = normalGeometry();
    if (!normal.isValid()) normal = geometry();
    const placement::Stored stored = placement::StoredFromState(
        FromQRect(normal), state & Qt::WindowMinimized, state & Qt::WindowMaximized);
    host_.WriteSettingString(placement::Section, placement::RectKey, stored.rect);
    host_.WriteSettingInt(placement::Section, placement::IconKey, stored.icon);
    host_.WriteSettingInt(placement::Section, placement::MaxKey, stored.max);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!destroyed_) {
        destroyed_ = true;
        SavePlacement();
        host_.RunUserEvent(MenuScriptLine(MenuCommand::Exit),
                           [this] { RunMenuCommand(*view_, MenuCommand::Exit); });
        if (onClosed) onClosed();
    }
    event->accept();
}
