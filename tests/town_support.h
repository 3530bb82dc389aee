#pragma once
// A small settlement built in memory for the town commands: open ground, the
// player on a chosen square, counters with a merchant behind, and people.

#include <array>
#include <string>

#include "core/tiles.h"
#include "data/creature_table.h"
#include "data/location.h"
#include "test_support.h"

using Lines = std::array<std::string, 4>;

// A square of each quarter of the map, well away from the edges.
constexpr int WestX = 10;
constexpr int EastX = 40;
constexpr int NorthY = 10;
constexpr int SouthY = 40;

class TownTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnterPlay();
        view->player.name = "HERO";
        Place("22", WestX, NorthY);
    }

    // The player stands at (x, y) of an empty settlement `code`: open ground,
    // no creatures, no talk.
    void Place(const std::string& code, int x, int y) {
        view->PromptState = Prompt::Command;
        view->torchTurns = 100;  // no "IT'S DARK!" below ground
        view->foodTick = 0;      // the next turn eats no meal
        view->player.location = code;
        view->player.x = static_cast<uint32_t>(x);
        view->player.y = static_cast<uint32_t>(y);
        view->mapGrid.fill(static_cast<uint8_t>(TileByte(Tile::Ground)));
        view->creatureTable.fill(0);
        // Free slots stand on (0, 0); keep them off every square a test uses.
        for (int s = 0; s < CreatureSlots; ++s) {
            CreatureAt(view->creatureTable, s, CreatureColumn::X) = 63;
            CreatureAt(view->creatureTable, s, CreatureColumn::Y) = 63;
        }
        view->talkTable.fill(0);
    }

    void SetCell(int x, int y, int tile) {
        view->mapGrid[SurfaceCell(x, y)] = static_cast<uint8_t>(TileByte(tile));
    }

    // A counter east of the player and a merchant (map tile and creature
    // `slot`) one square further.
    void CounterEast(int slot = 20) {
        const int x = static_cast<int>(view->player.x);
        const int y = static_cast<int>(view->player.y);
        SetCell(x + 1, y, Tile::FirstCounter + 1);
        SetCell(x + 2, y, Tile::Merchant);
        Person(slot, x + 2, y, Tile::Merchant, Behaviour::Still);
    }

    void Person(int slot, int x, int y, int tile, int behaviour) {
        CreatureAt(view->creatureTable, slot, CreatureColumn::X) = static_cast<uint8_t>(x);
        CreatureAt(view->creatureTable, slot, CreatureColumn::Y) = static_cast<uint8_t>(y);
        CreatureAt(view->creatureTable, slot, CreatureColumn::Tile) =
            static_cast<uint8_t>(TileByte(tile));
        CreatureAt(view->creatureTable, slot, CreatureColumn::Behaviour) =
            static_cast<uint8_t>(behaviour);
    }

    int BehaviourOf(int slot) const {
        return CreatureAt(view->creatureTable, slot, CreatureColumn::Behaviour);
    }

    void Talk(const std::string& bytes) {
        view->talkTable.fill(0);
        for (size_t i = 0; i < bytes.size() && i < view->talkTable.size(); ++i)
            view->talkTable[i] = static_cast<uint8_t>(bytes[i]);
    }

    // Keys as the player types them in play.
    void Press(std::initializer_list<int> keys) {
        for (int key : keys) view->OnKeyDown(key);
    }

    // An empty message area with a new command line.
    void FreshLines() {
        view->messageLines = {"CMD: ", "", "", ""};
        view->currentLine = 0;
    }

    // Only the line being written stays, moved to the top.
    void ClearLines() {
        const std::string current = view->messageLines[static_cast<size_t>(view->currentLine)];
        view->messageLines = {current.empty() ? "CMD: " : current, "", "", ""};
        view->currentLine = 0;
    }

    // The four message lines after `keys`, typed from a clear message area.
    Lines After(std::initializer_list<int> keys) {
        ClearLines();
        Press(keys);
        return view->messageLines;
    }

    // The last n message lines, the line being written last.
    std::vector<std::string> Last(size_t n) const {
        std::vector<std::string> out;
        const size_t end = static_cast<size_t>(view->currentLine) + 1;
        for (size_t i = end >= n ? end - n : 0; i < end; ++i) out.push_back(view->messageLines[i]);
        return out;
    }
};
