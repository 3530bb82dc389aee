// An installed program finds the world installed beside it; one in the build
// tree finds the world the build compiled.

#include "data/default_world.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runner/runner.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

TEST(DefaultWorld, TheInstalledWorldBesideTheProgramElseTheBuilds) {
    const fs::path prefix = MakeTempFolder("default-world-test");
    const fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    EXPECT_EQ(FindDefaultWorld(bin), BuildTreeWorld());
    EXPECT_EQ(FindDefaultWorld(fs::path()), BuildTreeWorld());

    const fs::path installed = (bin / InstalledWorldRelative()).lexically_normal();
    fs::create_directories(installed);
    EXPECT_EQ(FindDefaultWorld(bin), installed);
    EXPECT_EQ(runner::DefaultWorld(bin), installed);
    // It lies under the same prefix as the programs.
    EXPECT_EQ(installed.string().rfind(prefix.string(), 0), 0u) << installed;
    fs::remove_all(prefix);
}

TEST(DefaultWorld, TheRunnerKnowsTheFolderOfItsProgram) {
    const fs::path dir = runner::ProgramDir(nullptr);
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_directory(dir));
}
