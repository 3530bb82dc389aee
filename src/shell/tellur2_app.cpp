#include "shell/tellur2_app.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <utility>

#include "core/game_view.h"
#include "data/default_world.h"
#include "shell/about_dialog.h"
#include "shell/game_widget.h"
#include "shell/guide_dialog.h"
#include "shell/launcher.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"
#include "shell/recorder.h"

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
    frame_->guideFile = GuideFileIn(DefaultWorld());
    frame_->onAbout = [this] { OnAppAbout(); };
    frame_->onRecord = [this] { OnRecord(); };
    frame_->onNewWorld = [this] { OnNewWorld(); };
    frame_->OfferNewWorld(newWorldSource_.has_value());
    frame_->onStopRecording = [this] { OnStopRecording(); };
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
    const std::string error = launcher::PrepareUserWorld(*newWorldSource_, folder_, true);
    view_ = std::make_unique<CTellur2View>(*host_, folder_);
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

void CTellur2App::OnAppAbout() {
    AboutDialog about(frame_.get());
    about.exec();
}
