#pragma once
// The game's one way to read a file and one way to write one. Every name is
// a path already joined to the play folder (CTellur2View::FileIn).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// Reads the file from byte `offset` to its end, or at most `limit` bytes of
// it. A file shorter than the offset reads as no bytes. Returns nullopt when
// the file cannot be opened.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                  uint64_t offset = 0, size_t limit = SIZE_MAX);

// Reads at most table.size() bytes of the file into the start of the table.
// Bytes past the end of a short file keep what they held. Returns the number
// of bytes read, or nullopt when the file cannot be opened.
std::optional<size_t> ReadFileInto(const std::filesystem::path& file, std::span<uint8_t> table);

// Replaces the file with exactly these bytes, or leaves it as it was: the bytes
// go to a temporary file beside it, which is flushed to disk and then renamed
// over the old file. On any failure the temporary file is removed and the
// result is false.
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// The temporary file that WriteFileAtomically writes before the rename.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);
