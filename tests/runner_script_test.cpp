// The script language as read: words and quotes, commands and their
// arguments, and mistakes reported with their line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_view.h"
#include "hosting/script.h"
#include "test_support.h"

using namespace runner;
namespace fs = std::filesystem;

namespace {

std::vector<std::pair<std::string, bool>> Split(const std::string& line) {
    std::vector<Word> words;
    const auto error = SplitWords(line, 1, words);
    EXPECT_FALSE(error) << line << ": " << (error ? error->message : "");
    std::vector<std::pair<std::string, bool>> out;
    for (const Word& w : words) out.emplace_back(w.text, w.quoted);
    return out;
}

// Parses under the name "t.t2s" and records an error as a non-fatal failure showing the script and
// message. The script is returned either way, so a later count check fails too rather than the
// test stopping here.
Script Parse(const std::string& text) {
    ParseResult result = ParseScript(text, "t.t2s");
    EXPECT_FALSE(result.error) << text << "\n" << (result.error ? result.error->message : "");
    return result.script;
}

}  // namespace

TEST(RunnerWords, BlanksQuotesEscapesAndComments) {
    using Words = std::vector<std::pair<std::string, bool>>;
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"press A  B", {{"press", false}, {"A", false}, {"B", false}}},
        {"\twait\t10\r", {{"wait", false}, {"10", false}}},
        {"  expect line.0   \"CMD: PASS\"  # a comment",
         {{"expect", false}, {"line.0", false}, {"CMD: PASS", true}}},
        {"set x 5#no blank needed", {{"set", false}, {"x", false}, {"5", false}}},
        {"# only a comment", {}},
        {"", {}},
        {"expect name \"\"", {{"expect", false}, {"name", false}, {"", true}}},
        {"type \"#not a comment\"", {{"type", false}, {"#not a comment", true}}},
        {R"(x "say \"hi\" \\ now")", {{"x", false}, {R"(say "hi" \ now)", true}}},
        {R"(x "\x41\x7f\x00")", {{"x", false}, {std::string("A\x7f\0", 3), true}}},
        {"\"setting.Window size.Rect\" \"a\"#c", {{"setting.Window size.Rect", true}, {"a", true}}},
    };
    // Streaming the line into the failure message tells which case broke.
    for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.words) << c.line;
}

// Each line breaks one quoting rule; a quote may only open a word and must close at a word's end.
TEST(RunnerWords, MalformedQuotesAreErrors) {
    const char* lines[] = {
        "type \"open",     // unterminated
        "type \"open\\",   // a backslash at the very end
        "type a\"b\"",     // a quote inside a word
        "type \"a\"b",     // a word glued to a quoted one
        "type \"\\n\"",    // an escape the language does not have
        "type \"\\x4\"",   // a short hex escape
        "type \"\\xZZ\"",  // not hex
    };
    for (const char* line : lines) {
        std::vector<Word> words;
        const auto error = SplitWords(line, 7, words);
        ASSERT_TRUE(error) << line;
        EXPECT_EQ(error->line, 7) << line;
    }
}

