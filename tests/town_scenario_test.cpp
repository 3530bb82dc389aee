// Scripted play in a fixture world of one surface, a small town and a small
// village: a new character walks in, buys, drinks, tips, pays for a clue and
// talks, all by keys as a player would.

#include <sstream>

#include "core/tiles.h"
#include "data/creature_table.h"
#include "data/location.h"
#include "runner/runner.h"
#include "test_support.h"

using namespace runner;
namespace fs = std::filesystem;

namespace {

constexpr const char* NewWizard =
    "seed 1\n"
    "set setting.Settings.FirstTime 0\n"
    "press Esc\n"
    "dialog \"Ada\" 15 15 15 15 15 15 female elf wizard\n"
    "press C\n"
    "press P\n"
    // The same prices for every character: charisma + intelligence of 30.
    "set charisma 15\n"
    "set intelligence 15\n";

using Bytes = std::vector<uint8_t>;

class TownScenario : public ::testing::Test {
protected:
    TownScenario() {
        fs::create_directories(Data());
        // The surface: the town east of the start square, the village west.
        Bytes surface(4096, static_cast<uint8_t>(TileByte(Tile::OpenLand)));
        surface[SurfaceCell(21, 20)] = static_cast<uint8_t>(TileByte(Tile::Town));
        surface[SurfaceCell(19, 20)] = static_cast<uint8_t>(TileByte(Tile::Village));
        Write("mapx20", surface);
        // Both settlements are entered at (31, 62): a counter east of the
        // arrival square with a merchant behind it, and another at the top
        // of the road north, (31, 31). A speaker stands west of the top.
        for (const char* code : {"21", "22"}) {
            Bytes map(4096, static_cast<uint8_t>(TileByte(Tile::Ground)));
            CreatureTable creatures{};
            int slot = 0;
            for (int y : {62, 31}) {
                map[SurfaceCell(32, y)] = static_cast<uint8_t>(TileByte(Tile::FirstCounter + 1));
                map[SurfaceCell(33, y)] = static_cast<uint8_t>(TileByte(Tile::Merchant));
                Creature(creatures, slot++, 33, y, Tile::Merchant, Behaviour::Still);
            }
            map[SurfaceCell(30, 31)] = static_cast<uint8_t>(TileByte(Tile::Fighter));
            Creature(creatures, slot, 30, 31, Tile::Fighter, Behaviour::Speaker + 1);
            const std::string talk = std::string("NOT ME\0", 7) +
                                     "THE COUNTERS OF THIS TOWN SERVE BY THE QUARTER\rGOOD LUCK";
            Write(std::string("mapx") + code, map);
            Write(std::string("monx") + code, Bytes(creatures.begin(), creatures.end()));
            Write(std::string("tlkx") + code, Bytes(talk.begin(), talk.end()));
        }
    }

    static void Creature(CreatureTable& t, int slot, int x, int y, int tile, int behaviour) {
        CreatureAt(t, slot, CreatureColumn::X) = static_cast<uint8_t>(x);
        CreatureAt(t, slot, CreatureColumn::Y) = static_cast<uint8_t>(y);
        CreatureAt(t, slot, CreatureColumn::HitPoints) = 40;
        CreatureAt(t, slot, CreatureColumn::Tile) = static_cast<uint8_t>(TileByte(tile));
        CreatureAt(t, slot, CreatureColumn::Ground) = static_cast<uint8_t>(TileByte(Tile::Ground));
        CreatureAt(t, slot, CreatureColumn::Behaviour) = static_cast<uint8_t>(behaviour);
    }

    fs::path Data() const { return dir.Path() / "data"; }
    void Write(const std::string& name, const Bytes& bytes) {
        WriteFile((Data() / name).string(), bytes);
    }

    // Runs the script after the new character's start; "" when it passed,
    // else what the runner said.
    std::string Play(const std::string& script) {
        RunOptions options;
        options.dataDir = Data();
        std::ostringstream out, err;
        const int code =
            RunScriptText(std::string(NewWizard) + script, "town.t2s", options, out, err);
        return code == ExitPassed ? "" : err.str() + out.str();
    }

    ScratchDir dir;
};

std::string UpTo31() {
    std::string keys = "press";
    for (int i = 0; i < 31; ++i) keys += " Up";
    return keys + "\n";
}

}  // namespace

