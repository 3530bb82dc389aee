/*
 * Builds the host, the game view and the main window, and carries out the window's commands: New
 * World, recording, saved-state slots, watching a recording and About. Each restart of the game
 * keeps one order: OnDestroy as a game event, the view dropped, timers killed, a new view on
 * folder_, then OnInitialUpdate and usually OnDraw as game events. While recording, the host owns
 * the Recorder between StartRecording and StopRecording. Watching keeps the player's game as bytes
 * in ownGame_ while a Watcher draws into the same widget, until StopWatching loads them back or
 * takes the watched game over.
 */
#include "shell/tellur2_app.h"

#include <QApplication>
#include <QActionGroup>
#include <QDateTime>
#include <QFileDialog>
#include <QTimer>
#include <QToolBar>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <utility>

#include "core/game_view.h"
#include "data/default_world.h"
#include "hosting/saved_state.h"
#include "shell/about_dialog.h"
#include "shell/game_widget.h"
#include "shell/guide_dialog.h"
#include "shell/launcher.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"
#include "shell/recorder.h"
#include "shell/state_slots.h"
#include "shell/watcher.h"
#include "data/default_world.h"
#include "hosting/session.h"

#ifndef TELLUR2_VERSION
#define TELLUR2_VERSION "0.0.0"
#endif
#ifndef TELLUR2_APP_ID
#define TELLUR2_APP_ID "tellur2"
#endif

// folder is the play folder every view built here runs in; taking over a watched game replaces it.
CTellur2App::CTellur2App(std::filesystem::path folder) : folder_(std::move(folder)) {}

CTellur2App::~CTellur2App() {
    // The watcher goes first, before the frame and the view it draws into are closed.
    watcher_.reset();
    // Closing the window saves its placement and stops the game's timers;
    // the view's destruction then writes the colours through the host.
    if (frame_) frame_->close();
    // The timer, widget and window links are cut so that nothing reaches the view or the frame
    // while they are destroyed.
    if (host_) {
        host_->onTimer = nullptr;
        host_->AttachWidget(nullptr);
        host_->SetMainWindow(nullptr);
    }
    // The frame holds the view and the host, and the view holds the host, so they are destroyed in
    // that order.
    frame_.reset();
    view_.reset();
    host_.reset();
}

// The organization and application names decide where QSettings and QStandardPaths put the
// per-user settings, states, recordings and watched copies.
void CTellur2App::ConfigureApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Quillbrook"));
    QCoreApplication::setApplicationName(QStringLiteral("Tellur2"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TELLUR2_VERSION));
    // Desktops match the window with the installed entry and icons by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(TELLUR2_APP_ID));
}

void CTellur2App::InitInstance() {
    ConfigureApplication();
    // The host comes first because the view is built on it, and the frame is built on both.
    host_ = std::make_unique<QtHost>();
    // The view starts the game: the first-run message may show here, before
    // the window exists.
    view_ = std::make_unique<CTellur2View>(*host_, folder_);
    QApplication::setWindowIcon(ApplicationIcon(*view_));
    frame_ = std::make_unique<CMainFrame>(*view_, *host_);
    frame_->guideFile = GuideFileIn(DefaultWorld());
    frame_->onAbout = [this] { OnAppAbout(); };
    frame_->onRecord = [this] { OnRecord(); };
    frame_->onNewWorld = [this] { OnNewWorld(); };
    // This reads newWorldSource_, so OfferNewWorld has to be called before InitInstance for the
    // window to offer New World.
    frame_->OfferNewWorld(newWorldSource_.has_value());
    frame_->onStopRecording = [this] { OnStopRecording(); };
    frame_->onStateCommand = [this](WindowCommand command) { OnStateCommand(command); };
    frame_->onWatch = [this] { OnWatch(); };
    frame_->onClosed = [this] {
        // Closing the window ends a recording with the exit in it.
        if (!host_->Recording()) return;
        // The game has closed: nothing ticks after the exit the file ends with.
        host_->KillAllTimers();
        std::filesystem::path file;
        const std::string error = StopRecording(&file);
        // The window is closing, so the outcome goes to standard error rather than into a message
        // box.
        std::fprintf(stderr, "%s\n",
                     error.empty() ? ("The game is recorded in " + file.string() + ".").c_str()
                                   : error.c_str());
    };
    // The game draws into the frame's widget. Its timers come back through onTimer, which reads
    // view_ at each tick and so follows the view across restarts.
    host_->AttachWidget(frame_->View());
    host_->SetMainWindow(frame_.get());
    host_->onTimer = [this](Timer id) { view_->OnTimer(id); };
    frame_->ActivateFrame();
    host_->RunGameEvent([this] { view_->OnInitialUpdate(); });
}