TEST(RunnerParse, MistakesNameTheirLine) {
    const struct {
        const char* script;
        int line;
        const char* says;
    } cases[] = {
        {"press A\n\npress Nope\n", 3, "unknown key"},
        {"# comment\nwait -1\n", 2, "milliseconds"},
        {"wait 10 20", 1, "expected wait MS, found 2 words"},
        {"seed", 1, "expected seed N, found 0 words"},
        {"seed 4294967296", 1, "seed"},
        {"frobnicate", 1, "unknown command"},
        {"press", 1, "at least one key"},
        {"press code:256", 1, "unknown key"},
        {"press F1", 1, "unknown key"},
        {"type \"a!\"", 1, "no key types"},
        {"answer maybe", 1, "yes, no, ok or cancel"},
        {"menu zoom5", 1, "unknown menu command"},
        {"dialog \"A\" 15 15 15 15 15 15 male orc fighter", 1, "human, elf"},
        {"dialog \"A\" 15 15 15 15 15 15 man elf fighter", 1, "male or female"},
        {"dialog \"A\" 15 15 15 15 15 15 male elf bard", 1, "fighter, cleric"},
        {"dialog \"A\" 15 15", 1, "dialog cancel"},
        {"dialog \"cancel\"", 1, "dialog cancel"},
        {"expect GameMode three", 1, "decimal number"},
        {"expect GameMode +3", 1, "decimal number"},
        {"expect Gamemode 3", 1, "unknown name"},
        {"expect GameMode Bogus", 1,
         "expected a decimal number or a name of GameMode (Introduction, Demonstration, "
         "TitleMenu, Play, Statistics, Overview, Dead, Ending), found Bogus"},
        {"expect GameMode play", 1, "a name of GameMode"},                // names keep their case
        {"set PromptState Play", 1, "a name of PromptState (Command, "},  // a mode, not a prompt
        {"set vehicle Play", 1, "expected a decimal number, found Play"},
        {"expect map.64.0 1", 1, "map.X.Y"},
        {"expect map.1 1", 1, "map.X.Y"},
        {"expect cell.16.0.0 1", 1, "cell.L.X.Y"},
        {"expect line.4 \"\"", 1, "line.N"},
        {"expect weapons.10 1", 1, "weapons.N"},
        {"expect items.-1 1", 1, "items.N"},
        {"expect creature.32.x 1", 1, "creature.N.COLUMN"},
        {"expect creature.0.colour 1", 1, "COLUMN"},
        {"expect setting.Settings 1", 1, "setting.SECTION.KEY"},
        {"expect setting..Key 1", 1, "setting.SECTION.KEY"},
        {"set GameMode 9", 1, "GameMode takes 0..8"},
        {"set GameMode 4", 1, "GameMode takes one of Introduction 0, "},  // no mode has 4
        {"set currentLine 4", 1, "currentLine takes 0..3"},
        {"set velocityX -2", 1, "velocityX takes -1..1"},
        {"set map.0.0 256", 1, "takes 0..255"},
        {"set color.0 16777216", 1, "takes 0..16777215"},
        {"set timer.100 1", 1, "can only be checked"},
        {"set location \"2\"", 1, "exactly 2"},
        {"set name \"ABCDEFGHIJKLMNOPQ\"", 1, "at most 16"},
        {"set name \"A\\x00B\"", 1, "zero byte"},
        {"expect-file ../player 0000000000000000000000000000000000000000000000000000000000000000",
         1, "file name"},
        {"expect-no-file sub/player", 1, "file name"},
        {"expect-no-file \"\"", 1, "file name"},
        {"expect-file player abc", 1, "SHA-256"},
        {"shot /tmp/x.png", 1, "relative"},
        {"shot shots/../../x.png", 1, "climb"},
        {"shot x.json", 1, ".png"},
        {"shot .png", 1, ".png"},
        {"dump a.png", 1, ".json"},
        {"press A\nexpect line.0 \"open\n", 2, "unterminated quote"},
        {"state keep a", 1, "state save NAME or state load NAME"},
        {"state save", 1, "state save|load NAME"},
        {"state save ../a", 1, "letters, digits"},
        {"state load \"a b\"", 1, "letters, digits"},
        {"state load a.b", 1, "letters, digits"},
        // No save before the load, and no state file beside the script.
        {"state load nowhere\nstate save nowhere", 1, "state file \"nowhere.t2state\" does not load"},
    };
    // ASSERT stops the test at the first script that parses cleanly, since the line and message
    // checks below would dereference an empty error.
    for (const auto& c : cases) {
        const ParseResult result = ParseScript(c.script, "t.t2s");
        ASSERT_TRUE(result.error) << c.script;
        EXPECT_EQ(result.error->line, c.line) << c.script;
        EXPECT_NE(result.error->message.find(c.says), std::string::npos)
            << c.script << "\n  says: " << result.error->message;
    }
}

// Letters and named keys match in any case and map to upper-case ASCII, so "z" gives 90 and
// "ENTER" gives 13. The prefix "code:" also matches in any case and passes its number through for
// 0..255.
TEST(RunnerParse, KeysByNameAndCode) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"A", 65},     {"z", 90},    {"0", 48},     {"9", 57},         {"Enter", 13},
        {"ENTER", 13}, {"esc", 27},  {"Space", 32}, {"Left", 37},      {"Up", 38},
        {"right", 39}, {"Down", 40}, {"code:0", 0}, {"code:255", 255}, {"CODE:112", 112},
    };
    for (const auto& c : cases) {
        const auto code = KeyCode(c.name);
        ASSERT_TRUE(code) << c.name;
        EXPECT_EQ(*code, c.code) << c.name;
    }
    // Refused are an empty name, several letters, punctuation, an empty, negative or non-numeric
    // code, and names outside the set, such as Return and F1.
    for (const char* bad : {"", "AB", "!", "code:", "code:-1", "code:x", "Return", "F1"})
        EXPECT_FALSE(KeyCode(bad)) << bad;
}

