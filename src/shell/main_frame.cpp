/*
 * The game's main window: it puts the game widget in a picture frame, builds the Game, Zoom,
 * Color, View and Help menus, and turns keys and menu choices into events run through the host.
 * Choices that change the game go through host_.RunUserEvent with a script line, so a recording
 * writes them; state slots, recording, watching, new world and About are handed to callbacks the
 * owner sets. Each action made by AddCommand or AddWindowCommand is kept by its command, so
 * UpdateMarks, SetWatching, ShowRecording and OfferNewWorld can check and enable it later. The
 * window's placement is read at its first activation and written when it closes.
 */
#include "shell/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <string>

#include "core/game_view.h"
#include "hosting/script_words.h"
#include "shell/game_widget.h"
#include "shell/guide_dialog.h"
#include "shell/keys_dialog.h"
#include "shell/message_log.h"
#include "shell/pause_control.h"
#include "shell/picture_frame.h"
#include "shell/placement.h"
#include "shell/qt_host.h"
#include "shell/window_keys.h"
#include "shell/window_settings.h"

namespace {

QRect ToQRect(const placement::Rect& r) {
    // placement::Rect holds edges rather than a size: QRect(10, 20, 300, 200) is {10, 20, 310,
    // 220}, and back again.
    return QRect(r.left, r.top, r.Width(), r.Height());
}
placement::Rect FromQRect(const QRect& r) {
    return placement::Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// Keys that only hold a modifier: they do not ask what to do after death.
bool ModifierOnly(int key) {
    return key == Key::Shift || key == Key::Control || key == Key::CapsLock ||
           key == Key::LeftMeta || key == Key::RightMeta || key == Key::NumLock ||
           key == Key::ScrollLock;
}

// The Color menu's schemes, in the order of the game's table.
constexpr MenuCommand SchemeCommands[] = {MenuCommand::Original, MenuCommand::Red,
                                          MenuCommand::Blue};
// Keeps UpdateMarks' index into Settings::ColorSchemes within the table.
static_assert(std::size(SchemeCommands) == std::size(Settings::ColorSchemes));

}  // namespace

CMainFrame::CMainFrame(CTellur2View& view, QtHost& host) : view_(&view), host_(host) {
    setWindowTitle(QString::fromLatin1(MainWindowTitle));
    gameWidget_ = new GameWidget(this);
    gameWidget_->onDraw = [this] {
        // Drawing may change the game (the line views draw from the
        // generator), and a replay has no exposures or resizes to match: while
        // recording, the window shows the last presented frame instead.
        if (host_.Recording() || watching_) return;
        // Drawing runs as a game event, not as a user's one.
        host_.RunGameEvent([this] { view_->OnDraw(); });
    };
    gameWidget_->onKey = [this](int key) {
        // A watched recording's game takes no key from the player.
        if (watching_) return;
        // A paused game takes no key; its clock stands until Game > Pause.
        if (pause_->Paused()) return;
        // Taken before the key runs, so the key that kills the character does not also raise the
        // question; only a key that comes while already dead, and leaves the character dead, does.
        const bool wasDead = view_->GameMode == Mode::Dead;
        // The script line names the key, so a recording writes the press as the player made it.
        host_.RunUserEvent("press " + ScriptKeyWord(key), [this, key] { view_->OnKeyDown(key); });
        // The dead take no keys: a key then asks whether to start again.
        if (wasDead && view_->GameMode == Mode::Dead && !ModifierOnly(key)) OfferReset();
    };
    pictureFrame_ = new PictureFrame(this);
    pictureFrame_->SetPicture(gameWidget_);
    // The stored fit, KeepShape when none is stored yet.
    pictureFrame_->SetFit(PictureFitOf(host_.ReadSettingInt(
        window_settings::Section, window_settings::Picture, static_cast<int>(PictureFit::KeepShape))));
    setCentralWidget(pictureFrame_);

    pause_ = new PauseControl(host_, this);
    pause_->SetPauseWhenInactive(
        host_.ReadSettingInt(window_settings::Section, window_settings::PauseWhenInactive, 1) != 0);
    pause_->onChanged = [this] { UpdateNotice(); };
    // What the window says outside the picture: paused, or dead.
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("Notice"));
    statusBar()->addWidget(notice_, 1);
    // Every finished event refreshes the notice, so a death shows as soon as it happens.
    host_.onEventEnd = [this] { UpdateNotice(); };

