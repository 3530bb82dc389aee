// Scripts run in process: exit codes and reports, the play folder, outputs,
// and the same run twice.

#include <QImage>
#include <sstream>

#include "core/random.h"
#include "core/tiles.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "runner/runner.h"
#include "test_support.h"

using namespace runner;
namespace fs = std::filesystem;

namespace {

constexpr const char* Quiet = "seed 1\nset setting.Settings.FirstTime 0\n";
// Queues the character dialog's answers after leaving the title; pressing C then uses them and
// saves a player named ADA.
constexpr const char* MakeCharacter =
    "press Esc\n"
    "dialog \"Ada\" 15 15 15 15 15 15 female elf wizard\n"
    "press C\n";

// Runs scripts in process through RunScriptText or RunMain and captures both output streams as
// strings. Each test has its own scratch folder with a data folder under it.
class RunnerRun : public ::testing::Test {
protected:
    struct Result {
        int code;
        std::string out;
        std::string err;
    };

    // The data folder exists from the start, because a --data folder that does not exist is an
    // error.
    RunnerRun() { fs::create_directories(Data()); }

    fs::path Data() const { return dir.Path() / "data"; }

    // Data and output folders are filled in only when left unset. The script is named t.t2s, which
    // starts every report.
    Result Run(const std::string& text, RunOptions options = {}) {
        if (!options.dataDir) options.dataDir = Data();
        if (options.outputDir.empty()) options.outputDir = dir.Path();
        std::ostringstream out, err;
        const int code = RunScriptText(text, "t.t2s", options, out, err);
        return {code, out.str(), err.str()};
    }

    // The program name comes first, as in a real argv. Each pointer refers to a string in args,
    // which outlives the call.
    Result Main(std::vector<std::string> args) {
        args.insert(args.begin(), "tellur2-run");
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        const int code = RunMain(static_cast<int>(argv.size()), argv.data(), out, err);
        return {code, out.str(), err.str()};
    }

