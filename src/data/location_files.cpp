// The three files of a location: its map, its creature list and its talk
// table. Only surface maps are written back, so settlements, towers and
// dungeons start afresh from their files on every entry.

#include <string>

#include "core/game_view.h"
#include "data/file_io.h"
#include "data/location.h"

void CTellur2View::LoadLocation(const std::string& code) {
    // A missing map or talk file leaves the previous location's table, and a
    // short one keeps the bytes past its end; only the creatures start empty.
    if (const auto name = LocationFileName(MapFilePrefix, planet, code))
        ReadFileInto(FileIn(*name), mapGrid);
    creatureTable.fill(0);
    if (const auto name = LocationFileName(CreatureFilePrefix, planet, code))
        ReadFileInto(FileIn(*name), creatureTable);
    if (const auto name = LocationFileName(TalkFilePrefix, planet, code))
        ReadFileInto(FileIn(*name), talkTable);
}

bool CTellur2View::SaveLocation(const std::string& code) {
    if (!LocationIsSaved(code)) return true;
    const auto mapName = LocationFileName(MapFilePrefix, planet, code);
    const auto creatureName = LocationFileName(CreatureFilePrefix, planet, code);
    if (!mapName || !creatureName) return true;  // a damaged code names no file
    // The creature file is tried even when the map could not be written.
    const bool mapWritten = WriteFileAtomically(FileIn(*mapName), mapGrid);
    const bool creaturesWritten = WriteFileAtomically(FileIn(*creatureName), creatureTable);
    return mapWritten && creaturesWritten;
}
