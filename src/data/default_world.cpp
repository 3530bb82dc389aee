/*
 * Chooses the default world folder. It takes the install-relative path under the executable's
 * folder when that path is an existing directory, and otherwise the build tree's path. Both paths
 * come from macros the build may set.
 */
#include "data/default_world.h"

#include <system_error>

// The build sets both from its install layout and its own tree.
#ifndef TELLUR2_INSTALLED_WORLD
#define TELLUR2_INSTALLED_WORLD "../share/tellur2/world"
#endif
#ifndef TELLUR2_BUILD_WORLD
#define TELLUR2_BUILD_WORLD "world"
#endif

std::filesystem::path InstalledWorldRelative() {
    return std::filesystem::path(TELLUR2_INSTALLED_WORLD);
}

std::filesystem::path BuildTreeWorld() {
    return std::filesystem::path(TELLUR2_BUILD_WORLD);
}

std::filesystem::path FindDefaultWorld(const std::filesystem::path& executableDir) {
    // With an error code, a failed is_directory check gives false instead of throwing, so the
    // search falls back to the build tree.
    std::error_code ec;
    // An empty executable folder skips the installed check.
    if (!executableDir.empty()) {
        const std::filesystem::path installed =
            (executableDir / InstalledWorldRelative()).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return BuildTreeWorld();
}
