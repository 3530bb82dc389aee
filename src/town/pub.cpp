// The pub's drinks and tips, and the clue seller's verse.

#include "core/game_view.h"
#include "town/pub_texts.h"
#include "town/town_rules.h"

namespace {

// Any other key in PubChoice is echoed and just ends the turn.
constexpr int BuyKey = '1';
constexpr int TipKey = '2';

}  // namespace

void CTellur2View::PubChoice(int key) {
    PrintMessage(KeyText(key), true);
    if (key == TipKey) {
        EchoInput("TIP HOW MUCH? ", false);
        // The turn stays open here; PubTip ends it once the amount key arrives.
        PromptState = Prompt::PubTip;
        return;
    }
    if (key == BuyKey) {
        if (player.gold < DrinkPrice) {
            PrintMessage(TooLittleGold, false);
        } else {
            PrintMessage("HERE, HAVE A STRONG ONE!", false);
            player.gold -= DrinkPrice;
            PrintMessage("THE BARKEEP SAYS:", false);
            // A drink hears one of the first SayingsHeard sayings, whatever was paid.
            PrintMessage(BarkeepSayings[static_cast<size_t>(random.Below(SayingsHeard))], false);
        }
    }
    EndTurn();
}

void CTellur2View::PubTip(int key) {
    // Any key but a digit tips nothing.
    const int d = DigitOf(key).value_or(0);
    PrintMessage(KeyText(Key::Digit(d)), true);
    if (player.gold < static_cast<uint32_t>(d)) {
        PrintMessage(TooLittleGold, false);
    } else {
        player.gold -= static_cast<uint32_t>(d);
        PrintMessage("THE BARKEEP SAYS:", false);
        // A tip of d hears one of the sayings d - 1, d and d + 1; nothing
        // buys only a cough.
        const size_t saying = d == 0 ? 0
                                     : static_cast<size_t>(random.Below(SayingsHeard) + d - 1) %
                                           BarkeepSayings.size();
        // With d = 9 the index is 8, 9 or 10, and the modulo turns 10 into 0, the cough.
        PrintMessage(BarkeepSayings[saying], false);
    }
    EndTurn();
}

void CTellur2View::ClueSellerPay(int key) {
    const int d = DigitOf(key).value_or(0);
    PrintMessage(KeyText(Key::Digit(d)), true);
    const uint32_t price = CluePriceUnit * static_cast<uint32_t>(d);
    if (player.gold < price) {
        PrintMessage(TooLittleGold, false);
    } else {
        player.gold -= price;
        PrintMessage(ClueVerses[static_cast<size_t>(2 * d)], false);
        PrintMessage(ClueVerses[static_cast<size_t>(2 * d + 1)], false);
    }
    EndTurn();
}
