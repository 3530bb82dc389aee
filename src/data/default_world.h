#pragma once
// Where a program finds the default world: an installed copy lies beside its
// executable (bin/ and share/tellur2/world under one prefix); a program run
// from the build tree uses the world the build compiled.

#include <filesystem>

// The installed world, relative to the folder of the installed programs.
std::filesystem::path InstalledWorldRelative();
// The world the build compiled (an absolute path in the build tree).
std::filesystem::path BuildTreeWorld();

// The default world for a program whose executable lies in `executableDir`:
// the installed one when it exists there, else the build tree's.
std::filesystem::path FindDefaultWorld(const std::filesystem::path& executableDir);
