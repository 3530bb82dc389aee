// The play folder: every file of a game is joined to it, so two games in one
// process keep apart; and the save points' one way of saving.

#include <algorithm>
#include <filesystem>

#include "data/file_io.h"
#include "data/file_names.h"
#include "data/location.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;


// A game on its own host, playing in its own scratch folder.
struct Game {
    explicit Game(const std::string& name) : dir(name) {
        host.SkipFirstRunMessage();
        game = std::make_unique<CTellur2View>(host, dir.Path());
        game->player.name = name;
        game->player.location = "20";
    }
    ScratchDir dir;
    ScriptHost host;
    std::unique_ptr<CTellur2View> game;
    CTellur2View& view() { return *game; }
};

}  // namespace

TEST(PlayFolderTest, TwoGamesInOneProcessKeepToTheirOwnFolders) {
    const fs::path workingDir = fs::current_path();
    Game one("ONE"), two("TWO");
    // Each folder holds its own surface; each game reads its own.
    WriteFile(one.dir.File("mapx20"), Bytes(4096, 0x11));
    WriteFile(two.dir.File("mapx20"), Bytes(4096, 0x22));
    one.view().LoadLocation("20");
    two.view().LoadLocation("20");
    EXPECT_EQ(one.view().mapGrid[0], 0x11);
    EXPECT_EQ(two.view().mapGrid[0], 0x22);

    one.view().mapGrid[0] = 0x33;
    ASSERT_TRUE(one.view().SaveAtSavePoint(true));
    EXPECT_EQ(ReadFile(one.dir.File("mapx20"))[0], 0x33);
    EXPECT_EQ(ReadFile(two.dir.File("mapx20")), Bytes(4096, 0x22)) << "the other map is untouched";
    EXPECT_FALSE(fs::exists(two.dir.File(PlayerFileName))) << "nor is a character written there";

    ASSERT_TRUE(two.view().SaveAtSavePoint(true));
    one.view().player.name.clear();
    two.view().player.name.clear();
    ASSERT_TRUE(one.view().LoadPlayerFile());
    ASSERT_TRUE(two.view().LoadPlayerFile());
    EXPECT_EQ(one.view().player.name, "ONE");
    EXPECT_EQ(two.view().player.name, "TWO");

    EXPECT_EQ(fs::current_path(), workingDir);
    EXPECT_FALSE(fs::exists(workingDir / PlayerFileName))
        << "nothing lands in the working directory";
}

// Every save point saves this one way. A directory standing where a file goes
// stops its replacement, whoever runs the test. What can be written is
// written: a map is never dropped because the character could not be saved.
using SavePointTest = ViewTest;

TEST_F(SavePointTest, ASavePointWritesWhatItCanAndSaysOnceWhenSomethingFailed) {
    struct Case {
        const char* what;
        bool withCharacter;
        bool blockPlayer;
        bool blockMap;
        bool playerWritten;
        bool mapWritten;
    };
    const Case cases[] = {
        {"all written", true, false, false, true, true},
        {"the character blocked", true, true, false, false, true},
        {"the map blocked", true, false, true, true, false},
        {"both blocked", true, true, true, false, false},
        {"the map alone", false, false, false, false, true},
        {"the map alone, the character's file blocked", false, true, false, false, true},
    };
    const Bytes oldPlayer(256, 1), oldMap(4096, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
        WriteFile(File(PlayerFileName), oldPlayer);
        WriteFile(File("mapx20"), oldMap);
        if (c.blockPlayer) fs::create_directories(TemporaryFileFor(File(PlayerFileName)) / "in");
        if (c.blockMap) fs::create_directories(TemporaryFileFor(File("mapx20")) / "in");
        MakeView();
        view->player.name = "ADA";
        view->player.location = "20";
        view->mapGrid.fill(3);

        const bool failed = c.blockMap || (c.withCharacter && c.blockPlayer);
        EXPECT_EQ(view->SaveAtSavePoint(c.withCharacter), !failed);
        EXPECT_EQ(std::count(view->messageLines.begin(), view->messageLines.end(), "SAVE FAILED!"),
                  failed ? 1 : 0);
        EXPECT_EQ(ReadFile(File(PlayerFileName)) != oldPlayer, c.playerWritten);
        EXPECT_EQ(ReadFile(File("mapx20")) != oldMap, c.mapWritten);
        if (c.mapWritten) {
            EXPECT_EQ(ReadFile(File("mapx20")), Table(view->mapGrid));
        }
    }
}