    messageLog_ = new MessageLog(this);
    addDockWidget(Qt::RightDockWidgetArea, messageLog_);
    messageLog_->hide();
    // The log collects every printed line from the start, even while hidden.
    host_.onLinePrinted = [this](const std::string& line) { messageLog_->Add(line); };

    // Must come before UpdateMarks and UpdateNotice, which reach the actions through Action and
    // would find none before.
    BuildMenus();
    UpdateMarks();
    UpdateNotice();
    gameWidget_->setFocus();
}

CMainFrame::~CMainFrame() {
    // The host outlives the frame; its callbacks would otherwise call into a destroyed window.
    host_.onLinePrinted = nullptr;
    host_.onEventEnd = nullptr;
}

QAction* CMainFrame::AddCommand(QMenu* menu, MenuCommand command,
                                const std::function<void()>& run) {
    QAction* action = menu->addAction(QString::fromLatin1(MenuEntryOf(command).label));
    // Kept by the command's number, for Action to find it again.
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
    QAction* newWorld =
        AddWindowCommand(game, QStringLiteral("&New World..."), WindowCommand::NewWorld);
    connect(newWorld, &QAction::triggered, this, [this] {
        if (onNewWorld) onNewWorld();
    });
    QAction* alternateRender = AddCommand(game, MenuCommand::Render, [this, inGame] {
        inGame(MenuCommand::Render)();
        // After the toggle, the check mark follows the view's own flag rather than the action's
        // state.
        Action(MenuCommand::Render)->setChecked(view_->useStretchBlt == 1);
    });
    alternateRender->setCheckable(true);
    alternateRender->setStatusTip(QStringLiteral(
        "Uses an alternate graphics rendering engine that may be faster on some systems"));
    game->addSeparator();
    BuildPauseItems(game);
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
    // Sets the first enabled states; it must follow the making of Record, Stop Recording and New
    // World, whose actions these calls change.
    ShowRecording(false);
    OfferNewWorld(false);
    QAction* watch =
        AddWindowCommand(game, QStringLiteral("&Watch Recording..."), WindowCommand::Watch);
    watch->setStatusTip(QStringLiteral("Plays a recording or a script in the window"));
    connect(watch, &QAction::triggered, this, [this] {
        if (onWatch) onWatch();
    });
    game->addSeparator();
    // Closing the window runs the game's part (closeEvent).
    AddCommand(game, MenuCommand::Exit, [this] { close(); });
    // The check marks follow the game and the window whenever a menu opens.
    connect(game, &QMenu::aboutToShow, this, [this] { UpdateMarks(); });

    QMenu* zoom = menuBar()->addMenu(QStringLiteral("&Zoom"));
    zoomMarks_ = new QActionGroup(this);
    // ExclusiveOptional lets no item be checked, as when the window has been resized by hand to no
    // zoom's size.
    zoomMarks_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int n = 1; n <= 4; ++n) {
        // Zoom runs the game's part itself after resizing, so inGame is not used here.
        QAction* item = AddCommand(zoom, ZoomCommand(n), [this, n] { Zoom(n); });
        item->setCheckable(true);
        zoomMarks_->addAction(item);
    }
    connect(zoom, &QMenu::aboutToShow, this, [this] { UpdateMarks(); });
    zoom->addSeparator();
    QAction* fullScreen =
        AddWindowCommand(zoom, QStringLiteral("&Full Screen"), WindowCommand::FullScreen);
    fullScreen->setShortcuts({QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return),
                              QKeySequence(Qt::ALT | Qt::Key_Enter)});
    // The window keeps the shortcuts even while the menu bar is out of reach.
    fullScreen->setShortcutContext(Qt::WindowShortcut);
    addAction(fullScreen);
    connect(fullScreen, &QAction::triggered, this, [this] { ToggleFullScreen(); });
    zoom->addSeparator();
    BuildFitItems(zoom);

    QMenu* color = menuBar()->addMenu(QStringLiteral("&Color"));
    colorMarks_ = new QActionGroup(this);
    colorMarks_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (MenuCommand scheme : SchemeCommands) {
        QAction* item = AddCommand(color, scheme, [this, inGame, scheme] {
            inGame(scheme)();
            // The marks are set again at once, since the scheme changes the colours they compare.
            UpdateMarks();
        });
        item->setCheckable(true);
        colorMarks_->addAction(item);
    }
    connect(color, &QMenu::aboutToShow, this, [this] { UpdateMarks(); });

    BuildViewMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* keys = AddWindowCommand(help, QStringLiteral("&Keys..."), WindowCommand::Keys);
    connect(keys, &QAction::triggered, this, [this] { ShowKeys(); });
    QAction* guide = AddWindowCommand(help, QStringLiteral("&Guide..."), WindowCommand::Guide);
    guide->setStatusTip(QStringLiteral("The players' guide to the default world"));
    connect(guide, &QAction::triggered, this, [this] { ShowGuide(); });
    // The game's part is run first; the box itself is left to onAbout.
    AddCommand(help, MenuCommand::About, [this, inGame] {
        // The box changes nothing in the game; the game runs on meanwhile.
        inGame(MenuCommand::About)();
        if (onAbout) onAbout();
    });
}