    ScratchDir dir;
};

// Reads a whole file into a string so that contents can be compared byte for byte.
std::string Slurp(const fs::path& path) {
    const auto bytes = ReadFile(path.string());
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// A passing script returns ExitPassed, writes nothing to the error stream and reports t.t2s: ok.
TEST_F(RunnerRun, PassingScriptExitsZero) {
    const Result r =
        Run(std::string(Quiet) + "press Esc\nexpect GameMode 2\nexpect line.0 \"CMD: \"\n");
    EXPECT_EQ(r.code, ExitPassed) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("t.t2s: ok"), std::string::npos);
}

TEST_F(RunnerRun, FirstFailedExpectationStopsTheScript) {
    const Result r = Run(std::string(Quiet) +   // lines 1, 2
                         "press Esc\n"          // 3
                         "expect GameMode 3\n"  // 4: fails, found 2
                         "expect GameMode 7\n"  // never run
                         "dump after.json\n");
    EXPECT_EQ(r.code, ExitFailed);
    EXPECT_EQ(r.err, "t.t2s:4: expected GameMode 3 (Play), found 2 (TitleMenu)\n");
    EXPECT_FALSE(fs::exists(dir.File("after.json")));
}

TEST_F(RunnerRun, FailureReportsShowValuesAsTheScriptWritesThem) {
    const struct {
        const char* check;
        const char* report;
    } cases[] = {
        {"expect line.0 \"CMD: PASS\"", "expected line.0 \"CMD: PASS\", found \"CMD: \""},
        {"expect name \"A\\\"B\"", "expected name \"A\\\"B\", found \"\""},
        {"expect setting.Settings.ColorMap1 1",
         "expected setting.Settings.ColorMap1 1, found no such setting"},
        {"expect setting.Settings.FirstTime 1", "expected setting.Settings.FirstTime 1, found 0"},
        {"expect timer.102 1", "expected timer.102 1, found 0"},
        // A number the game names shows its name too.
        {"expect PromptState FreeText", "expected PromptState 8 (FreeText), found 0 (Command)"},
        {"expect GameMode 4", "expected GameMode 4, found 0 (Introduction)"},
        {"expect-file player 0000000000000000000000000000000000000000000000000000000000000000",
         "expected file \"player\" "
         "0000000000000000000000000000000000000000000000000000000000000000, found no file"},
    };
    for (const auto& c : cases) {
        const Result r = Run(std::string(Quiet) + c.check + "\n");
        EXPECT_EQ(r.code, ExitFailed) << c.check;
        EXPECT_EQ(r.err, std::string("t.t2s:3: ") + c.report + "\n");
    }
}

// Setting the generator's state, anywhere in its 32-bit range, decides the
// next draw: a step below ground then springs a trap exactly when a generator
// put in that state draws (0..255) below the level. A value past the range is
// a script mistake.
TEST_F(RunnerRun, SettingTheGeneratorsStateDecidesTheNextDraw) {
    // States run from 0 up to 4294967295, the top of the 32-bit range. The counters make sure the
    // cases cover both a trap and a safe step.
    const struct {
        uint32_t state;
        int level;
    } cases[] = {{0, 13}, {67, 13}, {4294967288u, 12}, {4294967288u, 13}, {4294967295u, 13}};
    int traps = 0, safe = 0;
    for (const auto& c : cases) {
        Random generator;
        // Seeding a Random with the state the script sets and drawing Below(256) predicts the
        // game's next draw.
        generator.Seed(c.state);
        const bool trap = generator.Below(256) < c.level;
        (trap ? traps : safe)++;
        std::ostringstream script;
        // The player stands at (5, 5) facing 0 with floor at (6, 5). The state is set last, just
        // before the step, and a trap shows as tools falling to 0.
        script << Quiet << "press Esc\n"
               << "set GameMode Play\nset location \"25\"\nset dungeonLevel " << c.level
               << "\nset x 5\nset y 5\nset facing 0\n"
               << "set cell." << c.level << ".6.5 0\n"  // open floor ahead
               << "set torchTurns 10\nset tools 1\n"
               << "set randomState " << c.state << "\n"
               << "press Up\nexpect x 6\n"
               << "expect tools " << (trap ? 0 : 1) << "\n";  // a trap takes the tools
        const Result r = Run(script.str());
        EXPECT_EQ(r.code, ExitPassed) << c.state << " on level " << c.level << ": " << r.err;
    }
    EXPECT_GT(traps, 0);  // the cases see both outcomes
    EXPECT_GT(safe, 0);
    // 4294967296 is one past the 32-bit range.
    EXPECT_EQ(Run(std::string(Quiet) + "set randomState 4294967296\n").code, ExitError);
}

TEST_F(RunnerRun, ScriptMistakeExitsTwoBeforeAnythingRuns) {
    const Result r = Run("dump before.json\npress Esc\npress Nope\n");
    EXPECT_EQ(r.code, ExitError);
    // rfind at position 0 checks that the error output starts with this report.
    EXPECT_EQ(r.err.rfind("t.t2s:3: error: unknown key", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(dir.File("before.json")));
}

// A script's includes play in their place, and what goes wrong in one is
// reported at the included file's own line.
TEST_F(RunnerRun, IncludedLinesPlayInPlaceAndReportTheirOwnFileAndLine) {
    // The main script names the prelude without a folder, and both files are in the scratch
    // folder.
    const fs::path prelude = dir.File("prelude.t2s");
    const std::string main = (dir.Path() / "main.t2s").string();
    RunOptions options;
    options.dataDir = Data();
    options.outputDir = dir.Path();
    const auto run = [&](const std::string& preludeText, const std::string& text) {
        WriteTextFile(prelude, preludeText);
        std::ostringstream out, err;
        const int code = RunScriptText(text, main, options, out, err);
        return Result{code, out.str(), err.str()};
    };
    // Reports from the prelude begin with its own path, with forward slashes as generic_string
    // gives them.
    const std::string where = prelude.generic_string() + ":";

    // The prelude's seed and setting lines prepare the start as the script's own would.
    Result r = run(std::string(Quiet) + "press Esc\n", "include prelude.t2s\nexpect GameMode 2\n");
    EXPECT_EQ(r.code, ExitPassed) << r.err;
    EXPECT_EQ(r.out.find("message box"), std::string::npos) << r.out;

    // The failing expect is the prelude's fourth line: the two Quiet lines, Esc, then the expect.
    r = run(std::string(Quiet) + "press Esc\nexpect GameMode 3\n", "include prelude.t2s\n");
    EXPECT_EQ(r.code, ExitFailed);
    EXPECT_EQ(r.err, where + "4: expected GameMode 3 (Play), found 2 (TitleMenu)\n");

    r = run("press Esc\npress Nope\n", "include prelude.t2s\n");
    EXPECT_EQ(r.code, ExitError);
    EXPECT_EQ(r.err.rfind(where + "2: error: unknown key", 0), 0u) << r.err;

    r = run(std::string(Quiet) + "menu exit\npress Esc\n", "include prelude.t2s\n");
    EXPECT_EQ(r.code, ExitPassed) << r.err;
    EXPECT_NE(r.out.find(where + "3: the game has closed: 1 command(s)"), std::string::npos)
        << r.out;
}

// The runner plays on a copy of the data folder. The source player file keeps its bytes, while
// keepDir gets the 256-byte file with ADA and a zero byte at its start, and mapx20 is copied along
// unchanged.
TEST_F(RunnerRun, PlaysOnACopyAndKeepsTheResultsWhenAsked) {
    WriteTextFile((Data() / "mapx20").string(), "abc");
    WriteTextFile((Data() / "player").string(), std::string(256, '\0'));  // holds no character
    const std::string sourcePlayer = Slurp(Data() / "player");
    RunOptions options;
    options.keepDir = dir.Path() / "kept";
    const Result r = Run(std::string(Quiet) + MakeCharacter +
                             "expect-file mapx20 "
                             "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n",
                         options);
    EXPECT_EQ(r.code, ExitPassed) << r.err;
    // The source folder is untouched; the kept copy holds the new character.
    EXPECT_EQ(Slurp(Data() / "player"), sourcePlayer);
    const std::string kept = Slurp(dir.Path() / "kept" / "player");
    ASSERT_EQ(kept.size(), 256u);
    EXPECT_EQ(kept.substr(0, 4), std::string("ADA\0", 4));
    EXPECT_EQ(Slurp(dir.Path() / "kept" / "mapx20"), "abc");
}

TEST_F(RunnerRun, FileExpectationsSeeThePlayFolder) {
    WriteTextFile((Data() / "abc").string(), "abc");
    const Result r =
        Run(std::string(Quiet) +
            "expect-file abc ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"
            "expect-file abc BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\n"
            "expect-no-file player\n" +
            MakeCharacter + "expect-no-file player\n");
    EXPECT_EQ(r.code, ExitFailed);
    EXPECT_EQ(r.err, "t.t2s:9: expected no file \"player\", found a file of 256 bytes\n");
}

// color.0 holds 0x00BBGGRR, so 0xFF00AA is blue FF and red AA, and the image reads it as RRGGBB
// 0xAA00FF. Shots are taken at the client size: 640 by 400 by default, 960 by 600 after menu
// zoom3, or the size set in RunOptions.
TEST_F(RunnerRun, ShotIsTheComposedFrameAtTheClientSize) {
    // Colour 0 fills the frame; the map holds 0x00BBGGRR.
    const std::string script = std::string(Quiet) +
                               "set color.0 16711850\n"  // 0xFF00AA
                               "shot shots/default.png\n"
                               "menu zoom3\nshot shots/zoom3.png\n";
    ASSERT_EQ(Run(script).code, ExitPassed);
    const struct {
        const char* file;
        int width;
        int height;
    } cases[] = {{"shots/default.png", 640, 400}, {"shots/zoom3.png", 960, 600}};
    for (const auto& c : cases) {
        const QImage image(QString::fromStdString((dir.Path() / c.file).string()));
        ASSERT_FALSE(image.isNull()) << c.file;
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, 0xAA00FFu) << c.file;
        EXPECT_EQ(image.pixel(c.width - 1, c.height - 1) & 0xFFFFFFu, 0xAA00FFu) << c.file;
    }
    RunOptions small;
    small.width = 320;
    small.height = 200;
    ASSERT_EQ(Run(std::string(Quiet) + "shot small.png\n", small).code, ExitPassed);
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("small.png").string())).size(),
              QSize(320, 200));
}

