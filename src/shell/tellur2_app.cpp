#include "shell/tellur2_app.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <utility>

#include "core/game_view.h"
#include "hosting/saved_state.h"
#include "shell/about_dialog.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"
#include "shell/recorder.h"
#include "shell/state_slots.h"

#ifndef TELLUR2_VERSION
#define TELLUR2_VERSION "0.0.0"
#endif
#ifndef TELLUR2_APP_ID
#define TELLUR2_APP_ID "tellur2"
#endif

CTellur2App::CTellur2App(std::filesystem::path folder) : folder_(std::move(folder)) {}

CTellur2App::~CTellur2App() {
    // Closing the window saves its placement and stops the game's timers;
    // the view's destruction then writes the colours through the host.
    if (frame_) frame_->close();
    if (host_) {
        host_->onTimer = nullptr;
        host_->AttachWidget(nullptr);
        host_->SetMainWindow(nullptr);
    }
    frame_.reset();
    view_.reset();
    host_.reset();
}

void CTellur2App::ConfigureApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Quillbrook"));
    QCoreApplication::setApplicationName(QStringLiteral("Tellur2"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TELLUR2_VERSION));
    // Desktops match the window with the installed entry and icons by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(TELLUR2_APP_ID));
}

void CTellur2App::InitInstance() {
    ConfigureApplication();
    host_ = std::make_unique<QtHost>();
    // The view starts the game: the first-run message may show here, before
    // the window exists.
    view_ = std::make_unique<CTellur2View>(*host_, folder_);
    QApplication::setWindowIcon(ApplicationIcon(*view_));
    frame_ = std::make_unique<CMainFrame>(*view_, *host_);
    frame_->onAbout = [this] { OnAppAbout(); };
    frame_->onRecord = [this] { OnRecord(); };
    frame_->onStopRecording = [this] { OnStopRecording(); };
    frame_->onStateCommand = [this](WindowCommand command) { OnStateCommand(command); };
    frame_->onClosed = [this] {
        // Closing the window ends a recording with the exit in it.
        if (!host_->Recording()) return;
        // The game has closed: nothing ticks after the exit the file ends with.
        host_->KillAllTimers();
        std::filesystem::path file;
        const std::string error = StopRecording(&file);
        std::fprintf(stderr, "%s\n",
                     error.empty() ? ("The game is recorded in " + file.string() + ".").c_str()
                                   : error.c_str());
    };
    host_->AttachWidget(frame_->View());
    host_->SetMainWindow(frame_.get());
    host_->onTimer = [this](Timer id) { view_->OnTimer(id); };
    frame_->ActivateFrame();
    host_->RunGameEvent([this] { view_->OnInitialUpdate(); });
}

int CTellur2App::Run() {
    InitInstance();
    return QApplication::exec();
}

std::filesystem::path CTellur2App::RecordingsFolder() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                   .toStdString()) /
           "recordings";
}

void CTellur2App::OnRecord() {
    if (host_->Recording()) return;
    const auto answer = QMessageBox::question(
        frame_.get(), QStringLiteral("Record"),
        QStringLiteral("Recording starts the game afresh, as when the program starts; a game in "
                       "progress that was not saved is lost.\n\nStart recording?"));
    if (answer != QMessageBox::Yes) return;
    const std::string error = StartRecording(Recorder::DefaultFile(RecordingsFolder()));
    if (!error.empty())
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
}

void CTellur2App::OnStopRecording() {
    if (!host_->Recording()) return;
    std::filesystem::path file;
    const std::string error = StopRecording(&file);
    if (!error.empty()) {
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
        return;
    }
    const std::filesystem::path data = Recorder::DataFolderOf(file);
    QMessageBox::information(
        frame_.get(), QString::fromLatin1(GameCaption),
        QStringLiteral("The game is recorded in\n%1\n\nThe game folder as it was at the start "
                       "is in\n%2\n\nReplay it with\ntellur2-run --data \"%2\" \"%1\"")
            .arg(QString::fromStdString(file.string()), QString::fromStdString(data.string())));
}

std::string CTellur2App::StartRecording(const std::filesystem::path& file) {
    if (host_->Recording()) return "A recording is running already.";
    auto recorder = std::make_unique<Recorder>();
    const std::string error = recorder->Open(file, folder_);
    if (!error.empty()) return error;

    // The program closes its game as it would at exit (the colours are
    // stored), and starts it again on the recording's clock and seed.
    host_->RunGameEvent([this] { view_->OnDestroy(); });
    view_.reset();
    host_->KillAllTimers();
    const auto seed = static_cast<uint32_t>(host_->TimeOfDay());
    std::vector<std::pair<std::string, std::string>> settings;
    QSettings& store = host_->Store();
    for (const QString& key : store.allKeys()) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        if (slash <= 0) continue;  // the game keeps every setting in a section
        settings.emplace_back((key.left(slash) + QLatin1Char('.') + key.mid(slash + 1)).toStdString(),
                              store.value(key).toString().toStdString());
    }
    recorder->WriteHeader(seed, settings);
    recorder->starting = true;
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
    std::unique_ptr<Recorder> recorder = host_->EndRecording();
    if (!recorder) return "No recording is running.";
    if (frame_) frame_->ShowRecording(false);
    if (file) *file = recorder->File();
    return recorder->Close();
}

std::filesystem::path CTellur2App::StatesFolder() const {
    return state_slots::FolderFor(folder_);
}

namespace {

// The game as it is now, at the time of day. While recording, the clock
// first catches up with real time, as for any event of the player's.
SavedState CaptureState(QtHost& host, const CTellur2View& view) {
    SavedState saved;
    host.RunUserEvent("", [&] {
        saved = SaveState(view, host, QDateTime::currentSecsSinceEpoch());
    });
    return saved;
}

std::vector<state_slots::Slot> ReadSlots(const std::filesystem::path& folder) {
    std::vector<state_slots::Slot> slotList;
    for (int slot : state_slots::All()) slotList.push_back(state_slots::Read(folder, slot));
    return slotList;
}

}  // namespace

std::string CTellur2App::SaveStateToSlot(int slot) {
    const SavedState saved = CaptureState(*host_, *view_);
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
    error = CheckState(*bytes);
    if (!error.empty()) return error;
    // A recording keeps the state beside itself, for its replay's load.
    std::string line;
    if (Recorder* recorder = host_->ActiveRecorder()) {
        const std::optional<std::string> name = recorder->KeepState(*bytes, &error);
        if (!name) return error;
        line = "state load " + *name;
    }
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
        return;
    }
    if (!error.empty())
        QMessageBox::warning(frame_.get(), QString::fromLatin1(GameCaption),
                             QString::fromStdString(error));
}

void CTellur2App::OnAppAbout() {
    AboutDialog about(frame_.get());
    about.exec();
}
