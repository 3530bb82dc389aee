#pragma once
// Shared by the fuzz targets: each runs in a scratch working directory of its
// own, where the game opens its files by bare name, with one view on a
// ScriptHost that every input reuses.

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

inline void WriteBytes(const std::string& name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    Require(file != nullptr, "the scratch directory takes files");
    if (size != 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

inline void WriteBytes(const std::string& name, std::string_view bytes) {
    WriteBytes(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Moves into a fresh scratch directory, removed again at exit.
inline void EnterScratchDirectory() {
    static std::filesystem::path path;
    if (!path.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "tellur2-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made");
    path = pattern;
    std::filesystem::current_path(path);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    });
}

// The one view, made in the scratch directory before any input is written.
inline CTellur2View& View() {
    static ScriptHost host;
    static CTellur2View* view = [] {
        EnterScratchDirectory();
        host.fixedTime = 1;
        host.SkipFirstRunMessage();
        return new CTellur2View(host);  // lives as long as the process
    }();
    return *view;
}

}  // namespace fuzz
