#include "data/file_io.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Pushes the file's bytes from the operating system's cache to the disk, so
// that the rename never publishes a file whose contents are still in flight.
// The one platform call of the game outside Host: it belongs to writing a
// file safely, which the standard library cannot do alone.
bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                  uint64_t offset, size_t limit) {
    std::FILE* stream = std::fopen(file.string().c_str(), "rb");
    if (!stream) return std::nullopt;
    std::vector<uint8_t> bytes;
    // Seeking past the end succeeds; the read after it finds nothing.
    if (offset > 0 && (offset > static_cast<uint64_t>(LONG_MAX) ||
                       std::fseek(stream, static_cast<long>(offset), SEEK_SET) != 0)) {
        std::fclose(stream);
        return bytes;
    }
    // Read in steps, so that a file whose size the system does not know (a
    // pipe, a device) reads as far as it goes, and a huge one only to the limit.
    constexpr size_t Step = 64 * 1024;
    while (bytes.size() < limit) {
        const size_t want = std::min(Step, limit - bytes.size());
        const size_t had = bytes.size();
        bytes.resize(had + want);
        const size_t got = std::fread(bytes.data() + had, 1, want, stream);
        bytes.resize(had + got);
        if (got < want) break;
    }
    std::fclose(stream);
    return bytes;
}

std::optional<size_t> ReadFileInto(const std::filesystem::path& file, std::span<uint8_t> table) {
    const auto bytes = ReadFileBytes(file, 0, table.size());
    if (!bytes) return std::nullopt;
    std::copy(bytes->begin(), bytes->end(), table.begin());
    return bytes->size();
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    const std::filesystem::path temporary = TemporaryFileFor(file);
    // A temporary file left by a crash is stale; it goes first. The new one is
    // created exclusively, so a link planted in its place is never written
    // through. A directory in its place is left alone and the write fails.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(temporary, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        std::filesystem::remove(temporary, error);
    std::FILE* stream = std::fopen(temporary.string().c_str(), "wbx");
    if (!stream) return false;  // nothing was created, so nothing to remove
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    ok = ok && std::fflush(stream) == 0 && SyncToDisk(stream);
    ok = (std::fclose(stream) == 0) && ok;
    if (ok) {
        std::filesystem::rename(temporary, file, error);
        ok = !error;
    }
    if (!ok) std::filesystem::remove(temporary, error);
    return ok;
}
