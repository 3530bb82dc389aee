// The choice of the game folder and the per-user copy of the default world,
// and the program's command line that leads to them.

#include "shell/launcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "../temp_folder.h"
#include "shell/keys_dialog.h"

namespace fs = std::filesystem;

namespace {

// Parent folders are created first, so a file can be written at any depth inside the test's
// folder.
void Touch(const fs::path& file, const std::string& text = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A file that cannot be opened reads as an empty string, because the stream yields no characters.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own temporary folder, named after the test, and TearDown removes it with
// everything inside.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder(
            "launcher-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { fs::remove_all(root); }
    // Every name in RequiredFiles is written as a file holding marker. Reading one back later
    // shows which copy a folder came from.
    void MakeGame(const fs::path& dir, const std::string& marker = "x") {
        for (const std::string& name : launcher::RequiredFiles) Touch(dir / name, marker);
    }
    fs::path root;
};

}  // namespace

// The order of preference is the --data option, then a game in the current folder, then the
// per-user world. --new-world always selects the per-user world.
TEST_F(LauncherTest, ChoosesTheOptionThenAGameHereThenTheUserWorld) {
    const fs::path here = root / "here";
    const fs::path empty = root / "empty";
    const fs::path user = root / "user" / "world";
    // A single mapx20 is enough for here to count as a game in the second case, while empty falls
    // through to the user world.
    Touch(here / "mapx20");
    fs::create_directories(empty);
    const struct {
        std::optional<fs::path> data;
        bool newWorld;
        fs::path cwd;
        fs::path dir;
        launcher::Source source;
    } cases[] = {
        {root / "elsewhere", false, here, root / "elsewhere", launcher::Source::DataOption},
        {std::nullopt, false, here, here, launcher::Source::CurrentDirectory},
        {std::nullopt, false, empty, user, launcher::Source::UserWorld},
        {std::nullopt, true, here, user, launcher::Source::UserWorld},
    };
    for (const auto& c : cases) {
        const launcher::Choice choice =
            launcher::ChooseDataDirectory({c.data, c.newWorld}, c.cwd, user);
        EXPECT_EQ(choice.dir, c.dir);
        EXPECT_EQ(choice.source, c.source);
    }
}

TEST_F(LauncherTest, MissingFilesAreNamedWithTheFolder) {
    const fs::path dir = root / "partial";
    Touch(dir / "Font.txt");
    Touch(dir / "mapx20");
    // Monsters exists only as a folder, and it is still expected among the missing names, so the
    // check requires a regular file.
    Touch(dir / "Monsters" / "inside");  // a folder is not the file
    const std::vector<std::string> missing = launcher::MissingFiles(dir);
    // The result is compared as a whole vector, so both the names and their order must match.
    EXPECT_EQ(missing, (std::vector<std::string>{"diziziri.exe", "Monsters"}));
    const std::string text =
        launcher::MissingFilesMessage(dir, missing, launcher::Source::UserWorld);
    EXPECT_NE(text.find(dir.string()), std::string::npos);
    EXPECT_NE(text.find("diziziri.exe, Monsters"), std::string::npos);
    // When the source is the user world, the message also points to --new-world.
    EXPECT_NE(text.find("--new-world"), std::string::npos);
    // The folder is removed first, so MakeGame can create a file named Monsters in its place.
    fs::remove_all(dir / "Monsters");
    MakeGame(dir);
    EXPECT_TRUE(launcher::MissingFiles(dir).empty());
}