TEST_F(TownScenario, ATownsPubAndWeaponShopServeANewCharacter) {
    const std::string script =
        "press Right E\n"
        "expect location \"22\"\n"
        "expect x 31\nexpect y 62\n"
        // The pub, south-west: a drink for 5 gold, then tips.
        "set gold 17\n"
        "press T Right\n"
        "expect line.2 \"WELCOME TO THE PUB!\"\n"
        "expect line.3 \"1-BUY, 2-TIP --- \"\n"
        "expect PromptState PubChoice\n"
        "expect timer.102 0\n"
        "press 1\n"
        "expect gold 12\n"
        "expect line.0 \"HERE, HAVE A STRONG ONE!\"\n"
        "expect line.1 \"THE BARKEEP SAYS:\"\n"
        "expect PromptState Command\n"
        "expect timer.102 1\n"
        "press T Right 2 9\n"  // nine gold buys one of the last sayings or the first
        "expect gold 3\n"
        "expect line.1 \"THE BARKEEP SAYS:\"\n"
        "press T Right 2 8\n"  // eight is too much now
        "expect line.1 \"TIP HOW MUCH? 8\"\n"
        "expect line.2 \"YOU DON'T HAVE THAT MUCH!\"\n"
        "expect gold 3\n"
        "press T Right 2 0\n"  // nothing buys a cough
        "expect line.1 \"THE BARKEEP SAYS:\"\n"
        "expect line.2 \"CAUGH...\"\n"
        "expect gold 3\n"
        // Up the road to the weapon shop, north-west; someone talks on the way.
        + UpTo31() +
        "expect y 31\n"
        "press T Left\n"
        // Thirty characters a line, and a new line at the carriage return.
        "expect line.0 \"THE COUNTERS OF THIS TOWN SERV\"\n"
        "expect line.1 \"E BY THE QUARTER\"\n"
        "expect line.2 \"GOOD LUCK\"\n"
        "set gold 100\n"
        "press T Right\n"
        "expect line.0 \"THE WEAPONS SHOPPE:\"\n"
        "expect PromptState WeaponShopChoice\n"
        "press 3\n"
        "expect line.1 \"AH! YES! A AXE\"\n"
        "expect line.2 \"FOR YOU ONLY 0052\"\n"
        "press Y\n"
        "expect line.2 \"SOLD!\"\n"
        "expect weapons.3 1\n"
        "expect gold 48\n"
        "press T Right 4 Y\n"  // a bow at 84: too dear now
        "expect line.2 \"YOU DON'T HAVE THAT MUCH!\"\n"
        "expect weapons.4 0\n"
        "expect gold 48\n"
        "press T Right 9\n"  // no ninth weapon: the shop says goodbye
        "expect line.1 \"YOUR INTEREST? 0\"\n"
        "expect line.2 \"THANKS FOR COMING BY...\"\n"
        "expect PromptState Command\n";
    EXPECT_EQ(Play(script), "");
}

TEST_F(TownScenario, AVillagesMagicShopAndClueSellerServeANewCharacter) {
    const std::string script =
        "press Left E\n"
        "expect location \"21\"\n"
        // South-west in a village: the magic shop, for a wizard.
        "set gold 900\n"
        "press T Right\n"
        "expect line.0 \"ADA MUSERREF OLDUM!\"\n"
        "press 5 Y\n"
        "expect spells.8 5\n"
        "expect gold 764\n"
        // North-west: the clue seller.
        + UpTo31() +
        "set gold 900\n"
        "press T Right\n"
        "expect line.3 \"HOW MUCH WILL YOU PAY *100? \"\n"
        "expect PromptState ClueSellerPay\n"
        "press 9\n"
        "expect line.1 \"MAYHAPS IF YOU FIND HIM,\"\n"
        "expect line.2 \"HE'LL TELL IT TO YOU!\"\n"
        "expect gold 0\n"
        "press T Right 0\n"
        "expect line.1 \"ASK ME NO QUESTIONS,\"\n"
        "expect line.2 \"I'LL TELL YOU NO LIES.\"\n"
        "press T Right 1\n"
        "expect line.2 \"YOU DON'T HAVE THAT MUCH!\"\n"
        "expect gold 0\n";
    EXPECT_EQ(Play(script), "");
}
