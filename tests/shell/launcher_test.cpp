// The choice of the game folder and the per-user copy of the default world.

#include "shell/launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../temp_folder.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file, const std::string& text = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder(
            "launcher-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { fs::remove_all(root); }
    void MakeGame(const fs::path& dir, const std::string& marker = "x") {
        for (const std::string& name : launcher::RequiredFiles) Touch(dir / name, marker);
    }
    fs::path root;
};

}  // namespace

TEST_F(LauncherTest, ChoosesTheOptionThenAGameHereThenTheUserWorld) {
    const fs::path here = root / "here";
    const fs::path empty = root / "empty";
    const fs::path user = root / "user" / "world";
    Touch(here / "mapx20");
    fs::create_directories(empty);
    const struct {
        std::optional<fs::path> data;
        bool newWorld;
        fs::path cwd;
        fs::path dir;
        launcher::Source source;
    } cases[] = {
        {root / "elsewhere", false, here, root / "elsewhere", launcher::Source::DataOption},
        {std::nullopt, false, here, here, launcher::Source::CurrentDirectory},
        {std::nullopt, false, empty, user, launcher::Source::UserWorld},
        {std::nullopt, true, here, user, launcher::Source::UserWorld},
    };
    for (const auto& c : cases) {
        const launcher::Choice choice =
            launcher::ChooseDataDirectory({c.data, c.newWorld}, c.cwd, user);
        EXPECT_EQ(choice.dir, c.dir);
        EXPECT_EQ(choice.source, c.source);
    }
}

TEST_F(LauncherTest, MissingFilesAreNamedWithTheFolder) {
    const fs::path dir = root / "partial";
    Touch(dir / "Font.txt");
    Touch(dir / "mapx20");
    Touch(dir / "Monsters" / "inside");  // a folder is not the file
    const std::vector<std::string> missing = launcher::MissingFiles(dir);
    EXPECT_EQ(missing, (std::vector<std::string>{"diziziri.exe", "Monsters"}));
    const std::string text =
        launcher::MissingFilesMessage(dir, missing, launcher::Source::UserWorld);
    EXPECT_NE(text.find(dir.string()), std::string::npos);
    EXPECT_NE(text.find("diziziri.exe, Monsters"), std::string::npos);
    EXPECT_NE(text.find("--new-world"), std::string::npos);
    fs::remove_all(dir / "Monsters");
    MakeGame(dir);
    EXPECT_TRUE(launcher::MissingFiles(dir).empty());
}

TEST_F(LauncherTest, TheUserWorldIsCopiedOnceAndRemadeOnRequest) {
    const fs::path built = root / "build" / "world";
    const fs::path user = root / "share" / "Tellur2" / "world";
    MakeGame(built, "fresh");
    Touch(built / "monx20", "fresh");
    Touch(root / "share" / "Tellur2" / "keep-me");
    Touch(root / "share" / "Tellur2" / "world.new-0" / "not-ours");

    EXPECT_EQ(launcher::PrepareUserWorld(built, user, false), "");
    EXPECT_TRUE(launcher::MissingFiles(user).empty());

    // The player's progress stays on the next start...
    Touch(user / "mapx20", "played");
    Touch(user / "player", "hero");
    EXPECT_EQ(launcher::PrepareUserWorld(built, user, false), "");
    EXPECT_EQ(Read(user / "mapx20"), "played");

    // ... and --new-world replaces the whole copy, and only it, but keeps the
    // character.
    Touch(user / "monx20", "moved");
    EXPECT_EQ(launcher::PrepareUserWorld(built, user, true), "");
    EXPECT_EQ(Read(user / "mapx20"), "fresh");
    EXPECT_EQ(Read(user / "monx20"), "fresh");
    EXPECT_EQ(Read(user / "player"), "hero");
    EXPECT_TRUE(fs::exists(root / "share" / "Tellur2" / "keep-me"));
    EXPECT_TRUE(fs::exists(root / "share" / "Tellur2" / "world.new-0" / "not-ours"));
    EXPECT_EQ(Read(built / "mapx20"), "fresh");
    int entries = 0;
    for (const auto& e : fs::directory_iterator(root / "share" / "Tellur2")) entries += e.exists();
    EXPECT_EQ(entries, 3);  // keep-me, world, and the folder that was there before
}

TEST_F(LauncherTest, AMissingDefaultWorldIsReportedAndChangesNothing) {
    const fs::path user = root / "share" / "world";
    MakeGame(user, "mine");
    const std::string error = launcher::PrepareUserWorld(root / "no-build" / "world", user, true);
    EXPECT_NE(error.find((root / "no-build" / "world").string()), std::string::npos);
    EXPECT_EQ(Read(user / "mapx20"), "mine");
    EXPECT_EQ(launcher::PrepareUserWorld(root / "no-build" / "world", user, false),
              "");  // a copy exists
}