// Blocks until the Qt event loop quits and returns its exit code.
int CTellur2App::Run() {
    InitInstance();
    return QApplication::exec();
}

// The default world is looked for starting from the folder the program runs from.
std::filesystem::path CTellur2App::DefaultWorld() {
    return FindDefaultWorld(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
}

std::filesystem::path CTellur2App::RecordingsFolder() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                   .toStdString()) /
           "recordings";
}

void CTellur2App::OfferNewWorld(std::filesystem::path defaultWorld) {
    newWorldSource_ = std::move(defaultWorld);
}

void CTellur2App::OnNewWorld() {
    // Does nothing when New World is not offered or while a recording runs.
    if (!newWorldSource_ || host_->Recording()) return;
    const auto answer = QMessageBox::question(
        frame_.get(), QStringLiteral("New World"),
        QStringLiteral("New World replaces your copy of the world with a fresh copy of the "
                       "default world: the maps, the creatures and the vehicles start afresh, "
                       "and the game starts again. Your character is kept as last saved; a game "
                       "in progress that was not saved is lost.\n\nMake a new world?"));
    if (answer != QMessageBox::Yes) return;
    const std::string error = NewWorld();
    if (!error.empty())
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
}

std::string CTellur2App::NewWorld() {
    if (!newWorldSource_) return "The game does not play in your copy of the default world.";
    if (host_->Recording()) return "A recording is running.";
    // The game closes as at exit, so that nothing of it writes into the
    // folder while the copy is replaced, and starts again as the program does.
    host_->RunGameEvent([this] { view_->OnDestroy(); });
    view_.reset();
    host_->KillAllTimers();
    // Even when preparing the world fails, the game starts again on folder_, and the error is
    // returned after the restart.
    const std::string error = launcher::PrepareUserWorld(*newWorldSource_, folder_, true);
    view_ = std::make_unique<CTellur2View>(*host_, folder_);
    // The frame is pointed at the new view before that view runs any game event.
    frame_->SetView(*view_);
    host_->RunGameEvent([this] { view_->OnInitialUpdate(); });
    host_->RunGameEvent([this] { view_->OnDraw(); });
    return error;
}

void CTellur2App::OnRecord() {
    if (host_->Recording()) return;
    const auto answer = QMessageBox::question(
        frame_.get(), QStringLiteral("Record"),
        QStringLiteral("Recording starts the game afresh, as when the program starts; a game in "
                       "progress that was not saved is lost.\n\nStart recording?"));
    if (answer != QMessageBox::Yes) return;
    // DefaultFile picks a free name in the recordings folder and makes the folder when it is
    // missing.
    const std::string error = StartRecording(Recorder::DefaultFile(RecordingsFolder()));
    if (!error.empty())
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
}

void CTellur2App::OnStopRecording() {
    if (!host_->Recording()) return;
    std::filesystem::path file;
    const std::string error = StopRecording(&file);
    // On a write error the recording has still ended; only the error is shown.
    if (!error.empty()) {
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
        return;
    }
    const std::filesystem::path data = Recorder::DataFolderOf(file);
    // %1 is the script and %2 its data folder, both shown inside the tellur2-run command that
    // replays them.
    QMessageBox::information(
        frame_.get(), QString::fromLatin1(GameCaption),
        QStringLiteral("The game is recorded in\n%1\n\nThe game folder as it was at the start "
                       "is in\n%2\n\nReplay it with\ntellur2-run --data \"%2\" \"%1\"")
            .arg(QString::fromStdString(file.string()), QString::fromStdString(data.string())));
}

