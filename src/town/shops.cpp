// The shops behind the counters: their openings, the price rule, and the
// dialogues of the weapon, armour, magic, cleric, food and transport shops.

#include <bit>
#include <optional>

#include "core/format.h"
#include "core/game_view.h"
#include "data/vocabulary.h"
#include "town/town_rules.h"

namespace {

// Prices: a base number is dearer the fewer binary digits charisma plus
// intelligence has; past the base's own price it climbs by the Fibonacci
// numbers, four gold to the unit.
constexpr int PriceDigits = 8;
constexpr int PriceUnit = 4;

// Base numbers of the articles without a choice, and of armour by its number.
constexpr int FoodBase = 3;
constexpr int HorseBase = 4;
constexpr int ArmourBaseFactor = 2;

// The last digit of each shop's choices: weapons from the dagger, armour
// from cloth.
constexpr int WeaponChoices = Weapon::Phaser;
constexpr int ArmourChoices = Armour::Power;
constexpr int SpellChoices = 6;  // the six spells each spell shop sells

// A spell shop sells five of a spell at a time; the food shop 100 meals.
constexpr uint32_t SpellsPerSale = 5;
constexpr uint32_t FoodPerSale = 100;

// The magic shop's digits 4..6 sell the spells 7..9; the cleric's digits
// name their spells.
constexpr int MagicShopSpell(int digit) {
    return digit <= Spell::UpLadder ? digit : digit + (Spell::MagicMissile - Spell::Passwall);
}
constexpr int ClericShopSpell(int digit) {
    return digit;
}

// What a spell shop says: the magic shop and the cleric sell alike.
struct SpellShopWords {
    const char* farewell;  // to a key that names none of its spells
    const char* question;  // after the offer
    const char* no;        // echoed for any answer but "Y"
    const char* goodbye;   // then
    const char* sold;      // the sale
    bool soldBeforePurse;  // the words come before the gold is looked at
    int (*spellOf)(int digit);
};
constexpr SpellShopWords MagicShop{"UGURLA OLSUN!", "LUTFEN EVET? ", "NO!",         "UGURLA OLSUN!",
                                   "GULE GULE!",    false,           MagicShopSpell};
constexpr SpellShopWords ClericShop{"FOLLOW THE LIGHT, FRIEND!",
                                    "YES, FRIEND? ",
                                    "NO",
                                    "I'M SORRY, GOOD DAY",
                                    "I WILL TAKE 5!",
                                    true,
                                    ClericShopSpell};

// The digit of a key when it is 1..last.
std::optional<int> Choice(int key, int last) {
    const std::optional<int> d = DigitOf(key);
    if (d && *d >= 1 && *d <= last) return d;
    return std::nullopt;
}

// The digit of a shop's question, echoed; any other key echoes "0", says the
// shop's farewell and ends the turn.
std::optional<int> ChoiceOrFarewell(CTellur2View& view, int key, int last, const char* farewell) {
    const std::optional<int> d = Choice(key, last);
    if (!d) {
        view.PrintMessage("0", true);
        view.PrintMessage(farewell, false);
        view.EndTurn();
        return std::nullopt;
    }
    view.PrintMessage(KeyText(key), true);
    return d;
}

// Takes the quoted price from the purse; false, once the refusal is said,
// when the purse holds less.
bool PayQuotedPrice(CTellur2View& view) {
    if (view.player.gold < static_cast<uint32_t>(view.quotedPrice)) {
        view.PrintMessage(TooLittleGold, false);
        return false;
    }
    view.player.gold -= static_cast<uint32_t>(view.quotedPrice);
    return true;
}

}  // namespace

int CTellur2View::ShopPrice(int base) const {
    const uint64_t sum = static_cast<uint64_t>(player.charisma) + player.intelligence;
    const int n = base - static_cast<int>(std::bit_width(sum)) + PriceDigits;
    if (n <= 0) return base;
    // 4 x F(n + 1), with F(1) = F(2) = 1.
    int previous = 1;
    int current = 1;
    for (int k = 2; k <= n; ++k) {
        const int next = previous + current;
        previous = current;
        current = next;
    }
    return PriceUnit * current;
}

