/*
 * Turns a script's text into the list of commands the runner carries out. ParseScript puts the
 * given script's canonical path on a stack of open scripts and hands the text to ParseInto.
 * ParseInto splits each line into words with SplitWords, follows each include line by reading the
 * named file and parsing it recursively, and gives every other line to LineParser to fill one
 * Command. A state load that names no earlier save reads and checks the state file beside the
 * script during parsing, so a state file that does not load fails the parse rather than the run.
 * The first error ends the parse, carrying its line and its script's name.
 */
#include "hosting/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_view.h"
#include "hosting/saved_state.h"
#include "hosting/script_words.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

// '\r' counts as a blank because lines are split on '\n' alone, so the '\r' of a CRLF ending stays
// at the line's end and is dropped here like a trailing space.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Gives 0..15 for a hex digit of either case and -1 for anything else; every caller tests for >= 0
// before using the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lowers ASCII only; the cast to unsigned char keeps bytes above 127 from reaching tolower as
// negative values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A decimal number within min..max.
bool ParseBounded(std::string_view text, int64_t min, int64_t max, int64_t& out) {
    // The whole text must be the number: "12x" stops from_chars at 'x', so the end check fails,
    // and "-1" parses but is refused when min is 0; a value too big for int64_t sets ec.
    if (text.empty() || text[0] == '+') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= min && out <= max;
}

// The key of one typed character: letters whatever their case, digits, space.
std::optional<int> TypedKey(char c) {
    // Both cases give the same key, counted from Key::A, so 'c' and 'C' are both Key::A + 2;
    // typing never holds a shift key.
    if (c >= 'a' && c <= 'z') return c - 'a' + Key::A;
    if (c >= 'A' && c <= 'Z') return c - 'A' + Key::A;
    if (c >= '0' && c <= '9') return c - '0' + Key::Digit0;
    if (c == ' ') return Key::Space;
    return std::nullopt;
}

