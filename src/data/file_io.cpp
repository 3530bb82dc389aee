#include "data/file_io.h"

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

std::optional<size_t> ReadFileInto(const std::string& name, std::span<uint8_t> table) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return std::nullopt;
    const size_t count = table.empty() ? 0 : std::fread(table.data(), 1, table.size(), file);
    std::fclose(file);
    return count;
}

std::string TemporaryFileFor(const std::string& name) {
    return name + ".tmp";
}

bool WriteFileAtomically(const std::string& name, std::span<const uint8_t> bytes) {
    const std::string temporary = TemporaryFileFor(name);
    // A temporary file left by a crash is stale; it goes first. The new one is
    // created exclusively, so a link planted in its place is never written
    // through. A directory in its place is left alone and the write fails.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(temporary, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        std::filesystem::remove(temporary, error);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file) return false;  // nothing was created, so nothing to remove
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && SyncToDisk(file);
    ok = (std::fclose(file) == 0) && ok;
    if (ok) {
        std::filesystem::rename(temporary, name, error);
        ok = !error;
    }
    if (!ok) std::remove(temporary.c_str());
    return ok;
}