void CTellur2View::OpenShop() {
    // A shop that asks for a further key stops the idle timer: the player
    // may think as long as needed. The end of turn starts it again.
    const auto wait = [this](Prompt prompt) {
        host.KillTimer(Timer::Idle);
        PromptState = prompt;
    };
    const int x = static_cast<int>(player.x);
    const int y = static_cast<int>(player.y);
    switch (ShopOf(IsTown(player.location), QuarterOf(x, y))) {
    case Shop::Weapon:
        PrintMessage("THE WEAPONS SHOPPE:", false);
        PrintMessage(WeaponMenu(Weapon::Dagger, Weapon::Bow) + ",", false);
        PrintMessage(WeaponMenu(Weapon::Sword, Weapon::Phaser) + ".", false);
        EchoInput("YOUR INTEREST? ", false);
        wait(Prompt::WeaponShopChoice);
        break;
    case Shop::Armour:
        PrintMessage("     THE ARMOUR SHOPPE:", false);
        PrintMessage(ArmourMenu(Armour::Cloth, Armour::Chain) + ",", false);
        PrintMessage(ArmourMenu(Armour::Plate, Armour::Power) + ",", false);
        EchoInput("YOUR INTEREST? ", false);
        wait(Prompt::ArmourShopChoice);
        break;
    case Shop::Food:
        quotedPrice = ShopPrice(FoodBase);
        PrintMessage(Format("THE FOOD HERE COSTS %.4d", quotedPrice), false);
        EchoInput("PER 100, WANT ONE? ", false);
        wait(Prompt::FoodShopConfirm);
        break;
    case Shop::Transport:
        PrintMessage("WELCOME, TO THE TRANSPORT", false);
        quotedPrice = ShopPrice(HorseBase);
        PrintMessage(Format("SHOPPE. I SELL YOU HORSE %.4d", quotedPrice), false);
        EchoInput("GOLD, DEAL, OK? --- ", false);
        wait(Prompt::TransportShopConfirm);
        break;
    case Shop::Magic:
        EchoInput(player.name + " ", false);
        if (player.playerClass == PlayerClass::Wizard) {
            PrintMessage("MUSERREF OLDUM!", true);
            PrintMessage("1-LIGHT, 2-L.D., 3-L.U.,", false);
            PrintMessage("4-M.M., 5-BLINK, 6-KILL,", false);
            EchoInput("BIR IKI UC...? ", false);
            wait(Prompt::MagicShopChoice);
        } else {
            PrintMessage("YOU ARE NOT A WIZARD!", true);
        }
        break;
    case Shop::Cleric:
        if (player.playerClass == PlayerClass::Cleric) {
            EchoInput("WELCOME ", false);
            EchoInput(player.male != 0 ? "BROTHER " : "SISTER ", true);
            PrintMessage(player.name, true);
            PrintMessage("1-LIGHT, 2-L.D., 3-L.U.,", false);
            PrintMessage("4-PASS 5-SURFACE, 6-PRAYER.", false);
            EchoInput("YOUR INTEREST? ", false);
            wait(Prompt::ClericShopChoice);
        } else {
            PrintMessage(player.name + " YOU ARE NOT A CLERIC!", false);
        }
        break;
    case Shop::ClueSeller:
        PrintMessage("TIME AND TRAVEL MADE ME WISE,", false);
        PrintMessage("PRECIOUS GOLD, A CLUE IT BUYS!", false);
        EchoInput("HOW MUCH WILL YOU PAY *100? ", false);
        wait(Prompt::ClueSellerPay);
        break;
    case Shop::Pub:
        PrintMessage("WELCOME TO THE PUB!", false);
        EchoInput("1-BUY, 2-TIP --- ", false);
        wait(Prompt::PubChoice);
        break;
    }
}

void CTellur2View::WeaponShopChoice(int key) {
    const std::optional<int> d =
        ChoiceOrFarewell(*this, key, WeaponChoices, "THANKS FOR COMING BY...");
    if (!d) return;
    PrintMessage(Format("AH! YES! A %s", WeaponName(*d).c_str()), false);
    dealItem = *d;
    quotedPrice = ShopPrice(*d);
    PrintMessage(Format("FOR YOU ONLY %.4d", quotedPrice), false);
    EchoInput("HOW 'BOUT IT? ", false);
    PromptState = Prompt::WeaponShopConfirm;
}