// Where shot and dump write: below the directory the runner started in, in a
// file of the expected kind, so that a script from someone else can neither
// reach elsewhere nor overwrite a file of another kind.
std::optional<std::string> CheckOutputPath(std::string_view text, std::string_view extension) {
    const std::filesystem::path path{std::string(text)};
    if (text.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return "expected a relative path";
    // Any ".." component is refused, even in "a/../b.png", which would stay inside; a name such as
    // "..x" is not such a component and passes.
    for (const auto& part : path)
        if (part == "..") return "a path may not climb out with \"..\"";
    // A backslash is a separator on some platforms and an ordinary character on others, so it is
    // refused to keep one meaning everywhere.
    if (text.find('\\') != std::string_view::npos) return "write paths with '/'";
    // The extension is compared lowered, so "Shot.PNG" passes; std::filesystem gives a bare ".png"
    // no extension at all, so that name is refused here too.
    if (Lower(path.extension().string()) != extension || path.stem().empty())
        return std::string("expected a file name ending in ") + std::string(extension);
    return std::nullopt;
}

// Gives the word's position among the choices, or -1; only the word is lowered, so a choice
// written with capitals can never match.
int ChoiceIndex(std::string_view word, std::initializer_list<const char*> choices) {
    int i = 0;
    const std::string lower = Lower(word);
    for (const char* choice : choices) {
        if (lower == choice) return i;
        ++i;
    }
    return -1;
}

// The index of a choice of the dialog by its word, or -1.
int DialogChoice(CharacterDialogModel::Group group, const std::string& word) {
    // Slots whose word is empty are skipped, so a quoted empty argument cannot match an unused
    // slot.
    const std::string lower = Lower(word);
    for (int i = 0; i < character_rules::MaxChoices; ++i)
        if (!ChoiceWord(group, i).empty() && ChoiceWord(group, i) == lower) return i;
    return -1;
}

// Parses one line that is already split, whose first word is the verb; Parse fills the command or
// returns the error. It keeps a reference to the words, which must outlive it.
class LineParser {
public:
    LineParser(const std::vector<Word>& words, int line) : words_(words), line_(line) {}

    // words_ must not be empty, since words_[0] is read at once; ParseInto skips empty lines
    // before building a parser.
    std::optional<ScriptError> Parse(Command& cmd) {
        cmd.line = line_;
        const std::string& verb = words_[0].text;
        const size_t args = words_.size() - 1;
        if (verb == "seed") {
            cmd.kind = CommandKind::Seed;
            if (!Count(args, 1, "seed N")) return error_;
            // The range is that of an unsigned 32-bit number.
            if (!ParseBounded(Arg(1), 0, 4294967295LL, cmd.number))
                return Fail("expected a seed 0..4294967295, found " + Arg(1));
        } else if (verb == "press") {
            cmd.kind = CommandKind::Press;
            if (args == 0) return Fail("press needs at least one key");
            for (size_t i = 1; i <= args; ++i) {
                const auto code = KeyCode(Arg(i));
                if (!code) return Fail("unknown key " + QuoteText(Arg(i)));
                cmd.keys.push_back(*code);
            }
        } else if (verb == "type") {
            cmd.kind = CommandKind::Type;
            if (!Count(args, 1, "type \"TEXT\"")) return error_;
            // Each character gives one key in order: "Hi 2" gives H, I, Space, Digit0 + 2.
            for (char c : Arg(1)) {
                const auto code = TypedKey(c);
                if (!code)
                    return Fail("no key types " + QuoteText(std::string(1, c)) +
                                ": type takes letters, digits and spaces");
                cmd.keys.push_back(*code);
            }
        } else if (verb == "wait") {
            cmd.kind = CommandKind::Wait;
            if (!Count(args, 1, "wait MS")) return error_;
            // The range is that of a signed 32-bit int.
            if (!ParseBounded(Arg(1), 0, 2147483647LL, cmd.number))
                return Fail("expected milliseconds 0..2147483647, found " + Arg(1));
        } else if (verb == "answer") {
            cmd.kind = CommandKind::Answer;
            if (!Count(args, 1, "answer yes|no|ok|cancel")) return error_;
            // The list is built from ScriptAnswers in order, so the index found picks the matching
            // entry of ScriptAnswers back.
            const int i = ChoiceIndex(
                Arg(1), {ScriptAnswerWord(ScriptAnswers[0]), ScriptAnswerWord(ScriptAnswers[1]),
                         ScriptAnswerWord(ScriptAnswers[2]), ScriptAnswerWord(ScriptAnswers[3])});
            if (i < 0) return Fail("expected yes, no, ok or cancel, found " + Arg(1));
            cmd.answer = ScriptAnswers[i];
        } else if (verb == "dialog") {
            cmd.kind = CommandKind::Dialog;
            // Only the bare word cancels; a quoted "cancel" falls through to the count check and
            // is refused as too few words.
            if (args == 1 && Lower(Arg(1)) == "cancel" && !words_[1].quoted) {
                cmd.dialog.cancel = true;
            } else {
                if (!Count(args, 10,
                           "dialog \"NAME\" STR AGI STA CHA WIS INT male|female "
                           "human|elf|dwarf|hobbit fighter|cleric|wizard|thief, or dialog cancel"))
                    return error_;
                cmd.dialog.name = Arg(1);
                // The six attributes are kept as text; nothing here checks that they are numbers.
                for (size_t i = 0; i < 6; ++i) cmd.dialog.attributes[i] = Arg(2 + i);
                // All three choices are looked up before any is checked, so errors come in the
                // order gender, race, class.
                cmd.dialog.gender = DialogChoice(CharacterDialogModel::Gender, Arg(8));
                cmd.dialog.race = DialogChoice(CharacterDialogModel::Race, Arg(9));
                cmd.dialog.playerClass = DialogChoice(CharacterDialogModel::Class, Arg(10));
                if (cmd.dialog.gender < 0) return Fail("expected male or female, found " + Arg(8));
                if (cmd.dialog.race < 0)
                    return Fail("expected human, elf, dwarf or hobbit, found " + Arg(9));
                if (cmd.dialog.playerClass < 0)
                    return Fail("expected fighter, cleric, wizard or thief, found " + Arg(10));
            }
        } else if (verb == "menu") {
            cmd.kind = CommandKind::Menu;
            if (!Count(args, 1, "menu COMMAND")) return error_;
            const std::optional<MenuCommand> menu = MenuCommandOfWord(Arg(1));
            if (!menu)
                return Fail("unknown menu command " + QuoteText(Arg(1)) + ": " + MenuWordList());
            cmd.menu = *menu;
        } else if (verb == "set" || verb == "expect") {
            const bool forSet = verb == "set";
            cmd.kind = forSet ? CommandKind::Set : CommandKind::Expect;
            if (!Count(args, 2, forSet ? "set NAME VALUE" : "expect NAME VALUE")) return error_;
            std::string why;
            const auto name = ParseValueName(Arg(1), why);
            if (!name) return Fail(why + ": " + QuoteText(Arg(1)));
            cmd.name = *name;
            // ParseValue is told whether the value is for set or for expect; the error shows the
            // value quoted again when it was written quoted.
            if (const auto bad = ParseValue(cmd.name, Arg(2), forSet, cmd.value))
                return Fail(*bad + ", found " + (words_[2].quoted ? QuoteText(Arg(2)) : Arg(2)));
        } else if (verb == "expect-file" || verb == "expect-no-file") {
            const bool present = verb == "expect-file";
            cmd.kind = present ? CommandKind::ExpectFile : CommandKind::ExpectNoFile;
            if (!Count(args, present ? 2 : 1,
                       present ? "expect-file NAME SHA256" : "expect-no-file NAME"))
                return error_;
            // The file must sit directly in the play directory, so it is a plain name and not a
            // path.
            if (!IsPlainFileName(Arg(1)))
                return Fail("expected a file name of the play directory, found " +
                            QuoteText(Arg(1)));
            cmd.fileName = Arg(1);
            if (present) {
                // The hash is stored lowered, so upper- and lowercase digits give the same
                // command; it must be exactly 64 hex digits.
                cmd.sha256 = Lower(Arg(2));
                if (cmd.sha256.size() != 64 ||
                    !std::all_of(cmd.sha256.begin(), cmd.sha256.end(),
                                 [](char c) { return HexDigit(c) >= 0; }))
                    return Fail("expected a SHA-256 of 64 hex digits, found " + Arg(2));
            }
        } else if (verb == "state") {
            if (!Count(args, 2, "state save|load NAME")) return error_;
            // save and load are compared as written, so "Save" is refused, unlike the answer and
            // dialog words.
            if (Arg(1) != "save" && Arg(1) != "load")
                return Fail("expected state save NAME or state load NAME, found state " +
                            QuoteText(Arg(1)));
            cmd.kind = Arg(1) == "save" ? CommandKind::StateSave : CommandKind::StateLoad;
            if (!IsStateName(Arg(2)))
                return Fail("a state's NAME is letters, digits, - and _ (up to " +
                            std::to_string(MaxStateNameLength) + "), found " + QuoteText(Arg(2)));
            cmd.stateName = Arg(2);
        } else if (verb == "shot" || verb == "dump") {
            const bool shot = verb == "shot";
            cmd.kind = shot ? CommandKind::Shot : CommandKind::Dump;
            if (!Count(args, 1, shot ? "shot FILE.png" : "dump FILE.json")) return error_;
            if (const auto bad = CheckOutputPath(Arg(1), shot ? ".png" : ".json"))
                return Fail(*bad + ", found " + QuoteText(Arg(1)));
            cmd.fileName = Arg(1);
        } else {
            return Fail("unknown command " + QuoteText(verb));
        }
        return std::nullopt;
    }

private:
    const std::string& Arg(size_t i) const { return words_[i].text; }

    // On a wrong count it stores the error for the caller to return, for example "expected seed N,
    // found 2 words after seed".
    bool Count(size_t args, size_t wanted, const char* form) {
        if (args == wanted) return true;
        error_ = ScriptError{line_,
                             std::string("expected ") + form + ", found " + std::to_string(args) +
                                 (args == 1 ? " word" : " words") + " after " + words_[0].text,
                             {}};
        return false;
    }

    // The file is left empty here; ParseInto fills it in for every error the parser returns.
    ScriptError Fail(std::string message) { return ScriptError{line_, std::move(message), {}}; }

    const std::vector<Word>& words_;
    int line_;
    // Set only by Count; Parse returns it right after a failed Count.
    std::optional<ScriptError> error_;
};

}  // namespace

