// tellur2: chooses the folder the game plays in, then opens the game window.

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "shell/keys_dialog.h"
#include "shell/launcher.h"
#include "shell/tellur2_app.h"

namespace {

bool DisplayAvailable() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // On Windows and macOS a display is taken to be there.
    return true;
#else
    // Elsewhere one of the three variables must be set; QT_QPA_PLATFORM counts because it names
    // the platform Qt uses, which may be offscreen.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

// An error before the game starts: on standard error, and in a message box
// when someone can see one.
int Fail(const std::string& text, bool haveWindows) {
    // Standard error comes first, so the message is seen even where no box can be shown.
    std::fprintf(stderr, "tellur2: %s\n", text.c_str());
    const QString platform = QGuiApplication::platformName();
    // The offscreen and minimal platforms show nothing on a screen, so no box is raised there.
    if (haveWindows && platform != QLatin1String("offscreen") &&
        platform != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QStringLiteral("Tellur II"), QString::fromStdString(text));
    // The process exits with 1 for these errors, and with 2 for options that cannot go together.
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Called before any application object exists.
    CTellur2App::ConfigureApplication();
    const bool haveWindows = DisplayAvailable();
    // Without a display the options still work, and errors are still told.
    std::unique_ptr<QCoreApplication> app;
    // A QApplication needs a display to connect to; a QCoreApplication still lets the options be
    // parsed and the errors be printed.
    if (haveWindows)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tellur II: Revenge of the Malvorienne"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("Play the game in folder <dir>."),
                                        QStringLiteral("dir"));
    const QCommandLineOption newWorldOption(
        QStringLiteral("new-world"),
        QStringLiteral("Replace your copy of the default world with a fresh one (your character "
                       "is kept), and play it."));
    const QCommandLineOption keysOption(
        QStringLiteral("keys"),
        QStringLiteral("Print the commands of play and their keys (as Help > Keys shows them)."));
    parser.addOption(dataOption);
    parser.addOption(newWorldOption);
    const QCommandLineOption watchOption(
        QStringLiteral("watch"),
        QStringLiteral("Watch the recording (or script) <file> play in the window; at its end "
                       "you may take over."),
        QStringLiteral("file"));
    parser.addOption(keysOption);
    parser.addOption(watchOption);
    parser.process(*app);  // --help, --version and unknown options end here
    // --keys prints and ends before any folder is chosen or made, so it works anywhere.
    if (parser.isSet(keysOption)) {
        std::fputs(CommandKeysMarkdown().c_str(), stdout);
        return 0;
    }

    launcher::Options options;
    if (parser.isSet(dataOption))
        options.dataDir = std::filesystem::path(parser.value(dataOption).toStdString());
    options.newWorld = parser.isSet(newWorldOption);
    // Rejected before any folder is touched, since --new-world always means the per-user copy.
    if (options.dataDir && options.newWorld) {
        std::fprintf(stderr,
                     "tellur2: --new-world replaces your copy of the default world and "
                     "cannot be combined with --data.\n");
        return 2;
    }

    // The per-user world is the "world" folder under the application's local data folder.
    const std::filesystem::path userWorld =
        std::filesystem::path(
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString()) /
        "world";
    const launcher::Choice choice =
        launcher::ChooseDataDirectory(options, std::filesystem::current_path(), userWorld);
    // An installed program takes the world installed beside it.
    const std::filesystem::path defaultWorld = CTellur2App::DefaultWorld();
    // Only the per-user world is made or remade; a --data folder or the current folder is used as
    // it stands.
    if (choice.source == launcher::Source::UserWorld) {
        const std::string error =
            launcher::PrepareUserWorld(defaultWorld, userWorld, options.newWorld);
        if (!error.empty()) return Fail(error, haveWindows);
        // Printed only when the world was made afresh on request.
        if (options.newWorld) std::printf("Made a fresh copy of the default world.\n");
    }
    std::error_code ec;
    // A --data folder may not exist at all; that is told before its files are listed.
    if (!std::filesystem::is_directory(choice.dir, ec))
        return Fail("The folder " + choice.dir.string() + " does not exist.", haveWindows);
    const std::vector<std::string> missing = launcher::MissingFiles(choice.dir);
    if (!missing.empty())
        return Fail(launcher::MissingFilesMessage(choice.dir, missing, choice.source), haveWindows);

    // The window is needed only from here, so option handling, world preparation and the checks
    // above all run without a display.
    if (!haveWindows)
        return Fail("No display to open the game window on (DISPLAY is not set).", false);
    std::printf("Playing in %s\n", choice.dir.string().c_str());
    // Flushed so the line is out before the window's event loop takes over, even when stdout is a
    // pipe.
    std::fflush(stdout);

    CTellur2App tellur2(choice.dir);
    // Only the per-user world can be made afresh from inside the game.
    if (choice.source == launcher::Source::UserWorld) tellur2.OfferNewWorld(defaultWorld);
    // Without --watch, Run drives the whole game; with it, the instance is set up by hand, the
    // watch begins, and the application's event loop runs the window.
    if (!parser.isSet(watchOption)) return tellur2.Run();
    tellur2.InitInstance();
    const std::string watchError = tellur2.Watch(parser.value(watchOption).toStdString());
    // A failed watch is only reported: the window stays open and plays on.
    if (!watchError.empty()) std::fprintf(stderr, "tellur2: %s\n", watchError.c_str());
    return QApplication::exec();
}