std::string CTellur2App::StartRecording(const std::filesystem::path& file) {
    if (host_->Recording()) return "A recording is running already.";
    auto recorder = std::make_unique<Recorder>();
    // The script and the data copy are made before the game is touched, so a failure here leaves
    // the running game as it was.
    const std::string error = recorder->Open(file, folder_);
    if (!error.empty()) return error;

    // The program closes its game as it would at exit (the colours are
    // stored), and starts it again on the recording's clock and seed.
    host_->RunGameEvent([this] { view_->OnDestroy(); });
    view_.reset();
    host_->KillAllTimers();
    // The seed is the host's time of day cut to 32 bits.
    const auto seed = static_cast<uint32_t>(host_->TimeOfDay());
    std::vector<std::pair<std::string, std::string>> settings;
    QSettings& store = host_->Store();
    // A QSettings key such as Colours/Back becomes Colours.Back, and WriteHeader then adds
    // "setting." in front. Keys with no slash or with a leading slash are left out.
    for (const QString& key : store.allKeys()) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        if (slash <= 0) continue;  // the game keeps every setting in a section
        settings.emplace_back((key.left(slash) + QLatin1Char('.') + key.mid(slash + 1)).toStdString(),
                              store.value(key).toString().toStdString());
    }
    recorder->WriteHeader(seed, settings);
    // starting is on only while the new view is built.
    recorder->starting = true;
    // The host takes ownership on the next line, so a reference is kept to clear starting once the
    // view exists.
    Recorder& active = *recorder;
    host_->BeginRecording(std::move(recorder));
    view_ = std::make_unique<CTellur2View>(*host_, folder_);
    active.starting = false;
    frame_->SetView(*view_);
    frame_->ShowRecording(true);
    // As the runner starts a script: the initial update, then the first paint.
    host_->RunGameEvent([this] { view_->OnInitialUpdate(); });
    host_->RunGameEvent([this] { view_->OnDraw(); });
    return "";
}

std::string CTellur2App::StopRecording(std::filesystem::path* file) {
    // The host hands the Recorder back and recording ends; Close then puts out whatever is still
    // queued and reports write failures.
    std::unique_ptr<Recorder> recorder = host_->EndRecording();
    if (!recorder) return "No recording is running.";
    if (frame_) frame_->ShowRecording(false);
    if (file) *file = recorder->File();
    return recorder->Close();
}

// This depends on folder_, so after taking over a watched game the slots are those of the copy's
// folder.
std::filesystem::path CTellur2App::StatesFolder() const {
    return state_slots::FolderFor(folder_);
}

namespace {

// The game as it is now, at the time of day. While recording, the clock
// first catches up with real time, as for any event of the player's.
SavedState CaptureState(QtHost& host, const CTellur2View& view) {
    SavedState saved;
    // SaveState runs inside a user event, and its bytes or its error come out through saved.
    host.RunUserEvent("", [&] {
        saved = SaveState(view, host, QDateTime::currentSecsSinceEpoch());
    });
    return saved;
}

std::vector<state_slots::Slot> ReadSlots(const std::filesystem::path& folder) {
    std::vector<state_slots::Slot> slotList;
    // One Slot for each entry of All, the quick slot first.
    for (int slot : state_slots::All()) slotList.push_back(state_slots::Read(folder, slot));
    return slotList;
}

}  // namespace

std::string CTellur2App::SaveStateToSlot(int slot) {
    const SavedState saved = CaptureState(*host_, *view_);
    // An error in the capture ends the save before any file is written.
    if (!saved.error.empty()) return saved.error;
    return WriteStateFile(state_slots::FileOf(StatesFolder(), slot), saved.bytes);
}

std::string CTellur2App::LoadStateFromSlot(int slot) {
    const std::filesystem::path file = state_slots::FileOf(StatesFolder(), slot);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return state_slots::Title(slot).toStdString() + " holds no saved state.";
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = ReadStateFile(file, &error);
    if (!bytes) return error;
    // The bytes are checked before anything is recorded or loaded, so a bad state leaves neither a
    // copy nor a line in the recording.
    error = CheckState(*bytes);
    if (!error.empty()) return error;
    // A recording keeps the state beside itself, for its replay's load.
    std::string line;
    if (Recorder* recorder = host_->ActiveRecorder()) {
        const std::optional<std::string> name = recorder->KeepState(*bytes, &error);
        // If the copy beside the recording fails, the state is not loaded either, so no load goes
        // unrecorded.
        if (!name) return error;
        line = "state load " + *name;
    }
    // Without a recording the line stays empty.
    host_->RunUserEvent(line, [&] { error = LoadState(*view_, *host_, *bytes); });
    return error;
}

