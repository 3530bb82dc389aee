// Stealing across a counter, offering gold to a person, and unlocking a door.

#include <array>

#include "core/directions.h"
#include "core/game_view.h"
#include "town/town_rules.h"

namespace {

constexpr const char* NoLuck = "NO LUCK!";

// A theft sounds the alarm one time in AlarmOdds.
constexpr int AlarmOdds = 8;

// A thief needs one coin toss to go right, anyone else two.
constexpr int CoinSides = 2;
constexpr int CoinWins = 1;

// What a theft takes: a weapon from dagger to phaser, an armour from cloth
// to plate, or 100 meals. The offer town's weapon gift is one of the same.
constexpr int FirstLootWeapon = Weapon::Dagger;
constexpr int LootWeaponKinds = Weapon::Phaser - Weapon::Dagger + 1;
constexpr int FirstLootArmour = Armour::Cloth;
constexpr int LootArmourKinds = Armour::Plate - Armour::Cloth + 1;
constexpr uint32_t LootFood = 100;

// Offers are in hundreds of gold.
constexpr uint32_t OfferUnit = 100;

// What the givers of the offer town ask.
constexpr uint32_t GreatOffer = 500;
// An attribute giver draws one of eight: the six attributes, or nothing.
constexpr int AttributeDraws = 8;
constexpr uint32_t AttributePerDigit = 4;

}  // namespace

void CTellur2View::StealDirection(int key) {
    const int px = static_cast<int>(player.x);
    const int py = static_cast<int>(player.y);
    const DirectionTarget target = DirectionStep(key, px, py);
    PrintMessage(target.word, true);
    if (KindOf(player.location) != LocationKind::Settlement) {
        if (target.valid) PrintMessage(NoLuck, false);
        EndTurn();
        return;
    }
    if (!target.valid) {
        EndTurn();
        return;
    }
    const int person = PersonAt(creatureTable, target.x, target.y);
    const std::optional<int> counter = SquareByte(mapGrid, target.x, target.y);
    if (person != NoPerson || !counter || !IsCounterByte(*counter)) {
        // Reaching for a person, or where no counter is, is seen at once.
        PrintMessage(NoLuck, false);
        RaiseAlarm(person);
        EndTurn();
        return;
    }
    const int behindX = 2 * target.x - px;
    const int behindY = 2 * target.y - py;
    const int merchant = PersonAt(creatureTable, behindX, behindY);
    const std::optional<int> behind = SquareByte(mapGrid, behindX, behindY);

    // In a castle every theft fails, and no coin is tossed.
    bool luck = false;
    if (!IsCastle(player.location)) {
        luck = random.Below(CoinSides) == CoinWins;
        if (luck && player.playerClass != PlayerClass::Thief)
            luck = random.Below(CoinSides) == CoinWins;
    }
    const bool served =
        merchant != NoPerson &&
        CreatureAt(creatureTable, merchant, CreatureColumn::Behaviour) != Behaviour::Hostile &&
        behind && IsMerchantByte(*behind);
    if (!luck || !served) {
        PrintMessage(NoLuck, false);
    } else {
        const bool town = IsTown(player.location);
        switch (QuarterOf(px, py)) {
        case Quarter::NorthWest:
            if (town) {
                PrintMessage("STEAL WEAPONS!", false);
                ++player.weapons[static_cast<size_t>(FirstLootWeapon +
                                                     random.Below(LootWeaponKinds))];
            } else {
                PrintMessage(NoLuck, false);
            }
            break;
        case Quarter::NorthEast:
            if (town) {
                PrintMessage("STEAL ARMOUR!", false);
                ++player.armours[static_cast<size_t>(FirstLootArmour +
                                                     random.Below(LootArmourKinds))];
            } else {
                PrintMessage("STEAL FOOD!", false);
                player.food += LootFood;
            }
            break;
        default:
            PrintMessage(NoLuck, false);
            break;
        }
    }
    RaiseAlarm(merchant);
    EndTurn();
}

