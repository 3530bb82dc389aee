// The runner's saved states: in every mode, play after `state load` goes on
// exactly as play went on after `state save` (the same dump, generator
// included), and a state file beside a script loads by its name. The places
// are reached by laying their entrances with `set` at the start square, so
// the cases hold on any world that has the places' files.

#include <sstream>

#include "core/tiles.h"
#include "data/default_world.h"
#include "hosting/saved_state.h"
#include "runner/runner.h"
#include "test_support.h"

using namespace runner;
namespace fs = std::filesystem;

namespace {

std::string Lay(int x, int y, int tile) {
    return "set map." + std::to_string(x) + "." + std::to_string(y) + " " +
           std::to_string(TileByte(tile)) + "\n";
}

const std::string StateCharacter =
    "seed 5\n"
    "set setting.Settings.FirstTime 0\n"
    "press Esc\n"
    "dialog \"Ada\" 20 10 15 15 15 15 female elf fighter\n"
    "press C P\n"
    "expect GameMode Play\n";

// Keys, idle passes and ticks: every timer of the mode fires on the way.
const std::string StatePlay =
    "press P Up Left P Right\n"
    "wait 5300\n"
    "press Down A Left\n"
    "wait 900\n";

class RunnerState : public ::testing::Test {
protected:
    struct Result {
        int code;
        std::string out;
        std::string err;
    };
    Result Run(const std::string& text, const fs::path& script = "t.t2s") {
        RunOptions options;
        options.dataDir = BuildTreeWorld();
        options.outputDir = dir.Path();
        std::ostringstream out, err;
        const int code = RunScriptText(text, script.string(), options, out, err);
        return {code, out.str(), err.str()};
    }
    std::string Dumped(const std::string& name) {
        const std::vector<uint8_t> bytes = ReadFile(dir.File(name));
        return std::string(bytes.begin(), bytes.end());
    }
    ScratchDir dir;
};

// The first line where two dumps differ, or "".
std::string DumpDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "";
        if (moreLeft != moreRight || l != r)
            return "line " + std::to_string(line) + ": " + (moreLeft ? l : "(end)") + " / " +
                   (moreRight ? r : "(end)");
    }
}

}  // namespace

TEST_F(RunnerState, PlayAfterALoadGoesOnAsAfterTheSaveInEveryMode) {
    ASSERT_TRUE(fs::exists(BuildTreeWorld())) << "the default world is not built";
    struct Case {
        const char* mode;
        std::string reach;  // from a new character in play on the start square
        bool playChanges;   // whether the keys and the clock change the game
    };
    const Case cases[] = {
        {"on foot, among the world's creatures", "expect location \"20\"\n", true},
        {"in a town", Lay(20, 20, Tile::Town) + "press E\nexpect location \"22\"\n", true},
        {"in a dungeon by torchlight",
         Lay(20, 20, Tile::Dungeon) + "press E\nset torches 2\npress I\nexpect location \"25\"\n",
         true},
        {"flying a plane", "set vehicle 3\nset items.11 1\npress L\nexpect PromptState Flight\n",
         true},
        {"in space",
         "set vehicle 4\nset items.15 3\nset armour 5\npress L\nexpect PromptState Space\n", true},
        {"dead",
         Lay(19, 20, Tile::OpenLand) +
             "set food 1\nset foodTick 4\npress Left\nexpect GameMode Dead\n",
         false},
        {"in the ending",
         Lay(20, 21, Tile::Vezur) +
             "set creature.20.x 20\nset creature.20.y 21\nset creature.20.tile " +
             std::to_string(TileByte(Tile::Vezur)) +
             "\nset creature.20.hp 2\nset creature.20.ground 8\nset agility 80\n"
             "press A Down\nexpect GameMode Ending\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const Result result = Run(StateCharacter + c.reach +
                                  "state save here\n"
                                  "dump saved.json\n" +
                                  StatePlay +
                                  "dump first.json\n"
                                  "state load here\n"
                                  "dump loaded.json\n" +
                                  StatePlay + "dump second.json\n");
        ASSERT_EQ(result.code, ExitPassed) << result.err << result.out;
        EXPECT_EQ(DumpDifference(Dumped("saved.json"), Dumped("loaded.json")), "");
        EXPECT_EQ(DumpDifference(Dumped("first.json"), Dumped("second.json")), "");
        if (c.playChanges) {
            EXPECT_NE(Dumped("saved.json"), Dumped("first.json"));
        }
    }
}

TEST_F(RunnerState, AStateFileBesideTheScriptLoadsByItsName) {
    // A state made in a game of the same world: the character on a square of
    // its own, with a message of its own.
    const fs::path play = dir.Path() / "play";
    fs::copy(BuildTreeWorld(), play, fs::copy_options::recursive);
    ScriptHost host;
    host.SkipFirstRunMessage();
    host.fixedTime = 1;
    {
        CTellur2View view(host, play);
        view.GameMode = Mode::Play;
        view.player.x = 33;
        view.player.y = 12;
        view.player.name = "FROMFILE";
        view.messageLines[1] = "SAVED ELSEWHERE";
        SavedState saved = SaveState(view, host, 0);
        ASSERT_EQ(saved.error, "");
        ASSERT_EQ(WriteStateFile(dir.Path() / "scripts" / "there.t2state", saved.bytes), "");
    }
    const std::string script = StateCharacter +
                               "state load there\n"
                               "expect x 33\n"
                               "expect y 12\n"
                               "expect name FROMFILE\n"
                               "expect line.1 \"SAVED ELSEWHERE\"\n"
                               // A save of the same name after that shadows the file.
                               "set x 5\n"
                               "state save there\n"
                               "set x 6\n"
                               "state load there\n"
                               "expect x 5\n";
    const Result result = Run(script, dir.Path() / "scripts" / "s.t2s");
    EXPECT_EQ(result.code, ExitPassed) << result.err << result.out;

    // A damaged state file is a mistake of the script: nothing runs.
    std::vector<uint8_t> damaged = ReadFile(dir.Path() / "scripts" / "there.t2state");
    damaged[damaged.size() / 2] ^= 1;
    WriteFile(dir.Path() / "scripts" / "there.t2state", damaged);
    const Result refused = Run(script, dir.Path() / "scripts" / "s.t2s");
    EXPECT_EQ(refused.code, ExitError);
    EXPECT_NE(refused.err.find("checksum"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");  // the game never started
}
