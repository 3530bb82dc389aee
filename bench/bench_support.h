#pragma once
// An empty folder for the benchmarks' games to play in, so that no data file
// of the folder a benchmark was started from is read or written; made on
// first use and removed at exit.

#include <filesystem>
#include <random>
#include <string>

inline const std::filesystem::path& BenchFolder() {
    struct Folder {
        Folder() {
            std::random_device entropy;
            path = std::filesystem::temp_directory_path() /
                   ("tellur2-bench-" + std::to_string(entropy()) + std::to_string(entropy()));
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}