void CTellur2View::ArmourShopChoice(int key) {
    const std::optional<int> d =
        ChoiceOrFarewell(*this, key, ArmourChoices, "THANKS FOR COMING BY...");
    if (!d) return;
    PrintMessage(Format("AH! YES! %s", ArmourName(*d).c_str()), false);
    dealItem = *d;
    quotedPrice = ShopPrice(ArmourBaseFactor * *d);
    PrintMessage(Format("FOR YOU ONLY %.4d", quotedPrice), false);
    EchoInput("HOW 'BOUT IT? ", false);
    PromptState = Prompt::ArmourShopConfirm;
}

namespace {

// A spell shop's offer for the digit typed; false when the key named none.
bool OfferSpells(CTellur2View& view, int key, const SpellShopWords& shop) {
    const std::optional<int> d = ChoiceOrFarewell(view, key, SpellChoices, shop.farewell);
    if (!d) return false;
    // The price follows the digit typed, not the spell's number.
    view.quotedPrice = view.ShopPrice(*d);
    view.dealItem = shop.spellOf(*d);
    view.PrintMessage(
        Format("FIVE %sS FOR %.4d", SpellName(view.dealItem).c_str(), view.quotedPrice), false);
    view.EchoInput(shop.question, false);
    return true;
}

// A spell shop's sale of five of the spell offered, on "Y" and enough gold.
void SellSpells(CTellur2View& view, int key, const SpellShopWords& shop) {
    if (!IsYes(key)) {
        view.PrintMessage(shop.no, true);
        view.PrintMessage(shop.goodbye, false);
    } else {
        view.PrintMessage("YES", true);
        if (shop.soldBeforePurse) view.PrintMessage(shop.sold, false);
        if (PayQuotedPrice(view)) {
            if (!shop.soldBeforePurse) view.PrintMessage(shop.sold, false);
            auto& spells = view.player.spells;
            spells[static_cast<size_t>(view.dealItem) % spells.size()] += SpellsPerSale;
        }
    }
    view.EndTurn();
}

}  // namespace

void CTellur2View::MagicShopChoice(int key) {
    if (OfferSpells(*this, key, MagicShop)) PromptState = Prompt::MagicShopConfirm;
}

void CTellur2View::ClericShopChoice(int key) {
    if (OfferSpells(*this, key, ClericShop)) PromptState = Prompt::ClericShopConfirm;
}

namespace {

// The weapon and armour shops close a sale alike; `count` is what is bought.
void SellOne(CTellur2View& view, int key, uint32_t& count) {
    view.PrintMessage(KeyText(key), true);
    if (!IsYes(key)) {
        view.PrintMessage("OH, WELL.", false);
    } else if (PayQuotedPrice(view)) {
        view.PrintMessage("SOLD!", false);
        ++count;
    }
    view.EndTurn();
}

}  // namespace

void CTellur2View::WeaponShopConfirm(int key) {
    SellOne(*this, key, player.weapons[static_cast<size_t>(dealItem) % player.weapons.size()]);
}

void CTellur2View::ArmourShopConfirm(int key) {
    SellOne(*this, key, player.armours[static_cast<size_t>(dealItem) % player.armours.size()]);
}

void CTellur2View::MagicShopConfirm(int key) {
    SellSpells(*this, key, MagicShop);
}

void CTellur2View::ClericShopConfirm(int key) {
    SellSpells(*this, key, ClericShop);
}

void CTellur2View::FoodShopConfirm(int key) {
    if (!IsYes(key)) {
        PrintMessage("NO", true);
    } else if (PayQuotedPrice(*this)) {
        PrintMessage("YES,", true);
        PrintMessage("NO ONIONS AND TO GO PLEASE!", false);
        player.food += FoodPerSale;
    }
    EndTurn();
}

void CTellur2View::TransportShopConfirm(int key) {
    PrintMessage(KeyText(key), true);
    if (!IsYes(key)) {
        PrintMessage("O.K. BYE THEN...", false);
    } else if (PayQuotedPrice(*this)) {
        PrintMessage("RIDE SWIFTLY!", false);
        vehicle = Vehicle::Horse;
    }
    EndTurn();
}