TEST(RunnerParse, CommandsCarryTheirArguments) {
    const Script script = Parse(
        "seed 42\n"
        "press Esc a code:7   # three keys\n"
        "type \"Go 2\"\n"
        "\n"
        "wait 5000\n"
        "answer No\n"
        "dialog \"Ada Lee\" 40 abc 10 10 10 10 Female hobbit THIEF\n"
        "dialog cancel\n"
        "menu zoom2\n"
        "set \"setting.Window size.Rect\" \"0025 0025 0677 0475\"\n"
        "expect line.2 \"CMD: PASS\"\n"
        "expect creature.31.behaviour 129\n"
        "expect-file player 00000000000000000000000000000000000000000000000000000000000000AB\n"
        "shot out/title.PNG\n");
    ASSERT_EQ(script.commands.size(), 13u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, CommandKind::Seed);
    EXPECT_EQ(c[0].number, 42);
    // 'a' is stored as 'A'; code:7 is stored as the raw code 7.
    EXPECT_EQ(c[1].keys, (std::vector<int>{Key::Esc, 'A', 7}));
    EXPECT_EQ(c[1].line, 2);
    // Typing maps each character to its key: lower-case o becomes 'O' and the blank becomes Space.
    EXPECT_EQ(c[2].keys, (std::vector<int>{'G', 'O', Key::Space, '2'}));
    EXPECT_EQ(c[3].kind, CommandKind::Wait);
    EXPECT_EQ(c[3].line, 5);
    EXPECT_EQ(c[3].number, 5000);
    EXPECT_EQ(c[4].answer, MessageResult::No);
    EXPECT_FALSE(c[5].dialog.cancel);
    EXPECT_EQ(c[5].dialog.name, "Ada Lee");
    // An edit takes whatever is typed; the dialog's own checks judge it.
    EXPECT_EQ(c[5].dialog.attributes[1], "abc");
    // "Female", "hobbit" and "THIEF" are accepted in mixed case and stored as the numbers 1, 3 and
    // 3.
    EXPECT_EQ(c[5].dialog.gender, 1);
    EXPECT_EQ(c[5].dialog.race, 3);
    EXPECT_EQ(c[5].dialog.playerClass, 3);
    EXPECT_TRUE(c[6].dialog.cancel);
    EXPECT_EQ(c[7].menu, MenuCommand::Zoom2);
    EXPECT_EQ(c[8].name.kind, NameKind::Setting);
    EXPECT_EQ(c[8].name.section, "Window size");
    EXPECT_EQ(c[8].name.key, "Rect");
    EXPECT_EQ(c[8].value.text, "0025 0025 0677 0475");
    EXPECT_EQ(c[9].name.kind, NameKind::Line);
    EXPECT_EQ(c[9].name.a, 2);
    EXPECT_EQ(c[10].name.kind, NameKind::Creature);
    EXPECT_EQ(c[10].name.a, 31);
    EXPECT_EQ(c[10].value.number, 129);
    // The hex digest is stored in lower case whatever case it was written in.
    EXPECT_EQ(c[11].sha256, "00000000000000000000000000000000000000000000000000000000000000ab");
    // The name keeps its case; the extension check accepted ".PNG".
    EXPECT_EQ(c[12].fileName, "out/title.PNG");
}

// An expect with an out-of-range number parses, while set checks the field's range. For hp,
// 4294967295 (the largest 32-bit unsigned value) parses, but 4294967296 errs. A location only
// needs exactly two characters, so "9x" is taken.
TEST(RunnerParse, ExpectTakesAnyNumberSetOnlyWhatTheGameCanHold) {
    // A check may look for any value; a write stays within the field's range.
    Parse("expect GameMode 4000\nexpect velocityX -7\nexpect map.63.63 999\n");
    Parse(
        "set GameMode 8\nset velocityX -1\nset map.63.63 255\nset hp 4294967295\n"
        "set cell.15.15.15 0\nset name \"ABCDEFGHIJKLMNOP\"\nset location \"9x\"\n");
    EXPECT_TRUE(ParseScript("set hp 4294967296", "t").error);
}

