// The default world plays: a character saved in one of its places starts there
// from the title menu with the place's map, creatures and talk as the world's
// sources give them, and the map view shows that map around the player. The
// checks compare with the sources rather than with what they hold today, so
// that editing the world does not break them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_view.h"
#include "core/tiles.h"
#include "data/creature_table.h"
#include "data/location.h"
#include "hosting/script_host.h"
#include "render/screen_layout.h"
#include "test_support.h"
#include "worldc/world.h"

namespace fs = std::filesystem;

namespace {

constexpr int TileRowBytes = TileSize / PixelsPerByte;

// Whether the map view's square (column, row) holds the image of `tile`.
bool ShowsTile(const CTellur2View& view, int column, int row, int tile) {
    for (int i = 0; i < TileSize; ++i) {
        const auto line =
            view.screen.begin() + LineOffset(TileSize * row + i) + TileRowBytes * column;
        const auto image = view.tileSet.begin() + 64 * tile + TileRowBytes * i;
        if (!std::equal(image, image + TileRowBytes, line)) return false;
    }
    return true;
}

// A place of the default world and where in it the character stands.
struct Start {
    const char* place;  // the world's name of the place
    int x, y;
    const char* name;  // of the test case
};

// The default world compiled into a scratch folder, which the game plays in.
class DefaultWorldPlay : public ::testing::TestWithParam<Start> {
protected:
    void SetUp() override {
        std::vector<worldc::Diagnostic> errors;
        world = worldc::ReadWorld(TELLUR2_WORLD_SOURCES, errors);
        ASSERT_TRUE(errors.empty()) << worldc::Describe(errors.front());
        std::string error;
        ASSERT_TRUE(worldc::WriteWorld(world, dir.Path().string(), error)) << error;
    }

    void TearDown() override { view.reset(); }

    // Saves a character at (x, y) of the place `code` and starts it from the
    // title menu, as a player would.
    void PlayFrom(const std::string& code, int x, int y) {
        host.SkipFirstRunMessage();
        view = std::make_unique<CTellur2View>(host, dir.Path());
        host.onTimer = [this](Timer id) { view->OnTimer(id); };
        view->player.name = "WREN";
        view->player.location = code;
        view->player.x = static_cast<uint32_t>(x);
        view->player.y = static_cast<uint32_t>(y);
        ASSERT_TRUE(view->SavePlayerFile());

        view = std::make_unique<CTellur2View>(host, dir.Path());
        view->OnInitialUpdate();
        view->OnKeyDown(Key::Esc);
        view->OnKeyDown('P');
        ASSERT_EQ(view->GameMode, Mode::Play);
        ASSERT_EQ(view->player.location, code);
    }

    ScratchDir dir;  // the play folder
    worldc::World world;
    ScriptHost host;
    std::unique_ptr<CTellur2View> view;
};

}  // namespace

TEST_P(DefaultWorldPlay, APlaceStartsAsItsSourcesGiveIt) {
    const Start& c = GetParam();
    const worldc::Location* place = world.Find(c.place);
    ASSERT_NE(place, nullptr);
    PlayFrom(place->LocationCode(), c.x, c.y);
    const std::array<uint8_t, 4096> map = place->MapBytes();
    EXPECT_EQ(view->mapGrid, map);
    EXPECT_EQ(view->creatureTable, place->CreatureBytes());

    // Every creature stands in the map, which shows it by its tile byte.
    for (int slot = 0; slot < CreatureSlots; ++slot) {
        const uint8_t tile = CreatureAt(view->creatureTable, slot, CreatureColumn::Tile);
        if (tile == 0) continue;
        const int x = CreatureAt(view->creatureTable, slot, CreatureColumn::X);
        const int y = CreatureAt(view->creatureTable, slot, CreatureColumn::Y);
        EXPECT_EQ(map[SurfaceCell(x, y)], tile) << "creature " << slot;
    }

    // What people say is the talk of the source, '|' breaking the line.
    for (size_t n = 0; n < place->talk.size(); ++n) {
        std::string said = place->talk[n];
        std::replace(said.begin(), said.end(), '|', '\r');
        EXPECT_EQ(TalkString(view->talkTable, static_cast<int>(n)), said) << "talk " << n;
    }

    // The map view shows the map around the player, and the player on foot.
    const bool surface = KindOf(place->LocationCode()) == LocationKind::Surface;
    for (int row = 0; row < MapViewRows; ++row) {
        for (int column = 0; column < MapViewColumns; ++column) {
            const int mx = c.x + column - MapViewPlayerColumn;
            const int my = c.y + row - MapViewPlayerRow;
            int tile;
            if (column == MapViewPlayerColumn && row == MapViewPlayerRow)
                tile = 60 + static_cast<int>(view->player.playerClass);
            else if (surface || (mx >= 0 && mx < 64 && my >= 0 && my < 64))
                tile = map[SurfaceCell(mx, my)] / 4;
            else
                tile = Tile::OpenLand;
            EXPECT_TRUE(ShowsTile(*view, column, row, tile))
                << "view square " << column << "," << row << " (map " << mx << "," << my
                << ") should show tile " << tile;
        }
    }

    // Time passes there: the idle timer passes the turn.
    host.Advance(TimerMs::Idle);
    EXPECT_EQ(view->messageLines[0], "CMD: PASS");
}

INSTANTIATE_TEST_SUITE_P(Places, DefaultWorldPlay,
                         ::testing::Values(
                             // Where a new character starts.
                             Start{"x20", 20, 20, "SurfaceStart"},
                             // By the surface's corner, where the view wraps round both ways.
                             Start{"x20", 2, 61, "SurfaceCorner"},
                             // The town by its southern edge, past which the view shows open land.
                             Start{"x22", 31, 62, "TownSouthEdge"}),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             return std::string(info.param.name);
                         });
