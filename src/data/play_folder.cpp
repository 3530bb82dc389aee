// The play folder holds every file of a game: the view joins each bare name
// to it. The save points write the character and the surface map there.

#include <string>

#include "core/game_view.h"

std::filesystem::path CTellur2View::FileIn(const std::string& name) const {
    return folder / name;
}

bool CTellur2View::SaveAtSavePoint(bool withCharacter) {
    // Every save point but Q leaves or replaces the map in memory right
    // after saving, so the map is written even when the character could not
    // be: skipping it would lose the map's changes for good. The character
    // goes first, so that a crash between the two never leaves a map ahead of
    // a character that was written.
    const bool characterSaved = !withCharacter || SavePlayerFile();
    const bool mapSaved = SaveLocation(player.location);
    if (characterSaved && mapSaved) return true;
    PrintMessage("SAVE FAILED!", false);
    return false;
}