TEST_F(LauncherTest, TheUserWorldIsCopiedOnceAndRemadeOnRequest) {
    const fs::path built = root / "build" / "world";
    const fs::path user = root / "share" / "Tellur2" / "world";
    // The default world's files all hold "fresh". keep-me and world.new-0 are unrelated siblings
    // that the copy must leave alone.
    MakeGame(built, "fresh");
    Touch(built / "monx20", "fresh");
    Touch(root / "share" / "Tellur2" / "keep-me");
    Touch(root / "share" / "Tellur2" / "world.new-0" / "not-ours");

    // An empty return means success. Afterwards the copy must hold every required file.
    EXPECT_EQ(launcher::PrepareUserWorld(built, user, false), "");
    EXPECT_TRUE(launcher::MissingFiles(user).empty());

    // The player's progress stays on the next start...
    Touch(user / "mapx20", "played");
    Touch(user / "player", "hero");
    // Without newWorld, an existing copy is kept, so the played map survives.
    EXPECT_EQ(launcher::PrepareUserWorld(built, user, false), "");
    EXPECT_EQ(Read(user / "mapx20"), "played");

    // ... and --new-world replaces the whole copy, and only it, but keeps the
    // character.
    Touch(user / "monx20", "moved");
    // With newWorld, the copy is rebuilt from built: both the map and monx20 go back to "fresh",
    // while player keeps "hero" and built itself is not modified.
    EXPECT_EQ(launcher::PrepareUserWorld(built, user, true), "");
    EXPECT_EQ(Read(user / "mapx20"), "fresh");
    EXPECT_EQ(Read(user / "monx20"), "fresh");
    EXPECT_EQ(Read(user / "player"), "hero");
    EXPECT_TRUE(fs::exists(root / "share" / "Tellur2" / "keep-me"));
    EXPECT_TRUE(fs::exists(root / "share" / "Tellur2" / "world.new-0" / "not-ours"));
    EXPECT_EQ(Read(built / "mapx20"), "fresh");
    int entries = 0;
    // Each existing entry adds 1. A count of exactly 3 means no extra folder or file is left
    // beside the world.
    for (const auto& e : fs::directory_iterator(root / "share" / "Tellur2")) entries += e.exists();
    EXPECT_EQ(entries, 3);  // keep-me, world, and the folder that was there before
}

TEST_F(LauncherTest, AMissingDefaultWorldIsReportedAndChangesNothing) {
    const fs::path user = root / "share" / "world";
    MakeGame(user, "mine");
    // A missing default world gives an error that names its path, and the existing copy keeps its
    // "mine" contents even though newWorld was asked for.
    const std::string error = launcher::PrepareUserWorld(root / "no-build" / "world", user, true);
    EXPECT_NE(error.find((root / "no-build" / "world").string()), std::string::npos);
    EXPECT_EQ(Read(user / "mapx20"), "mine");
    // Without newWorld, the existing copy is enough, so the missing default world is not an error.
    EXPECT_EQ(launcher::PrepareUserWorld(root / "no-build" / "world", user, false),
              "");  // a copy exists
}

// ---- The program's command line ----

namespace {

// exitCode stays -1 when the program timed out or did not exit normally, so such a run fails every
// exit-code check.
struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

// Runs the built program in `cwd` with its per-user data under `dataHome`.
// Without a display it stops before the window, after choosing its folder.
ProgramRun RunProgram(const QStringList& arguments, const fs::path& cwd, const fs::path& dataHome) {
    // The display variables are removed, so the program cannot open its window. XDG_DATA_HOME
    // sends its per-user data into the test's folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dataHome.string()));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(cwd.string()));
    process.start(QStringLiteral(TELLUR2_PROGRAM), arguments);
    ProgramRun run;
    // The program gets 60 seconds. On a timeout or crash it is killed and waited for, and the run
    // is returned with -1 and empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

}  // namespace

class CommandLineTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        cwd = root / "cwd";  // holds no game
        dataHome = root / "data-home";
        fs::create_directories(cwd);
        // The expected world path is built from this test program's organisation and application
        // names under dataHome, since the launched program runs with dataHome as its
        // XDG_DATA_HOME.
        userWorld = dataHome / QCoreApplication::organizationName().toStdString() /
                    QCoreApplication::applicationName().toStdString() / "world";
    }
    ProgramRun Run(const QStringList& arguments) { return RunProgram(arguments, cwd, dataHome); }
    fs::path cwd, dataHome, userWorld;
};

TEST_F(CommandLineTest, VersionAndKeysPrintAndTouchNoFolder) {
    const ProgramRun version = Run({QStringLiteral("--version")});
    // --version prints the application name and version on one line and exits with 0.
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out,
              QCoreApplication::applicationName().toStdString() + " " + TELLUR2_VERSION + "\n");

    const ProgramRun keys = Run({QStringLiteral("--keys")});
    EXPECT_EQ(keys.exitCode, 0);
    // --keys prints the same markdown that CommandKeysMarkdown returns, and nothing on standard
    // error.
    EXPECT_EQ(keys.out, CommandKeysMarkdown());
    EXPECT_EQ(keys.err, "");

    // Neither looked for a game nor made the per-user world.
    EXPECT_FALSE(fs::exists(dataHome));
}

