#pragma once
// Shared by the fuzz targets: each plays in a scratch folder of its own, with
// one view on a ScriptHost that every input reuses.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// How far the inputs get: a counter of the runs (or events) that reach a
// check. With TELLUR2_FUZZ_STATS set in the environment, every counter is
// printed at exit, against the runs and the seconds since the first run:
//   reach: <what>: <count> (<share of runs>% of runs | <count a second>/s)
// Declared at namespace scope: `fuzz::Counter loaded("runs that load");`
// then `++loaded;`.
class Counter {
public:
    enum class Per { Run, Second };

    explicit Counter(const char* what, Per per = Per::Run) : what_(what), per_(per) {
        All().push_back(this);
    }

    void operator++() { ++count_; }

    // Marks the start of a run: every target calls it first.
    static void Run() {
        static const bool started = [] {
            // Everything Print reads exists before it is registered, so it
            // outlives the call at exit.
            Runs() = 0;
            Start() = std::chrono::steady_clock::now();
            if (std::getenv("TELLUR2_FUZZ_STATS") != nullptr) std::atexit(Print);
            return true;
        }();
        (void)started;
        ++Runs();
    }

private:
    static std::vector<Counter*>& All() {
        static std::vector<Counter*> all;
        return all;
    }
    static uint64_t& Runs() {
        static uint64_t runs = 0;
        return runs;
    }
    static std::chrono::steady_clock::time_point& Start() {
        static std::chrono::steady_clock::time_point start;
        return start;
    }
    static void Print() {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Start()).count();
        const double runs = static_cast<double>(Runs());
        std::fprintf(stderr, "reach: runs: %llu in %.1f s\n",
                     static_cast<unsigned long long>(Runs()), seconds);
        for (const Counter* c : All()) {
            const double n = static_cast<double>(c->count_);
            if (c->per_ == Per::Run)
                std::fprintf(stderr, "reach: %s: %llu (%.1f%% of runs)\n", c->what_,
                             static_cast<unsigned long long>(c->count_),
                             runs > 0 ? 100.0 * n / runs : 0.0);
            else
                std::fprintf(stderr, "reach: %s: %llu (%.0f/s)\n", c->what_,
                             static_cast<unsigned long long>(c->count_),
                             seconds > 0 ? n / seconds : 0.0);
        }
    }

    const char* what_;
    Per per_;
    uint64_t count_ = 0;
};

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
