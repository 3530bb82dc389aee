/*
 * Runs test scripts headless. RunMain reads options and script paths, RunScriptFile reads each
 * file, and RunScriptText parses it. RunParsed then copies the data folder into a fresh temporary
 * folder and feeds the commands one by one to a Session. Each script gets its own copy, so none
 * sees another's changes. Each run reports through the out and err streams and returns one of the
 * exit codes, and RunMain returns the worst of them.
 */
#include "runner/runner.h"

#include "hosting/temporary_folder.h"

#include <charconv>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "data/default_world.h"
#include "hosting/script.h"
#include "hosting/session.h"

namespace fs = std::filesystem;

namespace runner {

namespace {

constexpr const char* Usage =
    "usage: tellur2-run [--data DIR] [--keep DIR] [--seed N] [--size WxH] SCRIPT...\n"
    "  --data DIR   play on a copy of the game folder DIR (default: the built default world)\n"
    "  --keep DIR   leave the files of the play folder in DIR afterwards\n"
    "  --seed N     seed the generator with N until a script's own seed line\n"
    "  --size WxH   the window's client size in pixels, for shot (default 640x400)\n";

constexpr int MaxClientSide = 4096;

// Example: "640x400" splits at the first 'x' into 640 and 400. "x400", "640x" and "640x400x1" fail
// because a part is empty or not wholly a number, and each side must lie in 1..4096.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& out) {
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && ec == std::errc() && ptr == part.data() + part.size() && out >= 1 &&
               out <= MaxClientSide;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

bool ParseSeed(std::string_view text, uint32_t& out) {
    // from_chars into uint32_t refuses a '-' and any value above 4294967295, and the whole text
    // must be digits.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

int RunParsed(const Script& script, const RunOptions& options, std::ostream& out,
              std::ostream& err) {
    const std::string& name = script.path;

    // A --data folder that is missing is an error, while a missing default world only gets a note
    // and the game plays in an empty folder.
    fs::path data = options.dataDir ? *options.dataDir : DefaultWorld(options.programDir);
    std::error_code ec;
    const bool haveData = fs::is_directory(data, ec);
    if (!haveData && options.dataDir) {
        err << name << ": error: the data folder " << data.string() << " is not a folder\n";
        return ExitError;
    }
    if (!haveData)
        out << name << ": the default world " << data.string()
            << " is not built: playing in an empty folder\n";

    TemporaryFolder play("tellur2-run-", fs::temp_directory_path());
    // The game plays on a copy, so the source folder is never written.
    if (haveData) fs::copy(data, play.Path(), fs::copy_options::recursive);

    int result = ExitPassed;
    {
        SessionOptions sessionOptions;
        sessionOptions.playDir = play.Path();
        sessionOptions.clientWidth = options.width;
        sessionOptions.clientHeight = options.height;
        sessionOptions.seed = options.seed;
        sessionOptions.outputDir = options.outputDir;
        Session session(name, sessionOptions, out, err);
        // finished stays true when every command continues or the game exits, and Finish runs only
        // then; a failed or erroneous command skips it.
        bool finished = true;
        for (size_t i = 0; i < script.commands.size(); ++i) {
            const Outcome outcome = session.Execute(script.commands[i]);
            if (outcome == Outcome::Continue) continue;
            if (outcome == Outcome::Failed) result = ExitFailed;
            if (outcome == Outcome::Error) result = ExitError;
            // Example: ten commands with the exit at index 6 report 3 commands not run.
            if (outcome == Outcome::Exit && i + 1 < script.commands.size())
                out << script.FileOf(script.commands[i]) << ":" << script.commands[i].line
                    << ": the game has closed: " << script.commands.size() - i - 1
                    << " command(s) after it are not run\n";
            finished = outcome == Outcome::Exit;
            break;
        }
        if (finished) session.Finish();
    }

    if (options.keepDir) {
        // The keep folder is created if needed, and files already there with the same names are
        // overwritten.
        fs::create_directories(*options.keepDir);
        fs::copy(play.Path(), *options.keepDir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        out << name << ": the play folder's files are in " << options.keepDir->string() << "\n";
    }
    // "ok" is printed only when no command failed or erred.
    if (result == ExitPassed) out << name << ": ok\n";
    return result;
}

}  // namespace

fs::path DefaultWorld(const fs::path& programDir) {
    return FindDefaultWorld(programDir);
}

fs::path ProgramDir(const char* argv0) {
    // Linux names the running program here; elsewhere the command's own path.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self.parent_path();
    if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos)
        return fs::absolute(fs::path(argv0), ec).parent_path();
    // Empty when neither source gives a folder; per RunOptions, DefaultWorld then falls back to
    // the build tree's world.
    return {};
}

int RunScriptText(std::string_view text, const std::string& name, const RunOptions& options,
                  std::ostream& out, std::ostream& err) {
    const ParseResult parsed = ParseScript(text, name);
    if (parsed.error) {
        const std::string& file = parsed.error->file.empty() ? name : parsed.error->file;
        err << file << ":" << parsed.error->line << ": error: " << parsed.error->message << "\n";
        return ExitError;
    }
    // Filesystem errors, such as a failed folder copy, are reported as this script's error; other
    // exceptions propagate.
    try {
        return RunParsed(parsed.script, options, out, err);
    } catch (const fs::filesystem_error& e) {
        err << name << ": error: " << e.what() << "\n";
        return ExitError;
    }
}

int RunScriptFile(const std::string& path, const RunOptions& options, std::ostream& out,
                  std::ostream& err) {
    // The file is read in binary so the parser sees the bytes as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path << ": error: cannot read the script\n";
        return ExitError;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return RunScriptText(text.str(), path, options, out, err);
}

int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    RunOptions options;
    options.programDir = ProgramDir(argc > 0 ? argv[0] : nullptr);
    std::vector<std::string> scripts;
    const auto usageError = [&](const std::string& message) {
        err << "tellur2-run: " << message << "\n" << Usage;
        return ExitError;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out << Usage;
            return ExitPassed;
        }
        // After "--" every argument is a script, even one starting with dashes.
        if (arg == "--") {
            for (++i; i < argc; ++i) scripts.emplace_back(argv[i]);
            break;
        }
        // Anything not starting with "--" is a script, so "-x" is taken as a file name; only "-h"
        // is caught above.
        if (arg.rfind("--", 0) != 0) {
            scripts.push_back(arg);
            continue;
        }
        // --name VALUE or --name=VALUE
        std::string value;
        // Example: "--seed=7" gives arg "--seed" and value "7", while "--size 800x600" takes the
        // next argument. An unknown option written with '=' is still refused below under its bare
        // name.
        const size_t equals = arg.find('=');
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        } else if (arg == "--data" || arg == "--keep" || arg == "--seed" || arg == "--size") {
            if (i + 1 >= argc) return usageError(arg + " needs a value");
            value = argv[++i];
        }
        if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--keep") {
            options.keepDir = value;
        } else if (arg == "--seed") {
            uint32_t seed = 0;
            if (!ParseSeed(value, seed)) return usageError("--seed takes a number 0..4294967295");
            options.seed = seed;
        } else if (arg == "--size") {
            if (!ParseSize(value, options.width, options.height))
                return usageError("--size takes WxH, each 1.." + std::to_string(MaxClientSide));
        } else {
            return usageError("unknown option " + arg);
        }
    }
    if (scripts.empty()) return usageError("no script given");

    int worst = ExitPassed;
    for (const std::string& script : scripts) {
        // Options apply to every script wherever they stand on the command line, since all are
        // parsed before the first run.
        RunOptions one = options;
        // Several scripts keep their files apart, each in a folder of its name.
        if (options.keepDir && scripts.size() > 1)
            one.keepDir = *options.keepDir / fs::path(script).stem();
        // Example: --keep out a/x.t b/y.t keeps into out/x and out/y, while a single script uses
        // out itself.
        const int result = RunScriptFile(script, one, out, err);
        // ExitError is the largest code and ExitFailed the next, so one error outweighs any number
        // of failures.
        if (result > worst) worst = result;
    }
    return worst;
}

}  // namespace runner
