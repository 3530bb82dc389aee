#pragma once
// The data files of a play folder, by their bare names (the view joins them to
// the folder; location files are named by data/location.h), and where the
// tile records lie inside the tile source.

#include <cstddef>

constexpr const char* PlayerFileName = "player";
constexpr const char* FontFileName = "Font.txt";
constexpr const char* TileFileName = "diziziri.exe";
constexpr const char* FigureFileName = "Monsters";

// The tile source holds 64 records from this byte on: a two-byte marker, low
// byte first, then the tile's 64 bytes.
constexpr long TileRecordOffset = 31808;
constexpr unsigned TileRecordMarker = 0x1004;
constexpr size_t TileRecordBytes = 64;

// The six full-screen pictures: dumps of the screen buffer.
namespace PictureFile {
constexpr const char* Introduction = "picdra";
constexpr const char* Surface = "picout";
constexpr const char* Town = "pictwn";
constexpr const char* Dungeon = "picdng";
constexpr const char* Space = "picspa";
constexpr const char* Villain = "picmin";
inline constexpr const char* All[] = {Introduction, Surface, Town, Dungeon, Space, Villain};
}  // namespace PictureFile