void CMainFrame::BuildPauseItems(QMenu* game) {
    QAction* pause = AddWindowCommand(game, QStringLiteral("&Pause"), WindowCommand::Pause);
    pause->setCheckable(true);
    pause->setShortcuts(PauseKeys());
    // Reached in full screen too, where the menu bar is hidden.
    pause->setShortcutContext(Qt::WindowShortcut);
    addAction(pause);
    pause->setStatusTip(QStringLiteral("Stops the game's clock, and starts it again"));
    // Also fires when UpdateNotice checks the item, which it does only to match PausedByHand, so
    // the same value comes back.
    connect(pause, &QAction::toggled, this, [this](bool on) { pause_->SetPausedByHand(on); });

    QAction* inactive = AddWindowCommand(game, QStringLiteral("Pause When &Inactive"),
                                         WindowCommand::PauseWhenInactive);
    inactive->setCheckable(true);
    inactive->setChecked(pause_->PauseWhenInactive());
    inactive->setStatusTip(
        QStringLiteral("Stops the game's clock while the window is in the background"));
    connect(inactive, &QAction::toggled, this, [this](bool on) {
        // Written first, so the choice is kept for the next session.
        host_.WriteSettingInt(window_settings::Section, window_settings::PauseWhenInactive,
                              on ? 1 : 0);
        pause_->SetPauseWhenInactive(on);
    });
}

void CMainFrame::BuildFitItems(QMenu* zoom) {
    const struct {
        const char* text;
        WindowCommand command;
        PictureFit fit;
        const char* tip;
    } fits[] = {
        {"&Keep 4:3 Shape", WindowCommand::FitKeepShape, PictureFit::KeepShape,
         "Maximised and in full screen, the picture keeps its 4:3 shape, centred on black"},
        {"&Whole-Number Scaling", WindowCommand::FitWholeNumber, PictureFit::WholeNumber,
         "Maximised and in full screen, the picture grows by whole multiples of 320 by 200"},
        {"&Stretch to Fill", WindowCommand::FitFill, PictureFit::Fill,
         "Maximised and in full screen, the picture fills the window"},
    };
    // QActionGroup is exclusive by default, so one fit at a time is checked.
    auto* marks = new QActionGroup(this);
    for (const auto& f : fits) {
        QAction* item = AddWindowCommand(zoom, QString::fromLatin1(f.text), f.command);
        item->setCheckable(true);
        item->setStatusTip(QString::fromLatin1(f.tip));
        marks->addAction(item);
        // Each fit is captured by value in its own handler.
        connect(item, &QAction::triggered, this, [this, fit = f.fit] {
            host_.WriteSettingInt(window_settings::Section, window_settings::Picture,
                                  static_cast<int>(fit));
            pictureFrame_->SetFit(fit);
            UpdateMarks();
        });
    }
}