// The script mixes keys, a wait, direct sets of the map and a creature, and a menu colour change.
// Two runs must produce dumps and shots that match byte for byte.
TEST_F(RunnerRun, SameSeedDataAndScriptGiveTheSameBytes) {
    WriteTextFile((Data() / "mapx20").string(), std::string(4096, '\x08'));
    const auto script = [](const std::string& tag) {
        return std::string(Quiet) + MakeCharacter +
               "press P\nwait 12345\nset sleepTurns 2\npress Q Q\n"
               "set map.3.4 77\nset creature.5.hp 9\nmenu red\n"
               "dump " +
               tag + ".json\nshot " + tag + ".png\n";
    };
    ASSERT_EQ(Run(script("first")).code, ExitPassed);
    ASSERT_EQ(Run(script("second")).code, ExitPassed);
    const std::string first = Slurp(dir.File("first.json"));
    EXPECT_EQ(first, Slurp(dir.File("second.json")));
    // sleepTurns ends at 0 after being set to 2 and two Q presses, and menu red leaves ColorMap1
    // at 49152, which is 0x00C000, the value scheme 1 stores.
    EXPECT_EQ(Slurp(dir.File("first.png")), Slurp(dir.File("second.png")));
    // The dump holds what the script did, in the language's names.
    for (const char* entry :
         {"\"GameMode\": 3,", "\"name\": \"ADA\",", "\"map.3.4\": 77,", "\"creature.5.hp\": 9,",
          "\"sleepTurns\": 0,", "\"timer.102\": 1,", "\"setting.Settings.ColorMap1\": 49152"})
        EXPECT_NE(first.find(entry), std::string::npos) << entry;
}