std::optional<ScriptError> SplitWords(std::string_view line, int lineNumber,
                                      std::vector<Word>& words) {
    words.clear();
    size_t i = 0;
    const auto fail = [&](std::string message) {
        return ScriptError{
            lineNumber, std::move(message) + " (column " + std::to_string(i + 1) + ")", {}};
    };
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            for (;;) {
                if (i >= line.size()) return fail("unterminated quote");
                const char c = line[i];
                if (c == '"') {
                    ++i;
                    break;
                }
                if (c != '\\') {
                    word.text += c;
                    ++i;
                    continue;
                }
                // A backslash as the line's last character leaves the quote open.
                if (i + 1 >= line.size()) return fail("unterminated quote");
                const char escaped = line[i + 1];
                if (escaped == '"' || escaped == '\\') {
                    word.text += escaped;
                    i += 2;
                } else if (escaped == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 &&
                           HexDigit(line[i + 3]) >= 0) {
                    word.text +=
                        static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
                    i += 4;
                } else {
                    return fail("unknown escape; inside quotes write \\\", \\\\ or \\xHH");
                }
            }
            // A closing quote must be followed by a blank, '#' or the line's end, so "a"b is
            // refused instead of read as two words.
            if (i < line.size() && !IsBlank(line[i]) && line[i] != '#')
                return fail("a quoted word must be followed by a blank");
        } else {
            // An unquoted word also stops at '#', so a#b gives the word a and then a comment.
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                // A quote in the middle of an unquoted word is refused, so it cannot be taken as
                // the start of a quoted word.
                if (line[i] == '"') return fail("a quote may only open a word");
                word.text += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return std::nullopt;
}

