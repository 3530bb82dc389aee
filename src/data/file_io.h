#pragma once
// Whole-file reads into fixed tables and crash-safe whole-file writes. The
// game opens its data files by bare name in the working directory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Reads at most table.size() bytes of the file into the start of the table.
// Bytes past the end of a short file keep what they held. Returns the number
// of bytes read, or nullopt when the file cannot be opened.
std::optional<size_t> ReadFileInto(const std::string& name, std::span<uint8_t> table);

// Replaces the file with exactly these bytes, or leaves it as it was: the bytes
// go to a temporary file beside it, which is flushed to disk and then renamed
// over the old file. On any failure the temporary file is removed and the
// result is false.
bool WriteFileAtomically(const std::string& name, std::span<const uint8_t> bytes);

// The temporary file that WriteFileAtomically writes before the rename.
std::string TemporaryFileFor(const std::string& name);
