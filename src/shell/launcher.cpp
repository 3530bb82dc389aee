/*
 * Picks the folder the game plays in, checks that it holds the files the game cannot start
 * without, and builds or rebuilds the per-user world from the default world. ChooseDataDirectory
 * only decides; the caller runs PrepareUserWorld when the choice is the per-user world, then
 * MissingFiles and MissingFilesMessage to report what is absent. PrepareUserWorld fills a numbered
 * staging folder beside the target and puts it in place only after every copy has succeeded. Each
 * filesystem call takes an error_code, so failures come back as message strings and never as
 * exceptions.
 */
#include "shell/launcher.h"

#include <system_error>

#include "data/file_names.h"
#include "data/location.h"
#include "data/player_record.h"

namespace fs = std::filesystem;

namespace launcher {

// The starting map of a new character.
const std::string GameMarker = *LocationFileName(MapFilePrefix, 0, StartLocation);

// Without these the game would start blank: no text, no tiles, no figures, no
// starting map. Creature and talk files may be absent; the game runs on.
const std::vector<std::string> RequiredFiles = {FontFileName, TileFileName, FigureFileName,
                                                GameMarker};

Choice ChooseDataDirectory(const Options& options, const fs::path& currentDir,
                           const fs::path& userWorld) {
    // The --data folder is made absolute here, so a relative folder is taken from the current
    // directory at launch.
    if (options.dataDir) return Choice{fs::absolute(*options.dataDir), Source::DataOption};
    std::error_code ec;
    // A folder counts as a game when it holds the starting map; an error while looking counts as
    // no game. With --new-world the current folder is passed over, so a remake always lands on the
    // per-user copy.
    if (!options.newWorld && fs::is_regular_file(currentDir / GameMarker, ec))
        return Choice{currentDir, Source::CurrentDirectory};
    return Choice{userWorld, Source::UserWorld};
}

std::vector<std::string> MissingFiles(const fs::path& dir) {
    std::vector<std::string> missing;
    for (const std::string& name : RequiredFiles) {
        std::error_code ec;
        // Each name is checked on its own, and any error reading an entry counts it as missing.
        if (!fs::is_regular_file(dir / name, ec)) missing.push_back(name);
    }
    return missing;
}

std::string PrepareUserWorld(const fs::path& defaultWorld, const fs::path& userWorld, bool remake) {
    std::error_code ec;
    // Without a remake, anything already at userWorld is kept as it is, even an incomplete world;
    // MissingFiles reports that later.
    if (!remake && fs::exists(userWorld, ec)) return "";
    if (!fs::is_directory(defaultWorld, ec))
        return "The default world has not been built: " + defaultWorld.string() +
               " does not exist. Build the project first (make), or choose a game folder with "
               "--data DIR.";
    // Turned down before anything is made or removed: an empty path, a root such as "/", or a path
    // ending in a separator such as "/home/u/world/", which has no file name.
    if (userWorld.empty() || userWorld == userWorld.root_path() || !userWorld.has_filename())
        return "Refusing to use " + userWorld.string() + " as the world folder.";

    // A staging folder of our own, made here and nowhere else, so that a
    // failed copy leaves the old world as it was.
    fs::create_directories(userWorld.parent_path(), ec);
    fs::path staging;
    // Tries world.new-0 to world.new-99 in turn; create_directory is false for a name that already
    // exists, so a folder left there is never written into.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = userWorld;
        candidate += ".new-" + std::to_string(attempt);
        if (fs::create_directory(candidate, ec)) {
            staging = candidate;
            break;
        }
    }
    if (staging.empty())
        return "Could not make a folder beside " + userWorld.string() + " to copy the world into.";
    // The default world is copied into the empty staging folder; on failure the partial copy is
    // removed and the old world is untouched.
    fs::copy(defaultWorld, staging, fs::copy_options::recursive, ec);
    if (ec) {
        // The message is kept first because remove_all below reuses ec.
        const std::string reason = ec.message();
        fs::remove_all(staging, ec);
        return "Could not copy the default world from " + defaultWorld.string() + " to " +
               staging.string() + ": " + reason;
    }
    // A fresh world, but the same character: the player file goes along.
    const fs::path character = userWorld / "player";
    // The character is copied out of the old world before that world is removed;
    // overwrite_existing replaces a "player" file the default world may bring.
    if (fs::is_regular_file(character, ec)) {
        fs::copy_file(character, staging / "player", fs::copy_options::overwrite_existing, ec);
        if (ec) {
            const std::string reason = ec.message();
            fs::remove_all(staging, ec);
            return "Could not keep the character " + character.string() + ": " + reason;
        }
    }
    // Reached only once the staging folder holds the whole new world and the character.
    fs::remove_all(userWorld, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove_all(staging, ec);
        return "Could not remove the old world in " + userWorld.string() + ": " + reason;
    }
    fs::rename(staging, userWorld, ec);
    // When the rename fails, the staged copy stays beside the world under its .new-N name.
    if (ec)
        return "Could not put the new world in place at " + userWorld.string() + ": " +
               ec.message();
    return "";
}

std::string MissingFilesMessage(const fs::path& dir, const std::vector<std::string>& missing,
                                Source source) {
    std::string names;
    // Joins the names with commas: {"a", "b"} gives "a, b".
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    std::string text = "The folder " + dir.string() + " lacks files the game needs: " + names + ".";
    // The advice suits how the folder was chosen, so each source points to the option that can
    // change it.
    switch (source) {
    case Source::DataOption:
        text += " Choose a folder that holds a game with --data DIR.";
        break;
    case Source::CurrentDirectory:
        text += " Complete the game in this folder, or choose another one with --data DIR.";
        break;
    case Source::UserWorld:
        text += " Run tellur2 --new-world to make a fresh copy of the default world.";
        break;
    }
    return text;
}

}  // namespace launcher
