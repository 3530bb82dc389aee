#pragma once
// The choice of the folder the game plays in, before the view exists. The
// view is given it and joins every file name to it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

// The files without which the game cannot start.
extern const std::vector<std::string> RequiredFiles;
// The file whose presence makes a folder a game folder: the starting map.
extern const std::string GameMarker;

struct Options {
    std::optional<std::filesystem::path> dataDir;  // --data DIR
    bool newWorld = false;                         // --new-world
};

enum class Source { DataOption, CurrentDirectory, UserWorld };

struct Choice {
    std::filesystem::path dir;
    Source source = Source::UserWorld;
};

// 1. --data DIR; 2. the current folder when it holds a game; 3. the per-user
// copy of the default world. --new-world always means the per-user copy.
Choice ChooseDataDirectory(const Options& options, const std::filesystem::path& currentDir,
                           const std::filesystem::path& userWorld);

// The required files that `dir` lacks, in the order of RequiredFiles.
std::vector<std::string> MissingFiles(const std::filesystem::path& dir);

// Makes the per-user copy of the default world when it is missing, or afresh
// when `remake` is set; a remade world keeps the character file "player". The
// copy is assembled beside the folder and then put in its place; nothing
// outside `userWorld` and that temporary folder is touched. Returns an empty
// string, or what went wrong.
std::string PrepareUserWorld(const std::filesystem::path& defaultWorld,
                             const std::filesystem::path& userWorld, bool remake);

// The message for a folder that lacks files.
std::string MissingFilesMessage(const std::filesystem::path& dir,
                                const std::vector<std::string>& missing, Source source);

}  // namespace launcher