void CTellur2App::OnStateCommand(WindowCommand command) {
    std::string error;
    switch (command) {
    case WindowCommand::QuickSave:
        error = SaveStateToSlot(state_slots::Quick);
        break;
    case WindowCommand::QuickLoad:
        error = LoadStateFromSlot(state_slots::Quick);
        break;
    case WindowCommand::SaveState: {
        // The game as it is when the player asks, not when the slot is chosen.
        const SavedState saved = CaptureState(*host_, *view_);
        if (!saved.error.empty()) {
            error = saved.error;
            break;
        }
        StateSlotsDialog dialog(StateSlotsDialog::Purpose::Save, ReadSlots(StatesFolder()),
                                frame_.get());
        dialog.exec();
        // A cancelled dialog writes nothing and shows no error.
        if (const std::optional<int> slot = dialog.Chosen())
            error = WriteStateFile(state_slots::FileOf(StatesFolder(), *slot), saved.bytes);
        break;
    }
    case WindowCommand::LoadState: {
        StateSlotsDialog dialog(StateSlotsDialog::Purpose::Load, ReadSlots(StatesFolder()),
                                frame_.get());
        dialog.exec();
        if (const std::optional<int> slot = dialog.Chosen()) error = LoadStateFromSlot(*slot);
        break;
    }
    default:
        // Any other command is not a state command and shows nothing.
        return;
    }
    if (!error.empty())
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
}

std::filesystem::path CTellur2App::WatchFolder() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                   .toStdString()) /
           "watched";
}

void CTellur2App::OnWatch() {
    if (watcher_) return;
    // The file dialog opens in the recordings folder and shows .t2s scripts.
    const QString file = QFileDialog::getOpenFileName(
        frame_.get(), QStringLiteral("Watch Recording"),
        QString::fromStdString(RecordingsFolder().string()),
        QStringLiteral("Scripts (*.t2s);;All files (*)"));
    if (file.isEmpty()) return;
    const std::string error = Watch(file.toStdString());
    if (!error.empty())
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
}

