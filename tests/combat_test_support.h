#pragma once
// A small fight: the player on a map of one kind of ground, creatures put
// into slots by hand, and a copy of the generator to work out by hand what
// the next draws must give.

#include "combat/combat_rules.h"
#include "core/tiles.h"
#include "data/dungeon_cell.h"
#include "data/location.h"
#include "test_support.h"

// A creature that walks on land (tile 12).
constexpr int Walker = TileByte(Tile::FirstCreature + 1);

class CombatTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        view->player.name = "ALICE";
        view->creatureTable.fill(0);
    }

    // The player at (x, y) of a surface or settlement map of `fill` tiles.
    void OnMap(const char* code, int x, int y, int fill = Tile::OpenLand) {
        view->player.location = code;
        view->player.x = static_cast<uint32_t>(x);
        view->player.y = static_cast<uint32_t>(y);
        view->mapGrid.fill(static_cast<uint8_t>(TileByte(fill)));
    }
    // The player at (x, y) of level `level` of a dungeon of open floor.
    void InDungeon(int level, int x, int y, uint8_t fill = Cell::Floor) {
        view->player.location = "25";
        view->dungeonLevel = level;
        view->player.x = static_cast<uint32_t>(x);
        view->player.y = static_cast<uint32_t>(y);
        view->mapGrid.fill(fill);
    }

    // A creature of map byte `tileByte` standing on (x, y) of a surface or
    // settlement map, covering what the cell held.
    void Put(int slot, int x, int y, int tileByte, int hp, int behaviour = 0) {
        Set(slot, CreatureColumn::X, x);
        Set(slot, CreatureColumn::Y, y);
        Set(slot, CreatureColumn::HitPoints, hp);
        Set(slot, CreatureColumn::Tile, tileByte);
        Set(slot, CreatureColumn::Ground, view->mapGrid[SurfaceCell(x, y)]);
        Set(slot, CreatureColumn::Behaviour, behaviour);
        view->mapGrid[SurfaceCell(x, y)] = static_cast<uint8_t>(tileByte);
    }
    // A dungeon creature of `type` on (x, y) of `level`.
    void PutBelow(int slot, int level, int x, int y, int type, int hp) {
        Set(slot, CreatureColumn::X, x);
        Set(slot, CreatureColumn::Y, y);
        Set(slot, CreatureColumn::HitPoints, hp);
        Set(slot, CreatureColumn::Tile, type);
        Set(slot, CreatureColumn::Level, level);
        uint8_t& cell = view->mapGrid[DungeonCell(level, x, y)];
        cell = static_cast<uint8_t>((cell & Cell::FeatureMask) | (type & Cell::CreatureMask));
    }

    void Set(int slot, CreatureColumn column, int value) {
        CreatureAt(view->creatureTable, slot, column) = static_cast<uint8_t>(value);
    }
    int Get(int slot, CreatureColumn column) const {
        return CreatureAt(view->creatureTable, slot, column);
    }
    Square Where(int slot) const {
        return {Get(slot, CreatureColumn::X), Get(slot, CreatureColumn::Y)};
    }
    uint8_t CellAt(int x, int y) const { return view->mapGrid[SurfaceCell(x, y)]; }

    // A copy of the game's generator: its draws are the game's next draws.
    Random Draws() const { return view->random; }

    // Runs the creatures' passes until `done()` holds; false when it still
    // does not after `limit` passes, so that a creature that never acts fails
    // the test instead of hanging it.
    template <class Done>
    bool ActUntil(Done done, int limit = 200) {
        for (int pass = 0; pass < limit && !done(); ++pass) view->CreaturesAct();
        return done();
    }

    // How many lines hold `text`.
    int LinesHolding(const std::string& text) const {
        int n = 0;
        for (const auto& line : view->messageLines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};
