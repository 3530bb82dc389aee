#pragma once
// A new, empty folder of this user's under `base`, named `prefix` and a random
// part, removed with the guard: the play folder of one headless run.

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

class TemporaryFolder {
public:
    TemporaryFolder(const std::string& prefix, const std::filesystem::path& base) {
        namespace fs = std::filesystem;
        std::random_device entropy;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::ostringstream name;
            name << prefix << std::hex << entropy() << entropy();
            const fs::path candidate = base / name.str();
            // create_directory fails on anything already there, links included.
            if (fs::create_directory(candidate)) {
                fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace);
                path_ = candidate;
                return;
            }
        }
        throw fs::filesystem_error("cannot make a temporary folder", base,
                                   std::make_error_code(std::errc::file_exists));
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