std::string CTellur2App::Watch(const std::filesystem::path& file) {
    if (watcher_) return "A recording is being watched already.";
    if (host_->Recording()) return "Stop recording first: a recording cannot hold another.";
    const std::filesystem::path data = Watcher::DataFolderFor(
        file, FindDefaultWorld(QCoreApplication::applicationDirPath().toStdString()));
    auto watcher = std::make_unique<Watcher>();
    GameWidget* widget = frame_->View();
    const std::string error =
        watcher->Open(file, data, WatchFolder() / file.stem(), widget->width(), widget->height());
    if (!error.empty()) return error;

    // The own game waits, kept whole, with its timers stopped.
    const SavedState own = CaptureState(*host_, *view_);
    // If the own game cannot be captured, the opened watcher is dropped when it goes out of scope
    // and nothing else changes.
    if (!own.error.empty()) return own.error;
    ownGame_ = own.bytes;
    // The timers stop so that the own game does not tick under the watched one.
    host_->KillAllTimers();
    watcher_ = std::move(watcher);
    frame_->SetWatching(true);
    // Frames and flashes of the watched game go to the same widget the own game drew into.
    watcher_->onFrame = [widget](const ::Frame& frame) { widget->ShowFrame(frame); };
    watcher_->onFlash = [widget](uint32_t rgb) { widget->ShowFlash(rgb); };
    watcher_->onEnd = [this] {
        // Asked once the step that ended has returned.
        QTimer::singleShot(0, frame_.get(), [this] {
            // The watch may have been stopped while this waited in the queue.
            if (!watcher_) return;
            const std::string problems = watcher_->Problems();
            QString text = QStringLiteral("The recording has ended.");
            if (!problems.empty())
                text += QStringLiteral("\n\n") + QString::fromStdString(problems);
            if (!watcher_->CanTakeOver()) {
                QMessageBox::information(frame_.get(), QString::fromLatin1(GameCaption), text);
                StopWatching(false);
                return;
            }
            text += QStringLiteral("\n\nTake over and play on from here? (No goes back to "
                                   "your own game.)");
            const auto answer =
                QMessageBox::question(frame_.get(), QString::fromLatin1(GameCaption), text);
            // Yes takes the watched game over; No goes back to the own game.
            StopWatching(answer == QMessageBox::Yes);
        });
    };

    watchBar_ = new QToolBar(QStringLiteral("Watching"), frame_.get());
    watchBar_->setObjectName(QStringLiteral("watching"));
    auto* speeds = new QActionGroup(watchBar_);
    // Speed 0 stands for Fastest. The action group keeps one speed checked, 1x at first, and the
    // connections use the bar as their context, so they end with it.
    for (const auto& [label, speed] : {std::pair{"1x", 1}, std::pair{"4x", 4},
                                       std::pair{"16x", 16}, std::pair{"Fastest", 0}}) {
        QAction* action = watchBar_->addAction(QString::fromLatin1(label));
        action->setCheckable(true);
        action->setChecked(speed == 1);
        speeds->addAction(action);
        QObject::connect(action, &QAction::triggered, watchBar_,
                [this, speed] { watcher_->SetSpeed(speed); });
    }
    watchBar_->addSeparator();
    QAction* pause = watchBar_->addAction(QStringLiteral("Pause"));
    pause->setCheckable(true);
    QObject::connect(pause, &QAction::toggled, watchBar_, [this](bool on) { watcher_->SetPaused(on); });
    QAction* stop = watchBar_->addAction(QStringLiteral("Stop"));
    // Deferred for the same reason as the end: the action's own signal must not destroy the
    // watcher and the bar.
    QObject::connect(stop, &QAction::triggered, watchBar_, [this] {
        QTimer::singleShot(0, frame_.get(), [this] { StopWatching(false); });
    });
    frame_->addToolBar(Qt::TopToolBarArea, watchBar_);
    watcher_->Play();
    return "";
}

// Stops the replay. Then it either loads ownGame_ back into the view that waited, or restarts the
// game in the watched copy's play folder and loads the watched game's state into it.
void CTellur2App::StopWatching(bool takeOver) {
    if (!watcher_) return;
    watcher_->Stop();
    std::string error;
    if (takeOver && watcher_->CanTakeOver()) {
        // The watched game goes on in the window, in the copy's folder.
        runner::Session& session = watcher_->Session();
        // The watched session's state is stamped with 0 rather than a time of day.
        const SavedState watched = SaveState(session.View(), session.Host(), 0);
        error = watched.error;
        if (error.empty()) {
            host_->RunGameEvent([this] { view_->OnDestroy(); });
            view_.reset();
            host_->KillAllTimers();
            // From here on the game and its saved-state slots belong to the copy's folder.
            folder_ = watcher_->PlayFolder();
            // The copy is not the player's own world: New World does not apply.
            newWorldSource_.reset();
            frame_->OfferNewWorld(false);
            view_ = std::make_unique<CTellur2View>(*host_, folder_);
            frame_->SetView(*view_);
            host_->RunGameEvent([this] { view_->OnInitialUpdate(); });
            // The loaded state replaces the fresh game that the initial update just started.
            host_->RunGameEvent([&] { error = LoadState(*view_, *host_, watched.bytes); });
        }
    } else {
        // The own game's view was kept with its timers stopped, so only its state has to be loaded
        // back.
        host_->RunGameEvent([&] { error = LoadState(*view_, *host_, ownGame_); });
    }
    ownGame_.clear();
    if (watchBar_) {
        // deleteLater leaves the bar's deletion to the event loop.
        frame_->removeToolBar(watchBar_);
        watchBar_->deleteLater();
        watchBar_ = nullptr;
    }
    watcher_.reset();
    frame_->SetWatching(false);
    // Focus goes back to the game widget so that keys reach the game.
    frame_->View()->setFocus();
    if (!error.empty())
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
}

void CTellur2App::OnAppAbout() {
    // The box is modal; exec returns when it is closed.
    AboutDialog about(frame_.get());
    about.exec();
}
