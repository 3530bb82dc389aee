#include "shell/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <string>

#include "core/game_view.h"
#include "core/script_words.h"
#include "shell/game_widget.h"
#include "shell/keys_dialog.h"
#include "shell/placement.h"
#include "shell/qt_host.h"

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
        if (host_.Recording()) return;
        host_.RunGameEvent([this] { view_->OnDraw(); });
    };
    gameWidget_->onKey = [this](int key) {
        host_.RunUserEvent("press " + ScriptKeyWord(key), [this, key] { view_->OnKeyDown(key); });
    };
    setCentralWidget(gameWidget_);
    BuildMenus();
    gameWidget_->setFocus();
}

QAction* CMainFrame::AddCommand(QMenu* menu, const QString& text, int id,
                                const std::string& scriptLine, const std::function<void()>& run) {
    QAction* action = menu->addAction(text);
    action->setData(id);
    connect(action, &QAction::triggered, this,
            [this, scriptLine, run] { host_.RunUserEvent(scriptLine, run); });
    return action;
}

void CMainFrame::BuildMenus() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
    AddCommand(game, QStringLiteral("&Reset Game"), Command::ResetGame, "menu reset",
               [this] { view_->ResetGame(); });
    alternateRender_ =
        AddCommand(game, QStringLiteral("&Alternate Render"), Command::AlternateRender,
                   "menu render", [this] {
            view_->ToggleAlternateRender();
            alternateRender_->setChecked(view_->useStretchBlt == 1);
        });
    alternateRender_->setCheckable(true);
    alternateRender_->setStatusTip(QStringLiteral(
        "Uses an alternate graphics rendering engine that may be faster on some systems"));
    game->addSeparator();
    record_ = game->addAction(QStringLiteral("Re&cord..."));
    record_->setData(Command::Record);
    record_->setStatusTip(
        QStringLiteral("Starts the game afresh and writes it as a script that tellur2-run replays"));
    connect(record_, &QAction::triggered, this, [this] {
        if (onRecord) onRecord();
    });
    stopRecording_ = game->addAction(QStringLiteral("&Stop Recording"));
    stopRecording_->setData(Command::StopRecording);
    connect(stopRecording_, &QAction::triggered, this, [this] {
        if (onStopRecording) onStopRecording();
    });
    ShowRecording(false);
    game->addSeparator();
    QAction* exit = game->addAction(QStringLiteral("E&xit"));
    exit->setData(Command::Exit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // The check mark follows the method whenever the menu opens.
    connect(game, &QMenu::aboutToShow, this,
            [this] { alternateRender_->setChecked(view_->useStretchBlt == 1); });

    QMenu* zoom = menuBar()->addMenu(QStringLiteral("&Zoom"));
    for (int n = 1; n <= 4; ++n) {
        QAction* action = zoom->addAction(QStringLiteral("&%1X").arg(n));
        action->setData(Command::Zoom1 + n - 1);
        connect(action, &QAction::triggered, this, [this, n] { Zoom(n); });
    }
    zoom->addSeparator();
    QAction* fullScreen = zoom->addAction(QStringLiteral("&Full Screen"));
    fullScreen->setData(Command::FullScreen);
    fullScreen->setShortcuts({QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return),
                              QKeySequence(Qt::ALT | Qt::Key_Enter)});
    // The window keeps the shortcuts even while the menu bar is out of reach.
    fullScreen->setShortcutContext(Qt::WindowShortcut);
    addAction(fullScreen);
    connect(fullScreen, &QAction::triggered, this, [this] { ToggleFullScreen(); });

    QMenu* color = menuBar()->addMenu(QStringLiteral("&Color"));
    const struct {
        const char* text;
        int id;
        int scheme;
        const char* scriptLine;
    } schemes[] = {{"&Original", Command::ColorOriginal, 0, "menu original"},
                   {"&Red", Command::ColorRed, 1, "menu red"},
                   {"&Blue", Command::ColorBlue, 2, "menu blue"}};
    for (const auto& s : schemes) {
        const int scheme = s.scheme;
        AddCommand(color, QString::fromLatin1(s.text), s.id, s.scriptLine,
                   [this, scheme] { view_->SetColorScheme(scheme); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* keys = help->addAction(QStringLiteral("&Keys..."));
    keys->setData(Command::Keys);
    connect(keys, &QAction::triggered, this, [this] { ShowKeys(); });
    QAction* about = help->addAction(QStringLiteral("&About Tellur2..."));
    about->setData(Command::About);
    connect(about, &QAction::triggered, this, [this] {
        // The box changes nothing in the game; the game runs on meanwhile.
        host_.RunUserEvent("menu about", [] {});
        if (onAbout) onAbout();
    });
}

void CMainFrame::ShowRecording(bool recording) {
    record_->setEnabled(!recording);
    stopRecording_->setEnabled(recording);
}

void CMainFrame::ShowKeys() {
    KeysDialog keys(this);
    keys.exec();
}

QAction* CMainFrame::Action(int id) const {
    for (QAction* menuAction : menuBar()->actions()) {
        if (!menuAction->menu()) continue;
        for (QAction* action : menuAction->menu()->actions())
            if (!action->isSeparator() && action->data().toInt() == id) return action;
    }
    return nullptr;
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
    // The picture at its new size, as the replay's zoom presents it.
    host_.RunUserEvent("menu zoom" + std::to_string(n), [this] { view_->Present(); });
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
        host_.RunUserEvent("menu exit", [this] { view_->OnDestroy(); });
        if (onClosed) onClosed();
    }
    event->accept();
}
