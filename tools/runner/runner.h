#pragma once
// The headless runner: plays scripts on a fresh copy of a data folder and
// reports whether every expectation held.
//
// Exit codes: 0 every expectation held; 1 an expectation failed; 2 a mistake
// in a script or in the command line, or a file the runner could not handle.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace runner {

constexpr int ExitPassed = 0;
constexpr int ExitFailed = 1;
constexpr int ExitError = 2;

struct RunOptions {
    // The folder the game's files are copied from; unset: the built default
    // world (which may not exist yet: the game then plays without files).
    std::optional<std::filesystem::path> dataDir;
    // Where the play folder's files are left afterwards.
    std::optional<std::filesystem::path> keepDir;
    std::optional<uint32_t> seed;
    int width = 640;
    int height = 400;
    // Where shot and dump write; empty: the current directory.
    std::filesystem::path outputDir;
    // The folder of the running program, where an installed copy finds its
    // world; empty: the build tree's world.
    std::filesystem::path programDir;
};

// The default world for a program in `programDir`: the installed world beside
// it, or the one the build compiled.
std::filesystem::path DefaultWorld(const std::filesystem::path& programDir);
// The folder of the running program (`argv0` when the system does not say).
std::filesystem::path ProgramDir(const char* argv0);

// Runs one script given as text; `name` is how reports name it. Shot and dump
// paths are taken from options.outputDir.
int RunScriptText(std::string_view text, const std::string& name, const RunOptions& options,
                  std::ostream& out, std::ostream& err);

// Reads and runs one script file.
int RunScriptFile(const std::string& path, const RunOptions& options, std::ostream& out,
                  std::ostream& err);

// The command line of tellur2-run: options, then one or more scripts. Every
// script runs; the result is the worst of their exit codes.
int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace runner
