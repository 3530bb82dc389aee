#include "shell/tellur2_app.h"

#include <QApplication>

#include "core/game_view.h"
#include "shell/about_dialog.h"
#include "shell/game_widget.h"
#include "shell/main_frame.h"
#include "shell/qt_host.h"

#ifndef TELLUR2_VERSION
#define TELLUR2_VERSION "0.0.0"
#endif

CTellur2App::CTellur2App() = default;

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
}

void CTellur2App::InitInstance() {
    ConfigureApplication();
    QApplication::setWindowIcon(ApplicationIcon());
    host_ = std::make_unique<QtHost>();
    // The view starts the game: the first-run message may show here, before
    // the window exists.
    view_ = std::make_unique<CTellur2View>(*host_);
    frame_ = std::make_unique<CMainFrame>(*view_, *host_);
    frame_->onAbout = [this] { OnAppAbout(); };
    host_->AttachWidget(frame_->View());
    host_->SetMainWindow(frame_.get());
    host_->onTimer = [this](int id) { view_->OnTimer(id); };
    frame_->ActivateFrame();
    host_->RunGameEvent([this] { view_->OnInitialUpdate(); });
}

int CTellur2App::Run() {
    InitInstance();
    return QApplication::exec();
}

void CTellur2App::OnAppAbout() {
    AboutDialog about(frame_.get());
    about.exec();
}