namespace {

// What an include may name: a script file, by a relative path written with
// '/'. It may climb out of the including script's folder, to a folder of
// preludes that scripts of several folders share.
std::optional<std::string> CheckIncludePath(std::string_view text) {
    // Unlike output paths, ".." is allowed here, and the extension is compared as written, so
    // ".T2S" is refused.
    const fs::path path{std::string(text)};
    if (text.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return "expected a relative path";
    if (text.find('\\') != std::string_view::npos) return "write paths with '/'";
    if (path.extension() != ".t2s" || path.stem().empty())
        return "expected a script file ending in .t2s";
    return std::nullopt;
}

// Appends the commands of one script's text to `commands`. `file` names the
// script in reports (empty: the script the runner was given, named `path`);
// `open` holds the scripts being read, outermost first, to refuse a loop.
std::optional<ScriptError> ParseInto(std::string_view text, const std::string& path,
                                     const std::string& file, std::vector<fs::path>& open,
                                     std::vector<Command>& commands) {
    int lineNumber = 0;
    size_t start = 0;
    std::vector<Word> words;
    const auto fail = [&](std::string message) {
        return ScriptError{lineNumber, std::move(message), file};
    };
    // The test is <= so that text ending in '\n' still gives a last, empty line, and empty text
    // gives one empty line; lines are counted from 1.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        if (line.find('\0') != std::string_view::npos)
            return fail("a script is text: this line holds a zero byte");
        if (auto error = SplitWords(line, lineNumber, words)) {
            // SplitWords knows no file name, so the script's name is added to its error here.
            error->file = file;
            return error;
        }
        if (words.empty()) continue;
        if (words[0].text == "include") {
            if (words.size() != 2)
                return fail("expected include SCRIPT.t2s, found " +
                            std::to_string(words.size() - 1) +
                            (words.size() == 2 ? " word" : " words") + " after include");
            if (const auto bad = CheckIncludePath(words[1].text))
                return fail(*bad + ", found " + QuoteText(words[1].text));
            // The path is taken from the including script's folder, not from the runner's working
            // directory, and normalized before it is reported and compared.
            const fs::path included =
                (fs::path(path).parent_path() / words[1].text).lexically_normal();
            const std::string name = included.generic_string();
            // open also holds the outermost script, so with MaxIncludeDepth 1 the given script may
            // include A, but A may include nothing.
            if (open.size() > static_cast<size_t>(MaxIncludeDepth))
                return fail("includes nest more than " + std::to_string(MaxIncludeDepth) + " deep");
            std::error_code ec;
            // weakly_canonical makes two spellings of one file compare equal; when it fails, the
            // normalized path stands in. Only the scripts still open are compared, so one file may
            // be included twice in a row.
            fs::path id = fs::weakly_canonical(included, ec);
            if (ec) id = included;
            if (std::find(open.begin(), open.end(), id) != open.end())
                return fail("the script " + QuoteText(name) + " includes itself");
            std::ifstream in;
            // Only a regular file is opened, so a directory of that name fails to read.
            if (fs::is_regular_file(included, ec)) in.open(included, std::ios::binary);
            if (!in.is_open() || !in)
                return fail("cannot read the included script " + QuoteText(name));
            std::ostringstream content;
            content << in.rdbuf();
            // The included script is pushed before its text is parsed and popped after, so open
            // always holds just the chain of scripts now being read.
            open.push_back(id);
            // The included script's name is both its path, which places its own includes and state
            // files, and the file its errors report.
            auto error = ParseInto(content.str(), name, name, open, commands);
            open.pop_back();
            if (error) return error;
            continue;
        }
        Command cmd;
        if (auto error = LineParser(words, lineNumber).Parse(cmd)) {
            error->file = file;
            return error;
        }
        cmd.file = file;
        // Only saves already in commands count, including those of scripts included earlier; a
        // save further down does not.
        if (cmd.kind == CommandKind::StateLoad) {
            // A name saved earlier in the run is that state; any other is the
            // state file NAME.t2state beside the script.
            const bool saved = std::any_of(commands.begin(), commands.end(), [&](const Command& c) {
                return c.kind == CommandKind::StateSave && c.stateName == cmd.stateName;
            });
            if (!saved) {
                const fs::path stateFile =
                    fs::path(path).parent_path() / (cmd.stateName + StateFileExtension);
                std::string error;
                auto bytes = ReadStateFile(stateFile, &error);
                // The bytes are checked only if they were read, so error holds either the read's
                // failure or the check's.
                if (bytes) error = CheckState(*bytes);
                if (!error.empty())
                    return fail("no state " + QuoteText(cmd.stateName) +
                                " is saved before this line, and the state file " +
                                QuoteText(stateFile.generic_string()) + " does not load: " +
                                error);
                // The bytes are held by a shared_ptr to const, so copies of the command share one
                // buffer.
                cmd.stateBytes = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
            }
        }
        commands.push_back(std::move(cmd));
    }
    return std::nullopt;
}

}  // namespace