// menu exit ends the run with ExitPassed, and the GameMode 99 expect after it, which would fail,
// is reported as not run.
TEST_F(RunnerRun, ExitEndsTheScriptSuccessfully) {
    const Result r = Run(std::string(Quiet) + "menu exit\nexpect GameMode 99\n");
    EXPECT_EQ(r.code, ExitPassed) << r.err;
    EXPECT_NE(r.out.find("t.t2s:3: the game has closed: 1 command(s) after it are not run"),
              std::string::npos)
        << r.out;
}

TEST_F(RunnerRun, UnansweredBoxesAndDialogsAreLogged) {
    const Result r = Run("seed 1\npress Esc C\nanswer yes\n");
    EXPECT_EQ(r.code, ExitPassed) << r.err;
    // The first-run message takes its default at the start (line 2).
    EXPECT_NE(r.out.find("t.t2s:2: message box \"Tellur II\": \"This is the first time"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("-> ok (no answer queued: the default button)"), std::string::npos);
    EXPECT_NE(r.out.find("t.t2s:2: character dialog: no dialog answer queued, so it is cancelled"),
              std::string::npos);
    EXPECT_NE(r.out.find("1 queued answer(s) were never asked for"), std::string::npos);
}

// Dialog answers are taken in order: the first C uses Bo's and the second uses Ada's. Bo's
// unallocated points bring a question, which takes the queued no, so no player file is written.
TEST_F(RunnerRun, DialogAnswersAreUsedInOrder) {
    const Result r =
        Run(std::string(Quiet) +
            "press Esc\n"
            "dialog \"Bo\" 10 10 10 10 10 10 male human thief\n"  // 30 left: asks
            "dialog \"Ada\" 15 15 15 15 15 15 female elf wizard\n"
            "answer no\n"
            "press C\n"  // Bo, refused at the question
            "expect-no-file player\n"
            "press C\n"  // Ada
            "press P\n"
            "expect name \"ADA\"\nexpect charisma 25\nexpect agility 20\nexpect intelligence 25\n");
    EXPECT_EQ(r.code, ExitPassed) << r.err << r.out;
    EXPECT_NE(r.out.find("\"Not all points are allocated, are you sure you want to save this "
                         "character?\" -> no"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("character dialog: not accepted"), std::string::npos);
}

// Output paths are relative to the output folder, and missing folders such as out/deep are
// created.
TEST_F(RunnerRun, OutputsGoBelowTheOutputFolder) {
    const fs::path startDir = fs::current_path();
    const Result r = Run(std::string(Quiet) + "dump out/deep/d.json\n");
    ASSERT_EQ(r.code, ExitPassed) << r.err;
    EXPECT_TRUE(fs::exists(dir.Path() / "out" / "deep" / "d.json"));
    // The runner never changes the working directory.
    EXPECT_EQ(fs::current_path(), startDir);
}

// Options take their value after = or as the next argument. A failing script gives ExitFailed,
// while an error in any script gives ExitError even when another script fails. A missing script,
// an unknown option, a negative seed and a malformed size are errors.
TEST_F(RunnerRun, CommandLine) {
    WriteTextFile(dir.File("pass.t2s"), std::string(Quiet) + "expect GameMode 0\n");
    WriteTextFile(dir.File("fail.t2s"), std::string(Quiet) + "expect GameMode 1\n");
    // wait takes a number, so this line is a mistake.
    WriteTextFile(dir.File("bad.t2s"), "wait soon\n");
    const std::string data = "--data=" + Data().string();
    const std::string pass = dir.File("pass.t2s").string(), fail = dir.File("fail.t2s").string(),
                      bad = dir.File("bad.t2s").string();
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;  // in the error output
    } cases[] = {
        {{data, pass}, ExitPassed, ""},
        {{"--data", Data().string(), "--seed", "7", "--size", "320x200", pass}, ExitPassed, ""},
        {{data, pass, fail},
         ExitFailed,
         "fail.t2s:3: expected GameMode 1 (Demonstration), found 0 (Introduction)"},
        {{data, fail, bad, pass}, ExitError, "bad.t2s:1: error:"},
        {{}, ExitError, "no script given"},
        {{data}, ExitError, "no script given"},
        {{"--bogus", pass}, ExitError, "unknown option --bogus"},
        {{"--seed", "-1", pass}, ExitError, "--seed"},
        {{"--size", "0x200", pass}, ExitError, "--size"},
        {{"--size", "640", pass}, ExitError, "--size"},
        {{"--data"}, ExitError, "--data needs a value"},
        {{data, "missing.t2s"}, ExitError, "missing.t2s: error: cannot read"},
        {{"--data", "no-such-folder", pass}, ExitError, "is not a folder"},
    };
    for (const auto& c : cases) {
        const Result r = Main(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(r.code, c.code) << joined << "\n" << r.err;
        // find of an empty string always matches, so for the passing cases only the exit code is
        // checked.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << joined << "\n" << r.err;
    }
}

// With several scripts, --keep gives each one a subfolder named after the script without its
// extension. two.t2s makes no character, so its folder has no player file.
TEST_F(RunnerRun, SeveralScriptsKeepTheirFilesApart) {
    WriteTextFile(dir.File("one.t2s"), std::string(Quiet) + MakeCharacter);
    WriteTextFile(dir.File("two.t2s"), std::string(Quiet));
    const Result r = Main({"--data", Data().string(), "--keep", dir.File("kept").string(),
                           dir.File("one.t2s").string(), dir.File("two.t2s").string()});
    ASSERT_EQ(r.code, ExitPassed) << r.err;
    EXPECT_TRUE(fs::exists(dir.Path() / "kept" / "one" / "player"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "kept" / "two"));
    EXPECT_FALSE(fs::exists(dir.Path() / "kept" / "two" / "player"));
}

// A new character enters a small dungeon from the surface, lights a torch,
// walks its corridor and climbs back out by the ladder of level 0: a fixture
// world of two maps, written here.
TEST_F(RunnerRun, ANewCharacterWalksThroughAFixtureDungeon) {
    // The surface is all open land except a dungeon entrance at (21, 20). Level 0 of the dungeon
    // is solid except the ladder at (5, 5) and floor from (6, 5) to (9, 5).
    std::vector<uint8_t> surface(4096, static_cast<uint8_t>(TileByte(Tile::OpenLand)));
    surface[SurfaceCell(21, 20)] = static_cast<uint8_t>(TileByte(Tile::Dungeon));
    std::vector<uint8_t> dungeon(4096, static_cast<uint8_t>(Cell::Solid));
    dungeon[DungeonCell(0, 5, 5)] = Cell::LadderUp;  // the arrival square, and the way out
    for (int x = 6; x <= 9; ++x) dungeon[DungeonCell(0, x, 5)] = Cell::Floor;
    WriteFile((Data() / "mapx20").string(), surface);
    WriteFile((Data() / "mapx25").string(), dungeon);

    // Facing south from (7, 5), the square ahead is solid, so Up leaves the player in place. Left
    // turns back to east, and each Down steps one square west.
    const Result r = Run(std::string(Quiet) + MakeCharacter +
                         "press P\n"
                         "press Right\n"  // onto the dungeon's entrance
                         "press E\n"
                         "expect location \"25\"\n"
                         "expect x 5\nexpect y 5\nexpect dungeonLevel 0\nexpect facing 0\n"
                         "press I\n"  // a new character carries torches
                         "expect torches 3\n"
                         "press Up Up\n"  // forward along the corridor, east
                         "expect x 7\n"
                         "press Right\n"  // turn to face south: a wall ahead
                         "press Up\n"
                         "expect x 7\nexpect y 5\n"
                         "press Left Down Down\n"  // face east again, back two
                         "expect x 5\n"
                         "press K\n"  // up the ladder of level 0: the surface
                         "expect location \"20\"\n"
                         "expect x 21\nexpect y 20\n");
    // Logged boxes and dialogs go to standard output, so both streams go into the failure message.
    EXPECT_EQ(r.code, ExitPassed) << r.err << r.out;
}