void CTellur2View::RaiseAlarm(int slot) {
    if (random.Below(AlarmOdds) != 0) return;
    SoundAlarm(creatureTable, slot);
}

void CTellur2View::OfferDirection(int key) {
    const DirectionTarget target =
        DirectionStep(key, static_cast<int>(player.x), static_cast<int>(player.y));
    PrintMessage(target.word, true);
    const int person = target.valid ? PersonAt(creatureTable, target.x, target.y) : NoPerson;
    if (person == NoPerson) {
        PrintMessage("OFFER TO WHOM?", false);
        EndTurn();
        return;
    }
    // The amount is the player's to think over: no idle pass meanwhile.
    EchoInput("HOW MUCH (*100)? ", false);
    dealItem = CreatureAt(creatureTable, person, CreatureColumn::Behaviour);
    host.KillTimer(Timer::Idle);
    PromptState = Prompt::OfferAmount;
}

void CTellur2View::OfferAmount(int key) {
    const int d = DigitOf(key).value_or(0);
    const uint32_t amount = OfferUnit * static_cast<uint32_t>(d);
    PrintMessage(KeyText(Key::Digit(d)), true);
    if (player.gold < amount) {
        PrintMessage(TooLittleGold, false);
        EndTurn();
        return;
    }
    player.gold -= amount;
    const int behaviour = dealItem;
    const char* thanks = "THANK YOU VERY MUCH!";
    if (player.location != OfferLocation || behaviour < Behaviour::Speaker) {
        PrintMessage(thanks, false);
    } else if (behaviour == QuickSwordBehaviour) {
        if (amount >= GreatOffer) {
            PrintMessage("DEREZU IS YOURS!", false);
            player.weapons[Weapon::QuickSword] = 1;
        } else {
            PrintMessage(thanks, false);
        }
    } else if (behaviour == RingBehaviour) {
        if (amount < GreatOffer) {
            PrintMessage(thanks, false);
        } else if (player.ring != 0) {
            PrintMessage("THE RING IS YOURS!", false);
            player.items[Item::Ring] = 1;
        } else {
            PrintMessage("EARN THE RING!", false);
        }
    } else if (behaviour == WeaponGiftBehaviour) {
        ++player.weapons[static_cast<size_t>(FirstLootWeapon + random.Below(LootWeaponKinds))];
        PrintMessage("HERE TAKE THIS!", false);
    } else {
        // 128, or 132 and above: a raised attribute, or thanks only.
        const std::array<uint32_t*, 6> attributes = {&player.strength, &player.agility,
                                                     &player.stamina,  &player.charisma,
                                                     &player.wisdom,   &player.intelligence};
        const int g = random.Below(AttributeDraws);
        if (g < static_cast<int>(attributes.size())) {
            PrintMessage("ALAKAZAM!", false);
            *attributes[static_cast<size_t>(g)] += AttributePerDigit * static_cast<uint32_t>(d);
        } else {
            PrintMessage(thanks, false);
        }
    }
    EndTurn();
}

void CTellur2View::UnlockDirection(int key) {
    const DirectionTarget target =
        DirectionStep(key, static_cast<int>(player.x), static_cast<int>(player.y));
    PrintMessage(target.word, true);
    // Doors open only sideways, and only in a settlement.
    const bool sideways = key == Key::Left || key == Key::Right;
    const std::optional<size_t> door = SettlementCell(target.x, target.y);
    if (KindOf(player.location) == LocationKind::Settlement && sideways && door &&
        IsLockedDoorByte(mapGrid[*door])) {
        if (player.keys >= 1) {
            mapGrid[*door] =
                mapGrid[SurfaceCell(static_cast<int>(player.x), static_cast<int>(player.y))];
            --player.keys;
        } else {
            PrintMessage("NO KEYS THAT FIT!", false);
        }
    } else {
        PrintMessage("NO DOOR THERE!", false);
    }
    EndTurn();
}
