#pragma once
// A new folder in the system's temporary folder for one test: made by mkdtemp,
// so its name is unique to this run and nobody else's folder or link can
// stand there. The name starts with "tellur2-" and a tag, readable when a
// folder is left behind; the tag's characters other than letters, digits,
// '-', '.' and '_' (the '/' of a typed suite's name) become '_', so the
// folder is always one level below the temporary folder.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path MakeTempFolder(std::string tag) {
    for (char& c : tag) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
        if (!plain) c = '_';
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tellur2-" + tag + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}