// A constant's name and its decimal number parse to the same stored value, which NumberOf gives
// for the enum constant.
TEST(RunnerParse, GameModeAndPromptStateTakeTheGameConstantNames) {
    const struct {
        const char* line;
        int value;
    } cases[] = {
        {"expect GameMode Play", NumberOf(Mode::Play)},
        {"set GameMode TitleMenu", NumberOf(Mode::TitleMenu)},
        {"expect PromptState FreeText", NumberOf(Prompt::FreeText)},
        {"set PromptState HyperwarpZabo", NumberOf(Prompt::HyperwarpZabo)},
        {"expect GameMode 3", 3},
    };
    for (const auto& c : cases) {
        const Script script = Parse(c.line);
        ASSERT_EQ(script.commands.size(), 1u) << c.line;
        EXPECT_EQ(script.commands[0].value.number, c.value) << c.line;
    }
}

// A dot inside a name is allowed, as in "a.b", but ".." anywhere is not, as "x..y" shows. Also
// refused are either slash, a colon, bare dot names and the empty name.
TEST(RunnerParse, PlayFolderNamesStayInside) {
    for (const char* good : {"player", "mapx20", "Font.txt", "a.b"})
        EXPECT_TRUE(IsPlainFileName(good)) << good;
    for (const char* bad :
         {"", ".", "..", "../player", "a/b", "/etc/passwd", "a\\b", "x..y", "c:player"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

// The window writes a menu command as its table's script line; the runner
// must read that line back as the same command, whatever the table holds.
TEST(RunnerParse, MenuLinesOfTheWindowReadBackAsTheirCommands) {
    // The window finds an item by its command's number, so each entry must sit at the index equal
    // to its command. Its MenuScriptLine must also parse back to exactly that one command.
    for (size_t i = 0; i < std::size(MenuEntries); ++i) {
        const MenuCommand command = MenuEntries[i].command;
        EXPECT_EQ(static_cast<size_t>(command), i) << "the window indexes its items by command";
        const ParseResult parsed = ParseScript(MenuScriptLine(command) + "\n", "menu.t2s");
        ASSERT_FALSE(parsed.error) << MenuEntries[i].word;
        ASSERT_EQ(parsed.script.commands.size(), 1u);
        EXPECT_EQ(parsed.script.commands[0].menu, command) << MenuEntries[i].word;
    }
    // An unknown menu word's error quotes the whole list MenuWordList builds, so the two stay in
    // step.
    const ParseResult unknown = ParseScript("menu zoom5\n", "menu.t2s");
    ASSERT_TRUE(unknown.error);
    EXPECT_NE(unknown.error->message.find(MenuWordList()), std::string::npos);
}

// An include puts the commands of another script in its place, read relative
// to the folder of the script that names it, and each command keeps the file
// and line it was written on.
TEST(RunnerParse, IncludesSpliceScriptsReadFromTheirOwnFolder) {
    // main.t2s is never written; its text is passed directly and only its path is used. It names
    // ../preludes/start.t2s, which in turn names more/inner.t2s relative to preludes, not to
    // scenarios.
    ScratchDir dir;
    const fs::path scenarios = dir.Path() / "scenarios", preludes = dir.Path() / "preludes";
    fs::create_directories(scenarios);
    fs::create_directories(preludes / "more");
    WriteTextFile(preludes / "start.t2s", "seed 3\n\ninclude more/inner.t2s\npress Esc\n");
    WriteTextFile(preludes / "more" / "inner.t2s", "# a comment\nwait 5\n");
    // generic_string gives forward slashes, the form the commands' file fields are compared
    // against below.
    const std::string start = (preludes / "start.t2s").generic_string();
    const std::string inner = (preludes / "more" / "inner.t2s").generic_string();

    const ParseResult parsed =
        ParseScript("press A\ninclude ../preludes/start.t2s  # the prelude\npress B\n",
                    (scenarios / "main.t2s").string());
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    const struct {
        CommandKind kind;
        std::string file;
        int line;
    } expected[] = {
        {CommandKind::Press, "", 1},   {CommandKind::Seed, start, 1},
        {CommandKind::Wait, inner, 2}, {CommandKind::Press, start, 4},
        {CommandKind::Press, "", 3},
    };
    const auto& c = parsed.script.commands;
    ASSERT_EQ(c.size(), std::size(expected));
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, expected[i].kind) << i;
        EXPECT_EQ(c[i].file, expected[i].file) << i;
        EXPECT_EQ(c[i].line, expected[i].line) << i;
    }
    // FileOf turns the empty file of a top-level command into the script path ParseScript was
    // given, and passes an include's path through.
    EXPECT_EQ(parsed.script.FileOf(c[0]), (scenarios / "main.t2s").string());
    EXPECT_EQ(parsed.script.FileOf(c[2]), inner);
    EXPECT_EQ(c[3].keys, (std::vector<int>{Key::Esc}));
}

// A mistake in an include names the file and line it is on; an include that
// cannot be read, names no script file, loops or nests too deep is refused.
TEST(RunnerParse, IncludeMistakesNameTheirFileAndLine) {
    // The folder holds a script that includes main back, one that includes itself through "./",
    // and a chain deep0 to deep10 in which no file repeats.
    ScratchDir dir;
    const fs::path main = dir.File("main.t2s");
    WriteTextFile(main, "include loop.t2s\n");
    WriteTextFile(dir.File("bad.t2s"), "wait 1\npress Nope\n");
    WriteTextFile(dir.File("loop.t2s"), "wait 1\ninclude main.t2s\n");
    WriteTextFile(dir.File("self.t2s"), "include ./self.t2s\n");
    // A directory with a .t2s name exists as a path but cannot be read as a script.
    fs::create_directories(dir.File("folder.t2s"));
    // deep0.t2s includes deep1.t2s ... deep9.t2s: ten levels, none twice.
    for (int i = 0; i < 10; ++i)
        WriteTextFile(dir.File("deep" + std::to_string(i) + ".t2s"),
                      "include deep" + std::to_string(i + 1) + ".t2s\n");
    WriteTextFile(dir.File("deep10.t2s"), "wait 1\n");
    // Errors inside an include name the file as this folder in generic form plus the script name.
    const std::string here = dir.Path().generic_string() + "/";
    const struct {
        const char* script;
        std::string file;  // empty: the script itself
        int line;
        const char* says;
    } cases[] = {
        {"wait 1\ninclude\n", "", 2, "expected include SCRIPT.t2s, found 0 words"},
        {"include a.t2s b.t2s\n", "", 1, "found 2 words"},
        {"include /etc/passwd.t2s\n", "", 1, "expected a relative path"},
        {"include sub\\x.t2s\n", "", 1, "write paths with '/'"},
        {"include player\n", "", 1, "ending in .t2s"},
        {"include notes.txt\n", "", 1, "ending in .t2s"},
        {"include missing.t2s\n", "", 1, "cannot read the included script"},
        {"include folder.t2s\n", "", 1, "cannot read the included script"},
        {"press A\ninclude bad.t2s\n", here + "bad.t2s", 2, "unknown key"},
        {"include loop.t2s\n", here + "loop.t2s", 2, "includes itself"},
        {"include self.t2s\n", here + "self.t2s", 1, "includes itself"},
        {"include deep0.t2s\n", here + "deep" + std::to_string(MaxIncludeDepth - 1) + ".t2s", 1,
         "includes nest more than"},
    };
    // File, line and fragment are checked for each case; an empty expected file means the error is
    // in the text passed here.
    for (const auto& c : cases) {
        const ParseResult result = ParseScript(c.script, main.string());
        ASSERT_TRUE(result.error) << c.script;
        EXPECT_EQ(result.error->file, c.file) << c.script;
        EXPECT_EQ(result.error->line, c.line) << c.script;
        EXPECT_NE(result.error->message.find(c.says), std::string::npos)
            << c.script << "\n  says: " << result.error->message;
    }
    // Eight levels below the script are read.
    WriteTextFile(dir.File("deep" + std::to_string(MaxIncludeDepth) + ".t2s"), "wait 1\n");
    // deep MaxIncludeDepth now holds only a wait, so starting from deep1 makes exactly
    // MaxIncludeDepth levels below the script. That is accepted, while starting from deep0 is
    // refused in deep MaxIncludeDepth-1, where one more level would begin.
    const ParseResult deepest = ParseScript("include deep1.t2s\n", main.string());
    EXPECT_FALSE(deepest.error) << deepest.error->message;
}