void CMainFrame::BuildViewMenu() {
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* log = AddWindowCommand(viewMenu, QStringLiteral("&Message Log"),
                                    WindowCommand::MessageLog);
    log->setCheckable(true);
    log->setStatusTip(QStringLiteral("Every line the message area printed in this session"));
    // Triggered only by the user's choice. Fitting the old size back keeps the game's picture as
    // it was: a 640 by 400 game stays 640 by 400 while the window grows by the log's width.
    connect(log, &QAction::triggered, this, [this](bool shown) {
        // Shown beside a normal window, the log widens it: the game keeps its size.
        const QSize game = gameWidget_->size();
        messageLog_->setVisible(shown);
        if (shown && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            FitGameSize(game);
    });
    // Closed on its own title bar, floated or docked again: the item follows.
    connect(messageLog_->toggleViewAction(), &QAction::toggled, log, &QAction::setChecked);
}

void CMainFrame::UpdateMarks() {
    Action(MenuCommand::Render)->setChecked(view_->useStretchBlt == 1);
    // A zoom is current while the game view has exactly its size in a normal window.
    const bool normal =
        !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    for (int n = 1; n <= 4; ++n)
        Action(ZoomCommand(n))
            ->setChecked(normal && gameWidget_->size() == QSize(ScreenWidth * n, ScreenHeight * n));
    // A scheme is current while the colours are all its own.
    for (size_t i = 0; i < std::size(SchemeCommands); ++i) {
        bool same = true;
        // Every colour is compared, so a single changed colour leaves no scheme checked.
        for (size_t c = 0; c < view_->colorMap.size(); ++c)
            same = same && view_->colorMap[c] == Settings::ColorSchemes[i][c];
        Action(SchemeCommands[i])->setChecked(same);
    }
    const PictureFit fit = pictureFrame_->Fit();
    Action(WindowCommand::FitKeepShape)->setChecked(fit == PictureFit::KeepShape);
    Action(WindowCommand::FitWholeNumber)->setChecked(fit == PictureFit::WholeNumber);
    Action(WindowCommand::FitFill)->setChecked(fit == PictureFit::Fill);
}

QString CMainFrame::Notice() const {
    QStringList parts;
    const QString paused = pause_->Reason();
    if (!paused.isEmpty()) parts << paused;
    if (view_->GameMode == Mode::Dead)
        parts << QStringLiteral(
                     "%1 is dead: the game takes no keys until Game > Reset Game. On the title "
                     "menu, P then plays on from the last save.")
                     .arg(QString::fromStdString(view_->player.name));
    // The parts are joined by two spaces; the text is empty when the game is neither paused nor
    // dead.
    return parts.join(QStringLiteral("  "));
}

void CMainFrame::UpdateNotice() {
    // UpdateNotice can be called before the label exists: pause_'s callback is set before notice_
    // is made.
    if (!notice_) return;
    const QString text = Notice();
    // The label is set only when its text changes.
    if (notice_->text() != text) notice_->setText(text);
    // The menu item follows a pause by hand however it was made.
    if (QAction* pause = Action(WindowCommand::Pause); pause && pause->isChecked() != pause_->PausedByHand())
        pause->setChecked(pause_->PausedByHand());
}

void CMainFrame::OfferReset() {
    QMessageBox box(QMessageBox::Information, QString::fromLatin1(GameCaption),
                    QStringLiteral("%1 is dead.").arg(QString::fromStdString(view_->player.name)),
                    QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral(
        "The game takes no keys now. Reset Game goes back to the introduction; on the title "
        "menu, P then plays on from the last save."));
    QPushButton* reset = box.addButton(QStringLiteral("&Reset Game"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Not Now"), QMessageBox::RejectRole);
    box.setDefaultButton(reset);
    box.exec();
    // The box runs its own event loop, so the mode is checked again: a reset only goes ahead if
    // the character is still dead.
    if (box.clickedButton() != reset || view_->GameMode != Mode::Dead) return;
    // The player has answered the reset's question with this button.
    host_.RunUserEventAnswering(MenuScriptLine(MenuCommand::Reset), MessageResult::Yes,
                                [this] { RunMenuCommand(*view_, MenuCommand::Reset); });
}

void CMainFrame::ShowRecording(bool recording) {
    recording_ = recording;
    setWindowTitle(QString::fromLatin1(MainWindowTitle) +
                   (recording ? QString::fromLatin1(RecordingTitleMark) : QString()));
    // Record and Stop Recording are never enabled together.
    Action(WindowCommand::Record)->setEnabled(!recording);
    Action(WindowCommand::StopRecording)->setEnabled(recording);
    // New World depends on recording_, so its state is worked out again.
    OfferNewWorld(newWorldOffered_);
}

void CMainFrame::OfferNewWorld(bool offered) {
    newWorldOffered_ = offered;
    QAction* newWorld = Action(WindowCommand::NewWorld);
    // Offered only for the per-user world, and never while recording.
    newWorld->setEnabled(offered && !recording_);
    newWorld->setStatusTip(
        offered ? QStringLiteral("Replaces your copy of the world with a fresh copy of the "
                                 "default world; your character is kept")
                : QStringLiteral("Only your own copy of the default world can be made afresh; "
                                 "this game plays in a folder of its own"));
}

void CMainFrame::SetWatching(bool watching) {
    watching_ = watching;
    // While watching, everything that would change the game or start another watch is disabled;
    // Zoom stays on but skips the game's part.
    for (MenuCommand command : {MenuCommand::Reset, MenuCommand::Render, MenuCommand::Original,
                                MenuCommand::Red, MenuCommand::Blue})
        Action(command)->setEnabled(!watching);
    for (WindowCommand command :
         {WindowCommand::SaveState, WindowCommand::LoadState, WindowCommand::QuickSave,
          WindowCommand::QuickLoad, WindowCommand::Watch})
        Action(command)->setEnabled(!watching);
    // Record and Stop Recording stay off while watching; afterwards they follow whether the host
    // is recording.
    if (watching) {
        Action(WindowCommand::Record)->setEnabled(false);
        Action(WindowCommand::StopRecording)->setEnabled(false);
    } else {
        ShowRecording(host_.Recording());
    }
}

void CMainFrame::ShowKeys() {
    // Modal, and gone when this returns.
    KeysDialog keys(this);
    keys.exec();
}

void CMainFrame::ShowGuide() {
    // With no dialog held, the guide file is read afresh; the dialog deletes itself when closed.
    if (!guide_) {
        QFile file(QString::fromStdString(guideFile.string()));
        if (!file.open(QIODevice::ReadOnly)) {
            QMessageBox::warning(
                this, QStringLiteral("Guide"),
                QStringLiteral("The guide %1 could not be read: %2")
                    .arg(QString::fromStdString(guideFile.string()), file.errorString()));
            return;
        }
        // The file is read as UTF-8.
        guide_ = new GuideDialog(QString::fromUtf8(file.readAll()), this);
        guide_->setAttribute(Qt::WA_DeleteOnClose);
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

GuideDialog* CMainFrame::Guide() const {
    return guide_.data();
}

QAction* CMainFrame::Action(MenuCommand command) const {
    return menuActions_[static_cast<size_t>(command)];
}

QAction* CMainFrame::Action(WindowCommand command) const {
    return windowActions_[static_cast<size_t>(command)];
}

void CMainFrame::ActivateFrame() {
    // Only the first activation restores the stored placement; later ones just show the window.
    if (!firstActivation_) {
        show();
        return;
    }
    firstActivation_ = false;
    const placement::Opening opening = placement::OpeningFromStored(
        host_.ReadSettingString(placement::Section, placement::RectKey, ""),
        host_.ReadSettingInt(placement::Section, placement::IconKey, 0),
        host_.ReadSettingInt(placement::Section, placement::MaxKey, 0));
    std::vector<placement::Rect> screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens.push_back(FromQRect(screen->availableGeometry()));
    // The stored rectangle is kept on one of the screens' available areas.
    const placement::Rect normal = placement::KeepOnScreen(opening.normal, screens);
    if (opening.isDefault) {
        // The default rectangle's corner is where the frame goes; its size
        // assumed one particular frame, so the window is sized around the
        // game view instead, which keeps the picture's scale whole.
        move(normal.left, normal.top);
        // Sized around the game view at the default zoom, so the picture's scale is whole.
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
        // A window stored minimised from maximised gets both flags, so restoring it maximises it.
        setWindowState(opening.restoreToMaximized ? (Qt::WindowMinimized | Qt::WindowMaximized)
                                                  : Qt::WindowMinimized);
        show();
        break;
    }
    // The game widget takes the keys from the start.
    gameWidget_->setFocus();
}

void CMainFrame::Zoom(int n) {
    // Zooms outside 1 to 4 are ignored.
    if (n < 1 || n > 4) return;
    // A normal window first, since only a normal window's size decides the game view's size.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        setWindowState(Qt::WindowNoState);
    FitGameView(n);
    raise();
    // While watching, only the window is resized; the game gets no event.
    if (watching_) return;
    // The picture at its new size, as the replay's zoom presents it.
    const MenuCommand command = ZoomCommand(n);
    host_.RunUserEvent(MenuScriptLine(command), [this, command] { RunMenuCommand(*view_, command); });
    UpdateMarks();
}

void CMainFrame::FitGameView(int n) {
    // The game view is n times the screen: n = 3 gives three times ScreenWidth by three times
    // ScreenHeight.
    FitGameSize(QSize(ScreenWidth * n, ScreenHeight * n));
}

void CMainFrame::FitGameSize(QSize target) {
    // The menu bar's height depends on the style and may change when it wraps
    // at a new width, so lay out again and measure after each resize. A window
    // not shown yet gets no resize event to do that, hence the explicit layout.
    ensurePolished();
    // In a normal window the game view fills the picture's frame, which the
    // layout sizes.
    const auto settle = [this] {
        if (layout()) {
            layout()->invalidate();
            layout()->activate();
        }
        pictureFrame_->Place();
    };
    settle();
    // Up to three tries, each adding the space around the frame as measured now: a 700 by 500
    // window around a 640 by 400 frame, aimed at 960 by 600, is resized to 1020 by 700.
    for (int attempt = 0; attempt < 3 && pictureFrame_->size() != target; ++attempt) {
        resize(target + (size() - pictureFrame_->size()));
        settle();
    }
}

void CMainFrame::ToggleFullScreen() {
    altAlone_ = false;  // the Alt of Alt+Enter shows no menu bar
    // XOR flips only the full screen flag, so a maximised window is still maximised when full
    // screen ends.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void CMainFrame::SavePlacement() {
    const Qt::WindowStates state = windowState();
    QRect normal = normalGeometry();
    // normalGeometry may be invalid when the window was never shown normal; the present geometry
    // is stored then.
    if (!normal.isValid()) normal = geometry();
    const placement::Stored stored = placement::StoredFromState(
        FromQRect(normal), state & Qt::WindowMinimized, state & Qt::WindowMaximized);
    host_.WriteSettingString(placement::Section, placement::RectKey, stored.rect);
    host_.WriteSettingInt(placement::Section, placement::IconKey, stored.icon);
    host_.WriteSettingInt(placement::Section, placement::MaxKey, stored.max);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // changeEvent can come before the picture frame is made.
    if (event->type() != QEvent::WindowStateChange || !pictureFrame_) return;
    const Qt::WindowStates state = windowState();
    // Maximised and in full screen, the picture takes its fit; full screen
    // shows the picture alone, and Alt brings the menu bar back.
    pictureFrame_->SetFitting(state & (Qt::WindowMaximized | Qt::WindowFullScreen));
    // In full screen the menu bar is hidden, and it comes back when full screen ends.
    menuBar()->setVisible(!(state & Qt::WindowFullScreen));
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    // Keys the game widget leaves alone come here: the window's own.
    altAlone_ = event->key() == Qt::Key_Alt && !event->isAutoRepeat() ? true
                : event->key() == Qt::Key_Alt                         ? altAlone_
                                                                      : false;
    QMainWindow::keyPressEvent(event);
}

void CMainFrame::keyReleaseEvent(QKeyEvent* event) {
    // Alt pressed and released alone in full screen shows or hides the menu bar.
    if (event->key() == Qt::Key_Alt && altAlone_ && isFullScreen()) {
        altAlone_ = false;
        menuBar()->setVisible(!menuBar()->isVisible());
        event->accept();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Close can come more than once; the placement is saved and the game's Exit run only the first
    // time.
    if (!destroyed_) {
        destroyed_ = true;
        SavePlacement();
        host_.RunUserEvent(MenuScriptLine(MenuCommand::Exit),
                           [this] { RunMenuCommand(*view_, MenuCommand::Exit); });
        if (onClosed) onClosed();
    }
    // The close is always accepted.
    event->accept();
}
