// The default world plays: a character saved at the town's gate starts there
// from the title menu, and the map view shows the town around the player.

#include <filesystem>

#include "data/location.h"
#include "test_support.h"
#include "worldc/world.h"

namespace fs = std::filesystem;

TEST(DefaultWorldPlay, ACharacterAtTheTownGatePlaysInTheTown) {
    ScratchDir dir;
    std::vector<worldc::Diagnostic> errors;
    const worldc::World world = worldc::ReadWorld(TELLUR2_WORLD_SOURCES, errors);
    ASSERT_TRUE(errors.empty());
    std::string error;
    ASSERT_TRUE(worldc::WriteWorld(world, "world", error)) << error;
    fs::current_path("world");

    ScriptHost host;
    host.settings["Settings/FirstTime"] = "0";
    auto view = std::make_unique<CTellur2View>(host);
    host.onTimer = [&](int id) { view->OnTimer(id); };
    view->player.name = "WREN";
    view->player.location = "22";
    view->player.x = 31;
    view->player.y = 62;
    ASSERT_TRUE(view->SavePlayerFile());

    // A fresh start, as a player would: through the title menu to play.
    view = std::make_unique<CTellur2View>(host);
    view->OnInitialUpdate();
    view->OnKeyDown(Key::Esc);
    view->OnKeyDown('P');
    ASSERT_EQ(view->GameMode, Mode::Play);
    EXPECT_EQ(view->player.location, "22");

    const worldc::Location* town = world.Find("x22");
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(view->mapGrid, town->MapBytes());
    EXPECT_EQ(TalkString(view->talkTable, 1).substr(0, 6), "A GATE");

    // The view shows the road north of the gate (paved floor, tile 28) and
    // open land beyond the town's southern edge.
    auto tileAt = [&](int column, int row) {
        for (int t = 0; t < 64; ++t) {
            bool same = true;
            for (int i = 0; i < 16 && same; ++i) {
                const int y = 16 * row + i;
                same =
                    std::equal(view->tileSet.begin() + t * 64 + 4 * i,
                               view->tileSet.begin() + t * 64 + 4 * i + 4,
                               view->screen.begin() + (y % 2) * 8192 + (y / 2) * 80 + 4 * column);
            }
            if (same) return t;
        }
        return -1;
    };
    EXPECT_EQ(tileAt(9, 4), 28);
    EXPECT_EQ(tileAt(9, 7), 2);
    EXPECT_EQ(tileAt(9, 5), 60 + static_cast<int>(view->player.playerClass));

    // Time passes in the town: the idle pass ends turns and the creatures stay put.
    host.Advance(5000);
    EXPECT_EQ(view->messageLines[0], "CMD: PASS");
}