TEST_F(CommandLineTest, DataNamesTheFolderThatIsCheckedAndPlayed) {
    const fs::path none = root / "no-such-folder";
    const fs::path partial = root / "partial";
    const fs::path game = root / "game";
    Touch(partial / "mapx20");
    MakeGame(game);
    // A game in the current folder too: --data comes first.
    MakeGame(cwd);
    struct Case {
        fs::path dir;
        std::vector<std::string> said;  // what standard error holds
    };
    // Each case lists text that must appear in standard error. For partial, this is its path and
    // the first two required names, which it lacks because it holds only mapx20.
    const Case cases[] = {
        {none, {"tellur2: The folder " + none.string() + " does not exist.\n"}},
        {partial, {partial.string(), launcher::RequiredFiles[0], launcher::RequiredFiles[1]}},
        // Found complete: only the missing display stops it.
        {game, {"tellur2: No display to open the game window on (DISPLAY is not set).\n"}},
    };
    for (const Case& c : cases) {
        const ProgramRun run =
            Run({QStringLiteral("--data"), QString::fromStdString(c.dir.string())});
        // All three cases exit with 1: no folder, missing files, and a complete game stopped only
        // by the missing display.
        EXPECT_EQ(run.exitCode, 1) << c.dir;
        for (const std::string& text : c.said)
            EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    }
    // Running with --data never creates the per-user world.
    EXPECT_FALSE(fs::exists(userWorld));

    // --data needs its folder.
    const ProgramRun bare = Run({QStringLiteral("--data")});
    // --data without a folder must fail with a nonzero exit and an error that mentions data.
    EXPECT_NE(bare.exitCode, 0);
    EXPECT_NE(bare.err.find("data"), std::string::npos) << bare.err;
}

TEST_F(CommandLineTest, NewWorldRemakesTheUserWorldKeepingTheCharacter) {
    const ProgramRun first = Run({QStringLiteral("--new-world")});
    EXPECT_NE(first.out.find("Made a fresh copy of the default world."), std::string::npos)
        << first.out << first.err;
    ASSERT_TRUE(fs::is_directory(userWorld));
    EXPECT_TRUE(launcher::MissingFiles(userWorld).empty());
    // The fresh map's contents are kept, so the remade copy can later be compared against them.
    const std::string map = Read(userWorld / "mapx20");

    Touch(userWorld / "mapx20", "played");
    Touch(userWorld / "player", "hero");
    // A plain start keeps what was played ...
    const ProgramRun plain = Run({});
    EXPECT_EQ(plain.out.find("Made a fresh copy"), std::string::npos);
    EXPECT_EQ(Read(userWorld / "mapx20"), "played");
    // ... --new-world makes the world afresh, even with a game in the current
    // folder, and keeps the character.
    MakeGame(cwd, "here");
    const ProgramRun again = Run({QStringLiteral("--new-world")});
    EXPECT_NE(again.out.find("Made a fresh copy of the default world."), std::string::npos);
    // After a second --new-world, the map again equals the first fresh copy. The character file
    // and the game in cwd are untouched.
    EXPECT_EQ(Read(userWorld / "mapx20"), map);
    EXPECT_EQ(Read(userWorld / "player"), "hero");
    EXPECT_EQ(Read(cwd / "mapx20"), "here");
    // Stopped only by the missing display.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("No display"), std::string::npos) << again.err;
}

TEST_F(CommandLineTest, DataAndNewWorldTogetherAreRefusedAndChangeNothing) {
    const fs::path game = root / "game";
    MakeGame(game, "mine");
    // Both argument orders are tried, so the refusal does not depend on which option comes first.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--data"), QString::fromStdString(game.string()),
                      QStringLiteral("--new-world")},
          QStringList{QStringLiteral("--new-world"), QStringLiteral("--data"),
                      QString::fromStdString(game.string())}}) {
        const ProgramRun run = Run(arguments);
        // The refusal exits with 2, prints exactly this one line on standard error and nothing on
        // standard output.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err,
                  "tellur2: --new-world replaces your copy of the default world and cannot be "
                  "combined with --data.\n");
        EXPECT_EQ(run.out, "");
    }
    // Nothing is created under dataHome, and the named game keeps its "mine" contents.
    EXPECT_FALSE(fs::exists(dataHome));
    EXPECT_EQ(Read(game / "mapx20"), "mine");
}
