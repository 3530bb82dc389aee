// Transact: talking to the people of a settlement, their sayings, the ruler's
// tribute, and the counters where the shops serve.

#include <array>

#include "core/directions.h"
#include "core/format.h"
#include "core/game_view.h"
#include "town/town_rules.h"

namespace {

// Said when nobody answers: on the surface, at a square with neither a person nor a served
// counter, or to a person whose tile has no saying.
constexpr const char* NoResponse = "FUNNY, NO RESPONSE!";

// What the townsfolk say, by the tile they show.
struct Saying {
    int tile;
    const char* who;
    const char* says;
};
// SpeakToPerson searches these in order and takes the first tile that matches; a tile not listed
// gets NoResponse.
constexpr std::array<Saying, 7> Sayings = {{
    {Tile::Guard, "A GUARD SAYS:", "PAY YOUR TAXES!"},
    {Tile::Jester, "A JESTER SINGS:", "HO HO HO!"},
    {Tile::Merchant, "A MERCHANT SAYS:", "WILL YOU BUY MY APPLES?"},
    {Tile::Fighter, "A FIGHTER SAYS:", "UGH, ME TOUGH!"},
    {Tile::Cleric, "A CLERIC SAYS:", "BELIEVE!"},
    {Tile::Wizard, "A WIZARD SAYS:", "HEX-E-POO-HEX-ON-YOU!"},
    {Tile::Thief, "A THIEF SAYS:", "PSST, WANNA BUY A WATCH?"},
}};

// A spoken line holds at most this many characters.
constexpr size_t TalkLineWidth = 30;
// Masking keeps the low seven bits, so 0x8D reads as 13, a line break.
constexpr int TextBits = 0x7F;  // bit 7 of a talk byte is ignored
constexpr int LineBreak = 13;

}  // namespace

// A person on the target square comes before any counter; a target that is not valid only echoes
// the direction word.
void CTellur2View::Transact(int key) {
    const DirectionTarget target =
        DirectionStep(key, static_cast<int>(player.x), static_cast<int>(player.y));
    PrintMessage(target.word, true);
    if (KindOf(player.location) == LocationKind::Surface) {
        PrintMessage(NoResponse, false);
    } else if (target.valid) {
        const int slot = PersonAt(creatureTable, target.x, target.y);
        if (slot != NoPerson) {
            SpeakToPerson(slot);
        } else {
            // A counter, and the merchant one square further the same way.
            const int beyondX = 2 * target.x - static_cast<int>(player.x);
            const int beyondY = 2 * target.y - static_cast<int>(player.y);
            const std::optional<int> counter = SquareByte(mapGrid, target.x, target.y);
            const std::optional<int> merchant = SquareByte(mapGrid, beyondX, beyondY);
            if (counter && IsCounterByte(*counter) && merchant && IsMerchantByte(*merchant))
                OpenShop();
            else
                PrintMessage(NoResponse, false);
        }
    }
    // OpenShop may move PromptState to a shop's prompt, and that shop's handler ends the turn
    // later; a shop that refuses leaves it here.
    if (PromptState == Prompt::TransactDirection) EndTurn();
}

void CTellur2View::SpeakToPerson(int slot) {
    const int behaviour = CreatureAt(creatureTable, slot, CreatureColumn::Behaviour);
    // Talk strings are numbered from Speaker, so Speaker + 1 speaks string 1; a speaker never
    // reaches the ruler or the sayings.
    if (behaviour >= Behaviour::Speaker) {
        // This flag lets the offer town's ring giver hand over the ring.
        if (player.location == RingFlagLocation && behaviour == RingFlagBehaviour) player.ring = 1;
        SpeakTalkMessage(behaviour - Behaviour::Speaker);
        return;
    }
    const int tile = TileOfByte(CreatureAt(creatureTable, slot, CreatureColumn::Tile));
    if (tile == Tile::Ruler) {
        GreetRuler();
        return;
    }
    for (const Saying& s : Sayings) {
        if (s.tile == tile) {
            PrintMessage(s.who, false);
            PrintMessage(s.says, false);
            return;
        }
    }
    PrintMessage(NoResponse, false);
}

void CTellur2View::GreetRuler() {
    PrintMessage("WELCOME MY CHILD " + player.name, false);
    PrintMessage("FIRST MY 50 G.P. TRIBUTE!", false);
    if (player.gold < RulerTribute) {
        PrintMessage(TooLittleGold, false);
        return;
    }
    // The gift follows the hit points before it: 4900 gains 300 and becomes 5200; from 9900 on the
    // gift is 0, yet the 50 gold is still taken.
    const uint32_t gift = RulerGift(player.hp);
    PrintMessage(Format("AND FOR IT I RAISE THEE %.4d", static_cast<int>(gift)), false);
    player.gold -= RulerTribute;
    player.hp += gift;
}

// A missing string prints nothing. Reading stops at a zero byte or the table's end, and a break,
// or a line already 30 characters long, moves to a new line before the next character.
void CTellur2View::SpeakTalkMessage(int n) {
    const std::optional<size_t> start = TalkStringStart(talkTable, n);
    if (!start) return;
    EchoInput("", false);
    for (size_t at = *start; at < talkTable.size() && talkTable[at] != 0; ++at) {
        const int c = talkTable[at] & TextBits;
        if (c == LineBreak) {
            PrintMessage("", true);
            EchoInput("", false);
            continue;
        }
        if (messageLines[currentLine].size() >= TalkLineWidth) {
            PrintMessage("", true);
            EchoInput("", false);
        }
        EchoInput(std::string(1, static_cast<char>(c)), true);
    }
    PrintMessage("", true);
}
