#pragma once
// Shared by the fuzz targets: each plays in a scratch folder of its own, with
// one view on a ScriptHost that every input reuses.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/game_view.h"
#include "hosting/script_host.h"

namespace fuzz {

// A property that must hold; a failure stops the fuzzer with a crash report.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

// A fresh scratch folder, made on first use and removed again at exit.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tellur2-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(ScratchFolder(), error);
        });
        return std::filesystem::path(pattern);
    }();
    return path;
}

// Writes a file of the scratch folder, by its bare name.
inline void WriteBytes(const std::string& name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen((ScratchFolder() / name).c_str(), "wb");
    Require(file != nullptr, "the scratch folder takes files");
    if (size != 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// Removes a file of the scratch folder, if it is there.
inline void RemoveFile(const std::string& name) {
    std::error_code error;
    std::filesystem::remove(ScratchFolder() / name, error);
}

inline void WriteBytes(const std::string& name, std::string_view bytes) {
    WriteBytes(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The one view, playing in the scratch folder, made before any input is
// written.
inline CTellur2View& View() {
    static ScriptHost host;
    static CTellur2View* view = [] {
        host.fixedTime = 1;
        host.SkipFirstRunMessage();
        return new CTellur2View(host, ScratchFolder());  // lives as long as the process
    }();
    return *view;
}

}  // namespace fuzz