// The given script starts the open stack, so it cannot include itself; its own file name in
// reports is left empty. After an error, the commands parsed before it remain in the result.
ParseResult ParseScript(std::string_view text, const std::string& path) {
    ParseResult result;
    result.script.path = path;
    std::error_code ec;
    fs::path self = fs::weakly_canonical(path, ec);
    if (ec) self = path;
    std::vector<fs::path> open{self};
    result.error = ParseInto(text, path, "", open, result.script.commands);
    return result;
}

// A one-character name must be a letter or a digit. Longer names are matched without regard to
// case against ScriptKeyNames, and then as "code:N" with N from 0 to 255, so "Code:13" gives 13.
std::optional<int> KeyCode(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (std::isalnum(static_cast<unsigned char>(c))) return TypedKey(c);
        return std::nullopt;
    }
    const std::string lower = Lower(name);
    for (const ScriptKeyName& key : ScriptKeyNames)
        if (lower == Lower(key.name)) return key.code;
    constexpr std::string_view CodePrefix = "code:";
    if (lower.substr(0, CodePrefix.size()) == CodePrefix) {
        int64_t code = 0;
        if (ParseBounded(std::string_view(lower).substr(CodePrefix.size()), 0, 255, code))
            return static_cast<int>(code);
    }
    return std::nullopt;
}

// A plain name has no separator, no "..", no zero byte and no ':', and is not "."; "..." is
// refused as well, since it holds "..".
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name != "." &&
           name.find(':') == std::string_view::npos;
}

// Letters and digits come from isalnum, so a byte above 127 passes only if the current locale
// calls it alphanumeric.
bool IsStateName(std::string_view name) {
    return !name.empty() && name.size() <= MaxStateNameLength &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

}  // namespace runner
