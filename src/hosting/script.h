#pragma once
// The scripted-play language: one command a line, words separated by blanks,
// double quotes around a word that holds blanks, '#' to the end of the line a
// comment. A script is parsed whole before anything runs, so a mistake on a
// late line is reported before the game starts.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/host.h"
#include "hosting/character_dialog_answer.h"
#include "hosting/menu_commands.h"
#include "hosting/value_names.h"

namespace runner {

// One word of a line, after quotes and escapes are resolved.
struct Word {
    std::string text;
    bool quoted = false;
};

// A mistake in a script (or in how the runner was asked to run it): the line
// it is on, 0 when it belongs to no line, and the included script it is in
// (empty: the script itself).
struct ScriptError {
    int line = 0;
    std::string message;
    std::string file;
};

// Splits one line into words. Inside quotes, \" is a quote, \\ a backslash
// and \xHH the byte HH.
std::optional<ScriptError> SplitWords(std::string_view line, int lineNumber,
                                      std::vector<Word>& words);

// The answers a user gives to the character dialog.
using DialogAnswer = CharacterDialogAnswer;

enum class CommandKind {
    Seed,
    Press,
    Type,
    Wait,
    Answer,
    Dialog,
    Menu,
    Set,
    Expect,
    ExpectFile,
    ExpectNoFile,
    Shot,
    Dump,
    StateSave,
    StateLoad
};

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    std::string file;       // the included script the line is in; empty: the script itself
    int64_t number = 0;     // seed, wait
    std::vector<int> keys;  // press, type
    MessageResult answer = MessageResult::Ok;
    DialogAnswer dialog;
    MenuCommand menu = MenuCommand::About;
    ValueName name;        // set, expect
    Value value;           // set, expect
    std::string fileName;  // expect-file, expect-no-file, shot, dump
    std::string sha256;    // expect-file, lower-case hex
    std::string stateName;  // state save, state load
    // state load of a state file beside the script (no earlier `state save`
    // of the name): its bytes, read and checked while the script is read.
    std::shared_ptr<const std::vector<uint8_t>> stateBytes;
};

struct Script {
    std::string path;  // as the runner names it in its reports
    std::vector<Command> commands;

    // The file a command's line is in, as reports name it.
    const std::string& FileOf(const Command& command) const {
        return command.file.empty() ? path : command.file;
    }
};

// Parses a whole script; on a mistake, `error` holds the first one. An
// `include FILE` line is replaced by the commands of FILE, read relative to
// the folder of the script that names it (`path`'s folder for the script
// itself): a relative path written with '/' to a file ending in .t2s.
// Includes nest, up to MaxIncludeDepth deep; a script that includes itself,
// directly or through others, is a mistake.
struct ParseResult {
    Script script;
    std::optional<ScriptError> error;
};
ParseResult ParseScript(std::string_view text, const std::string& path);

constexpr int MaxIncludeDepth = 8;

// The key code of a key name of `press`, or nullopt.
std::optional<int> KeyCode(std::string_view name);

// A data file name that stays inside the play directory: no separators, no
// "..", not empty.
bool IsPlainFileName(std::string_view name);

// The NAME of `state save` and `state load`: letters, digits, '-' and '_', up
// to MaxStateNameLength, so that the file it may name stays beside the script.
bool IsStateName(std::string_view name);
constexpr size_t MaxStateNameLength = 64;

}  // namespace runner
