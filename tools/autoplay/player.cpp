#include "autoplay/player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "autoplay/below.h"
#include "combat/combat_rules.h"
#include "commands/places.h"
#include "data/dungeon_cell.h"
#include "core/directions.h"
#include "core/tiles.h"
#include "data/era_gate.h"
#include "data/location.h"
#include "data/terrain.h"
#include "town/town_rules.h"

namespace autoplay {

namespace {

constexpr int ArrowOf(int d) {
    return Key::Left + d;
}

// Hit points and gold the player keeps in hand.
constexpr unsigned HealBelow = 260;    // go to a ruler
constexpr unsigned FightAbove = 40;    // strike back rather than walk on
constexpr unsigned HitPointGoal = 1500;  // below this, a walk to a ruler
constexpr unsigned HealTo = 2500;        // at a ruler, pay up to this
constexpr unsigned TributesAtOnce = 5;   // a walk to a ruler is worth this many tributes
constexpr unsigned TributeReserve = RulerTribute;
constexpr unsigned FoodBelow = 250;
constexpr unsigned FoodReserve = 60;     // gold kept for the next meal
constexpr unsigned FoodStock = 1200;     // food bought up to at one visit to the counter
constexpr unsigned FoodTopUpBelow = 900; // passing a food counter: stock up below this
constexpr unsigned SaveFoodAbove = 200;  // no save that would starve on reload
// Entering a place saves the game: not with too little food to reach a
// counter inside (about 60 steps), which every reload would starve on.
constexpr unsigned FoodToEnter = 20;
constexpr unsigned UnknownPriceAsk = 80;  // enough gold to go and ask a price
constexpr int SaveEvery = 120;            // turns between saves
constexpr unsigned SaveAbove = 300;       // hit points worth keeping
constexpr int SaveClearance = 3;          // squares around free of creatures
constexpr int GoalPatience = 400;         // turns before a goal is dropped
constexpr int WanderReach = 12;
// Below ground.
// Units of tri-lithium: a jump there and one home, the last unit may not be
// jumped with (it runs out), and two for the far world's thieves to take;
// ankhs likewise, one to fly with and one for a thief.
constexpr unsigned FuelWanted = 4;
constexpr unsigned AnkhsWanted = 1;
constexpr unsigned FuelHome = 2;
// A place whose deepest level holds fewer units than wanted takes a second
// visit: weighed as this many more traps.
constexpr double ShortFuelTraps = 1;
constexpr unsigned BelowHp = 800;          // hit points to go below with
constexpr unsigned BelowFood = 800;        // food to go below with (a gremlin takes 100)
constexpr unsigned LeaveHp = 250;          // below this, back up
constexpr unsigned LeaveFood = 500;        // where gremlins live
constexpr unsigned LeaveFoodShallow = 150; // above them: the way out
// The first level where a gremlin can appear: above it no food is stolen.
constexpr int FirstGremlinLevel = [] {
    int level = 0;
    while (!DungeonDrawMakesCreature(DungeonType::Gremlin - 1, level)) ++level;
    return level;
}();
constexpr unsigned GoldVisitHp = 400;      // hit points to go for gold with
constexpr unsigned GoldVisitFood = 300;    // food to go for gold with
constexpr int NoToolsPatience = 3000;      // turns spent waiting for tools before going with fewer
constexpr unsigned ReflectGuess = 1600;    // gold for reflect armour before its price is heard
constexpr unsigned QuestGold = 500;        // the ring
constexpr unsigned FinalHp = 5000;         // hit points to meet Vezur with
constexpr int RingOffer = 5;               // hundreds of gold
constexpr int OldManBehaviour = 129;       // the speaker whose word earns the ring
constexpr int RingKeeperBehaviour = 130;
// The people of the ring's town who bless an offer with a gift: behaviour
// 128, or 132 and above. An offer of 100 gold adds 4 to an attribute, the
// strength one time in eight.
constexpr int BlessOffer = 1;
constexpr bool Blesses(int behaviour) {
    return behaviour == 128 || behaviour >= 132;
}
constexpr int RingEra = 3;                 // the ring is offered in this age's town
// Sectors: Earth, and the far world.
constexpr int EarthSector[3] = {6, 6, 6};
constexpr int FarSector[3] = {9, 9, 9};
constexpr int LookTurns = 3;
// A visit for gold as planned: at most this many steps there and back (two
// torches' light), each step about this many turns with the turns on the
// way, and the turns of going in and out.
constexpr int TourSteps = 250;
constexpr double TourTurnsPerStep = 1.5;
constexpr double TourOverhead = 10;
// Tools in hand to go for gold below the first level.
constexpr unsigned GoldTools = 2;
// A chest below level 0 is worth going for when it (with the full chests of
// its room) gives this much gold for each trap to expect on the way: a trap
// takes a tool, and a life without one.
constexpr double GoldPerTrap = 300;
// With tools to spare a trap costs only a tool: a chest is worth less gold a trap.
constexpr unsigned SpareTools = 10;
constexpr double GoldPerTrapSpareTools = 60;
// While it goes for tri-lithium, gold only this few steps away on the level.
constexpr int NearChest = 4;

// The facing (0 east, 1 south, 2 west, 3 north) of a step direction (0 west,
// 1 north, 2 east, 3 south).
constexpr int FacingOf(int d) {
    return (d + 2) & 3;
}

bool ChestCell(int cell) {
    return (cell & Cell::FeatureMask) == Cell::Chest;
}

bool CreatureTile(int tile) {
    return (tile >= Tile::FirstCreature && tile <= Tile::LastCreature) || tile == Tile::Vezur ||
           (tile >= Tile::Fighter && tile <= Tile::Thief);
}

// The last number of four digits in the message lines: a price.
std::optional<int> QuotedNumber(const std::array<std::string, 4>& lines) {
    std::optional<int> found;
    for (const std::string& line : lines)
        for (size_t i = 0; i + 4 <= line.size(); ++i) {
            bool digits = true;
            for (size_t k = 0; k < 4; ++k) digits = digits && line[i + k] >= '0' && line[i + k] <= '9';
            if (digits && (i + 4 == line.size() || line[i + 4] < '0' || line[i + 4] > '9'))
                found = std::atoi(line.substr(i, 4).c_str());
        }
    return found;
}

bool Shows(const std::array<std::string, 4>& lines, const char* text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

Player::Player(const WorldKnowledge& world, uint32_t seed) : world_(world), wander_(seed | 1) {
    for (int era = 0; era < EraCount && rocketEra_ < 0; ++era)
        if (HasRockets(era)) rocketEra_ = era;
    // The tower or dungeon whose way to the deepest chests and back risks
    // the fewest traps.
    double best = 1e18;
    for (const auto& [code, levels] : world_.below) {
        const int era = code[0] - '0';
        if (era < 0 || era >= EraCount || !world_.ages[static_cast<size_t>(era)].places.count(code[1]))
            continue;
        const bool tower = IsTower(code);
        const Deep arrival{0, DungeonArrival.x, DungeonArrival.y};
        const auto down = PlanBelow(levels, tower, arrival, [&](const Deep& d) {
            return d.level == Cell::LastLevel && ChestCell(levels[static_cast<size_t>(d.level * 256 + d.y * 16 + d.x)]);
        });
        if (!down) continue;
        const auto back = PlanBelow(levels, tower, down->end, [](const Deep& d) { return d.level < 0; });
        if (!back) continue;
        // One visit should bring all the fuel wanted: a place whose deepest
        // level holds fewer chests than that counts as riskier.
        int fuelChests = 0;
        for (int i = 0; i < Cell::Side * Cell::Side; ++i)
            fuelChests += ChestCell(levels[static_cast<size_t>(Cell::LastLevel * 256 + i)]) ? 1 : 0;
        const double traps = down->traps + back->traps;
        if (traps + (fuelChests < static_cast<int>(FuelWanted) ? ShortFuelTraps : 0) < best) {
            best = traps + (fuelChests < static_cast<int>(FuelWanted) ? ShortFuelTraps : 0);
            belowCode_ = code;
            belowTraps_ = traps;
        }
        // Gold: the place whose chests pay best for the time a visit takes,
        // with tools (every level) and without (level 0, where no trap springs).
        const auto rate = [](const GoldTour& t) { return t.gold / (TourTurnsPerStep * t.steps + TourOverhead); };
        const GoldTour deep = PlanGoldTour(levels, tower, arrival, Cell::LastLevel - 1, TourSteps, GoldPerTrap);
        const GoldTour safe = PlanGoldTour(levels, tower, arrival, 0, TourSteps, GoldPerTrap);
        if (deep.chests > 0 && rate(deep) > goldRate_) {
            goldRate_ = rate(deep);
            goldCode_ = code;
        }
        if (safe.chests > 0 && rate(safe) > safeGoldRate_) {
            safeGoldRate_ = rate(safe);
            safeGoldCode_ = code;
        }
    }
}

const std::string& Player::BelowCode() const {
    if (!stats_) return belowCode_;
    if (FuelVisitNow()) return belowCode_;
    // Gold while the fuel waits for torches, tools, hit points and food: deep with all, else
    // from the first level, where no trap springs and the map shows the way
    // in the dark.
    if (stats_->tools >= GoldTools && stats_->torches > 0 && hp_ >= BelowHp && !goldCode_.empty()) return goldCode_;
    if (!safeGoldCode_.empty()) return safeGoldCode_;
    return belowCode_;
}

bool Player::FuelVisitReady() const {
    if (!stats_ || stats_->torches == 0) return false;
    // Tools save a life at each trap: one for each trap to expect there and
    // back (one at least); wait a while for thieves to drop them.
    const auto toolsWanted = static_cast<unsigned>(std::max(1.0, std::ceil(belowTraps_)));
    // A visit without a single tool dies at the first trap, and its reload
    // would make the same visit again.
    return stats_->tools >= toolsWanted || (turns_ > NoToolsPatience && stats_->tools > 0);
}

bool Player::FuelVisitNow() const {
    return stats_ && stats_->items[Item::TriLithium] < FuelWanted && FuelVisitReady() && hp_ >= BelowHp &&
           food_ >= BelowFood;
}

bool Player::HasRockets(int era) const {
    if (era < 0 || era >= EraCount) return false;
    const Age& age = world_.ages[static_cast<size_t>(era)];
    if (!age.present) return false;
    for (const uint8_t cell : age.map)
        if (TileOfByte(cell) == Tile::Rocket) return true;
    return false;
}

void Player::Reach(Milestone m) {
    if (reached_.insert(m).second) fresh_.push_back(m);
}

std::vector<Milestone> Player::TakeMilestones() {
    std::vector<Milestone> out;
    out.swap(fresh_);
    return out;
}

void Player::Continued() {
    sinceSave_ = 0;
    queued_.clear();
    needPage_ = true;
    goal_ = Goal::None;
    wanderTarget_.reset();
    turnsSinceSave_ = 0;
    visit_.reset();
    heardOldMan_ = savedHeard_;
    vezur_ = savedVezur_;
    rocketLeft_.reset();
}

void Player::Observe(const Eyes& eyes) {
    const auto& lines = eyes.Lines();
    // Lines stay up for several keys: only what changed is news.
    if (lines != lastLines_) {
        if (Shows(lines, "KILLED--GOLD")) {
            Reach(Milestone::FirstKill);
            needPage_ = true;  // the spoils: torches, keys, tools, things
        }
        if (Shows(lines, "AND FOR IT I RAISE THEE")) Reach(Milestone::RulerHeal);
        if (Shows(lines, "SHE'S GONE") && vezur_) vezur_ = Spot{vezur_->y, vezur_->x};
        if (Shows(lines, "THE RING IS YOURS")) needPage_ = true;
        if (Shows(lines, "EARN THE RING")) heardOldMan_ = false;  // the word was lost with a life

        if (Shows(lines, "PREPARE FOR LAUNCH")) Reach(Milestone::Launch);
        if (Shows(lines, "STOLE SOMETHING") || Shows(lines, "IT CONTAINS") || Shows(lines, "GET ") ||
            Shows(lines, "BY USE OF TOOLS") || Shows(lines, "IGNITE TORCH"))
            needPage_ = true;
        lastLines_ = lines;
    }
    if (eyes.Gold() >= 1000) Reach(Milestone::Gold1000);
    const Whereabouts w = eyes.Where();
    if (w.location.size() == 2 && w.location[0] - '0' == FarWorld) Reach(Milestone::WorldX);
    if (w.location.size() == 2 && w.location[0] == '0' && eyes.Question() == Prompt::Command) {
        Reach(Milestone::Legends);
        if (!vezur_ && world_.ages[0].vezur) vezur_ = world_.ages[0].vezur;
    }
    if (KindOf(w.location) == LocationKind::Dungeon) {
        Reach(Milestone::Dungeon);
        if (w.level >= 8) Reach(Milestone::Level8);
    }
}

int Player::NextKey(const Eyes& eyes) {
    lastKeyTurn_ = false;
    hp_ = eyes.HitPoints();
    food_ = eyes.Food();
    if (eyes.Screen() == Mode::Statistics) {
        stats_ = eyes.Page();
        needPage_ = false;
        if (stats_) {
            if (stats_->weapon != Weapon::Hands) Reach(Milestone::Weapon);
            if (stats_->armour != Armour::Skin) Reach(Milestone::Armour);
            if (stats_->armour >= Armour::Reflect) Reach(Milestone::Reflect);
            if (stats_->items[Item::Ankh] > 0) Reach(Milestone::Ankh);
            if (stats_->items[Item::Ring] > 0) Reach(Milestone::Ring);
            if (stats_->items[Item::TriLithium] > 0) Reach(Milestone::TriLithium);
        }
        return Key::Space;  // any key returns to the map
    }
    if (eyes.Screen() != Mode::Play) return Key::Esc;
    if (eyes.Question() != Prompt::Command) return PromptKey(eyes);
    if (!queued_.empty()) queued_.clear();  // the command ended early
    const int key = CommandKey(eyes);
    if ((key == 'Q' || key == 'E') && KindOf(eyes.Where().location) == LocationKind::Surface &&
        eyes.Where().location[0] - '0' < EraCount) {
        // Saved on Earth's surface on foot (entering a place saves too): what
        // a death would go back to.
        savedHeard_ = heardOldMan_;
        savedVezur_ = vezur_;
        sinceSave_ = -1;
    }
    lastKeyTurn_ = key != 'Z';
    // Patience with a goal counts the turns spent in one place: a goal that
    // takes the player from place to place is getting on.
    if (eyes.Where().location != patienceAt_) {
        patienceAt_ = eyes.Where().location;
        sinceGoal_ = 0;
    }
    if (lastKeyTurn_) {
        ++sinceSave_;
        ++turns_;
        ++turnsSinceSave_;
        ++sinceGoal_;
    }
    return key;
}

int Player::PromptKey(const Eyes& eyes) {
    if (!queued_.empty()) {
        const int key = queued_.front();
        queued_.pop_front();
        return key;
    }
    const unsigned gold = eyes.Gold();
    switch (eyes.Question()) {
    case Prompt::WeaponShopChoice: {
        asking_ = BestWeaponToBuy(gold);
        return asking_ > 0 ? Key::Digit(asking_) : Key::Esc;
    }
    case Prompt::ArmourShopChoice: {
        asking_ = BestArmourToBuy(gold);
        return asking_ > 0 ? Key::Digit(asking_) : Key::Esc;
    }
    case Prompt::WeaponShopConfirm:
    case Prompt::ArmourShopConfirm: {
        const int shop = eyes.Question() == Prompt::WeaponShopConfirm ? 0 : 1;
        const auto price = QuotedNumber(eyes.Lines());
        if (!price) return 'N';
        prices_[{shop, asking_}] = *price;
        if (gold >= static_cast<unsigned>(*price)) {
            needPage_ = true;
            return 'Y';
        }
        return 'N';
    }
    case Prompt::Space:
        return SpaceKey(eyes);
    case Prompt::Flight:
        return 'L';  // lands on the first open land below
    case Prompt::FoodShopConfirm: {
        const auto price = QuotedNumber(eyes.Lines());
        if (price) prices_[{2, 0}] = *price;
        return price && gold >= static_cast<unsigned>(*price) ? 'Y' : 'N';
    }
    default:
        return Key::Esc;  // anything else: no thanks
    }
}

std::optional<int> Player::ReadyKey() {
    if (!stats_) return std::nullopt;
    for (int w = Weapon::QuickSword; w > static_cast<int>(stats_->weapon); --w)
        if (stats_->weapons[static_cast<size_t>(w)] > 0 &&
            ReadinessRequirement(w) < static_cast<int64_t>(stats_->agility)) {
            queued_ = {Key::Digit(w)};
            needPage_ = true;
            return 'R';
        }
    for (int a = Armour::Power; a > static_cast<int>(stats_->armour); --a)
        if (stats_->armours[static_cast<size_t>(a)] > 0 &&
            ReadinessRequirement(a) < static_cast<int64_t>(stats_->strength)) {
            queued_ = {Key::Digit(a)};
            needPage_ = true;
            return 'W';
        }
    return std::nullopt;
}

std::optional<int> Player::FightKey(const Eyes& eyes) {
    const Whereabouts w = eyes.Where();
    const LocationKind kind = KindOf(w.location);
    if (kind == LocationKind::Dungeon) {
        const auto ahead = eyes.CellAhead(1);
        if (ahead && ahead->creature != 0) return 'A';
        return std::nullopt;
    }
    if (kind != LocationKind::Surface || eyes.HitPoints() <= FightAbove) return std::nullopt;
    for (int d = 0; d < 4; ++d) {
        const auto tile = eyes.TileAt((w.x + StepX[d]) & 63, (w.y + StepY[d]) & 63);
        if (tile && CreatureTile(*tile)) {
            queued_ = {ArrowOf(d)};
            return 'A';
        }
    }
    return std::nullopt;
}

int Player::BestWeaponToBuy(unsigned gold) const {
    if (!stats_) return 0;
    for (int w = Weapon::Phaser; w > static_cast<int>(stats_->weapon); --w) {
        if (ReadinessRequirement(w) >= static_cast<int64_t>(stats_->agility)) continue;
        if (stats_->weapons[static_cast<size_t>(w)] > 0) continue;
        const auto it = prices_.find({0, w});
        const unsigned need = it == prices_.end() ? UnknownPriceAsk : static_cast<unsigned>(it->second);
        if (gold >= need) return w;
    }
    return 0;
}

int Player::BestArmourToBuy(unsigned gold) const {
    if (!stats_) return 0;
    for (int a = Armour::Power; a > static_cast<int>(stats_->armour); --a) {
        if (ReadinessRequirement(a) >= static_cast<int64_t>(stats_->strength)) continue;
        if (stats_->armours[static_cast<size_t>(a)] > 0) continue;
        const auto it = prices_.find({1, a});
        const unsigned need = it == prices_.end() ? UnknownPriceAsk : static_cast<unsigned>(it->second);
        if (gold >= need) return a;
    }
    return 0;
}

Player::Goal Player::ChooseGoal(const Eyes& eyes) {
    const unsigned gold = eyes.Gold();
    const unsigned hp = eyes.HitPoints();
    const std::string& location = eyes.Where().location;
    const Settlement* settlement =
        KindOf(location) == LocationKind::Settlement ? world_.SettlementOf(location) : nullptr;
    if (hp < HealBelow && gold >= TributeReserve) return Goal::Heal;
    const auto foodPrice = prices_.find({2, 0});
    const unsigned meal = foodPrice == prices_.end() ? FoodReserve / 2 : static_cast<unsigned>(foodPrice->second);
    // At a ruler already: as many tributes as the goal takes and the gold allows.
    // With the ring in hand, the hit points to meet Vezur with.
    const unsigned healTo = Holds(Item::Ring) ? std::max(HealTo, FinalHp) : HealTo;
    if (lastGoal_ == Goal::Heal && settlement && settlement->ruler && hp < healTo &&
        gold >= TributeReserve + meal)
        return Goal::Heal;
    if (eyes.Food() < FoodBelow && gold >= meal) return Goal::Food;
    // At a food counter, or passing one: a stock for a while, not a single meal.
    if (settlement && world_.CounterOf(location, Shop::Food) && gold >= meal + TributeReserve &&
        eyes.Food() < (lastGoal_ == Goal::Food ? FoodStock : FoodTopUpBelow))
        return Goal::Food;
    if (BestWeaponToBuy(gold) > 0) return Goal::Weapon;
    if (BestArmourToBuy(gold) > 0) return Goal::Armour;
    // A walk to a ruler pays several tributes, or all the goal still needs.
    const unsigned tributesWanted =
        std::min(TributesAtOnce, TributesToReach(hp, HitPointGoal));
    if (hp < HitPointGoal && gold >= tributesWanted * TributeReserve + FoodReserve) return Goal::Heal;
    const Whereabouts w = eyes.Where();
    if (w.location.size() == 2 && w.location[0] - '0' == FarWorld) {
        if (!heardOldMan_) return Goal::OldMan;
        // Thieves take tri-lithium and ankhs too, and drop what they carry
        // when slain.
        return stats_ && stats_->items[Item::TriLithium] >= FuelHome && Holds(Item::Ankh) ? Goal::Rocket
                                                                                         : Goal::Scavenge;
    }
    if (WantsBelow(eyes)) {
        // Food for the deepest level once the gold buys it all at one counter;
        // meanwhile a visit for gold, which is short and shallow, takes less.
        const bool fuelVisit = stats_ && stats_->items[Item::TriLithium] < FuelWanted && FuelVisitReady();
        const unsigned food = eyes.Food();
        if (fuelVisit && food < BelowFood &&
            gold >= (BelowFood - food + GremlinFood - 1) / GremlinFood * meal + TributeReserve)
            return Goal::Food;
        if (food < GoldVisitFood && gold >= meal) return Goal::Food;
        if (ReadyForBelow(eyes)) return Goal::Below;
    }
    if (!stats_) return Goal::Hunt;
    const bool reflect = stats_->armour >= Armour::Reflect;
    const unsigned fuel = stats_->items[Item::TriLithium];
    if (!Holds(Item::Ring)) {
        if (heardOldMan_) return gold >= static_cast<unsigned>(RingOffer) * 100 ? Goal::Ring : Goal::Hunt;
        // Too weak for reflect armour: blessings, bought a hundred at a time.
        if (!reflect && stats_->strength <= ReadinessRequirement(Armour::Reflect) &&
            gold >= BlessOffer * 100u + TributeReserve + meal)
            return Goal::Bless;
        if (!reflect) return Goal::Hunt;
        // What only slain creatures give: an ankh, tools and torches.
        if (fuel < FuelWanted || stats_->items[Item::Ankh] < AnkhsWanted) return Goal::Scavenge;
        if (eyes.Food() < BelowFood && gold >= meal) return Goal::Food;
        return Goal::Rocket;
    }
    // Hit points for Vezur, raised before the journey; once there, only a
    // low count sends the player back to a ruler.
    const bool legends = w.location.size() == 2 && w.location[0] == '0';
    if (hp < (legends ? FinalHp / 3 : FinalHp) && gold >= TributeReserve) return Goal::Heal;
    return Goal::Vezur;
}

char Player::PlaceFor(Goal goal) const {
    switch (goal) {
    case Goal::Weapon:
    case Goal::Armour:
        return TownKind;
    case Goal::Food:
        return foodKind_;
    case Goal::Heal:
        return CastleKind;
    case Goal::Below:
        return BelowCode().size() == 2 ? BelowCode()[1] : SurfaceKind;
    case Goal::Ring:
    case Goal::Bless:
        return TownKind;
    case Goal::OldMan:
        return CastleKind;
    default:
        return SurfaceKind;
    }
}

void Player::NoteFoodPlace(const Whereabouts& w) {
    // Food from the counter of the settlement the player is in, else from
    // the nearest settlement of this age that has one.
    foodKind_ = VillageKind;
    if (w.location.size() != 2) return;
    if (KindOf(w.location) == LocationKind::Settlement) {
        if (world_.CounterOf(w.location, Shop::Food)) foodKind_ = w.location[1];
        return;
    }
    const Age* age = world_.AgeOf(w.location);
    if (!age || KindOf(w.location) != LocationKind::Surface) return;
    int nearest = 1 << 20;
    for (const auto& [kind, spot] : age->places) {
        if (kind != VillageKind && kind != CastleKind) continue;
        if (!world_.CounterOf(std::string{w.location[0], kind}, Shop::Food)) continue;
        // Steps on foot: each axis the shorter way round the globe.
        const int dx = std::abs(spot.x - (w.x & 63));
        const int dy = std::abs(spot.y - (w.y & 63));
        const int distance = SurfaceSteps(dx, 0) + SurfaceSteps(0, dy);
        if (distance < nearest) {
            nearest = distance;
            foodKind_ = kind;
        }
    }
}

int Player::CommandKey(const Eyes& eyes) {
    if (needPage_) return 'Z';
    NoteFoodPlace(eyes.Where());
    if (const auto key = ReadyKey()) {
        activity_ = Activity::Arm;
        return *key;
    }
    if (eyes.Riding() == Vehicle::Rocket) {
        activity_ = Activity::Quest;
        if (const auto key = RocketKey(eyes.Where())) return *key;
    }
    const Whereabouts w = eyes.Where();
    const LocationKind kind = KindOf(w.location);
    if (kind == LocationKind::Surface && eyes.Riding() == Vehicle::OnFoot && !visit_) {
        // On the way in to the place it is going to: in, out of the reach of
        // whatever gathers round, rather than fight it here.
        const Goal goal = ChooseGoal(eyes);
        const Age* age = world_.AgeOf(w.location);
        const int era = w.location[0] - '0';
        const auto place = age ? age->places.find(PlaceFor(goal)) : std::map<char, Spot>::const_iterator{};
        if (age && EraFor(goal, era) == era && place != age->places.end() &&
            place->second == Spot{w.x & 63, w.y & 63} && !SafeToSave(eyes) && eyes.Food() >= FoodToEnter) {
            activity_ = ActivityOf(goal);
            return 'E';
        }
    }
    if (kind == LocationKind::Dungeon) {
        activity_ = visit_ && visit_->forFuel ? Activity::BelowFuel : Activity::BelowGold;
        if (const auto key = FightKey(eyes)) return *key;
        return BelowKey(eyes, w);
    }
    if (const auto key = FightKey(eyes)) {
        activity_ = Activity::Hunt;
        return *key;
    }
    activity_ = Activity::Save;
    if (kind == LocationKind::Surface && turnsSinceSave_ >= SaveEvery && SafeToSave(eyes)) {
        turnsSinceSave_ = 0;
        return 'Q';
    }
    if (visit_) {
        // Back from below with what was found: keep it.
        visit_.reset();
        if (SafeToSave(eyes)) {
            turnsSinceSave_ = 0;
            return 'Q';
        }
    }
    const Goal goal = ChooseGoal(eyes);
    activity_ = ActivityOf(goal);
    if (goal != lastGoal_) {
        sinceGoal_ = 0;
        lastGoal_ = goal;
    }
    if (sinceGoal_ > GoalPatience && goal != Goal::Hunt && goal != Goal::Scavenge) {
        // Something keeps it from the goal: hunt a while, then try again.
        if (sinceGoal_ > 2 * GoalPatience) sinceGoal_ = 0;
        activity_ = Activity::Hunt;
        if (const auto key = WalkKey(eyes, Goal::Hunt)) return *key;
        activity_ = ActivityOf(goal);
    }
    if (const auto key = WalkKey(eyes, goal)) return *key;
    return 'P';
}

Activity Player::ActivityOf(Goal goal) {
    switch (goal) {
    case Goal::Weapon:
    case Goal::Armour:
        return Activity::Arm;
    case Goal::Food:
        return Activity::Food;
    case Goal::Heal:
        return Activity::Heal;
    case Goal::Below:
        return Activity::ToBelow;
    case Goal::Rocket:
    case Goal::OldMan:
    case Goal::Ring:
    case Goal::Bless:
    case Goal::Vezur:
        return Activity::Quest;
    case Goal::Scavenge:
        return Activity::Scavenge;
    default:
        return Activity::Hunt;
    }
}

std::optional<int> Player::WalkKey(const Eyes& eyes, Goal goal) {
    const Whereabouts w = eyes.Where();
    switch (KindOf(w.location)) {
    case LocationKind::Surface:
        return SurfaceWalk(eyes, goal, w);
    case LocationKind::Settlement:
        return SettlementWalk(eyes, goal, w);
    default:
        return std::nullopt;
    }
}

std::optional<int> Player::SurfaceWalk(const Eyes& eyes, Goal goal, const Whereabouts& w) {
    const Age* agePtr = world_.AgeOf(w.location);
    if (!agePtr) return std::nullopt;
    const Age& age = *agePtr;
    const int era = w.location[0] - '0';
    const bool earth = era >= 0 && era < EraCount;
    const bool ring = Holds(Item::Ring);
    const auto tileAt = [&](int x, int y) {
        if (const auto seen = eyes.TileAt(x, y)) return *seen;
        return TileOfByte(age.map[SurfaceCell(x, y)]);
    };
    const auto gateSquare = [&](int x, int y) {
        if (!earth) return false;
        for (const Square& s : EraGatePositions[era])
            if (static_cast<int>(s.x) == x && static_cast<int>(s.y) == y) return true;
        return false;
    };
    bool fen = false;  // poisoned fen, when nothing else leads on
    Grid grid;
    grid.side = MapSide;
    grid.wraps = true;
    grid.open = [&](int x, int y) {
        const int t = tileAt(x, y);
        return TileOpenOnFoot(t) && (fen || t != Tile::Hurting) && (ring || t != Tile::ForceField) &&
               t != Tile::EraGate && !gateSquare(x, y);
    };
    const Spot here{w.x & 63, w.y & 63};
    const auto walkTo = [&](const std::function<bool(int, int)>& goalAt, bool beside) -> std::optional<int> {
        grid.goal = goalAt;
        grid.stopBeside = beside;
        for (const bool withFen : {false, true}) {
            fen = withFen;
            if (const auto steps = PlanWalk(grid, here); steps && !steps->empty()) {
                fen = false;
                return ArrowOf((*steps)[0]);
            }
        }
        fen = false;
        return std::nullopt;
    };
    if (goal == Goal::Rocket) {
        // A rocket in sight or on the map, or the one left here.
        const auto rocketAt = [&](int x, int y) {
            if (rocketLeft_ && rocketLeft_->first == w.location && rocketLeft_->second == Spot{x, y})
                return true;
            return tileAt(x, y) == Tile::Rocket;
        };
        if (rocketAt(here.x, here.y) || eyes.TileAt(here.x, here.y) == Tile::Rocket) return 'B';
        if (EraFor(goal, era) == era || !earth)
            if (const auto key = walkTo(rocketAt, false)) return *key;
    }
    if (goal == Goal::Vezur && era == 0) {
        // Where she was last known to stand is in sight and empty: a wound
        // sent her to the mirrored square (her column and row exchanged).
        if (vezur_) {
            const auto seen = eyes.TileAt(vezur_->x, vezur_->y);
            if (seen && *seen != Tile::Vezur) vezur_ = Spot{vezur_->y, vezur_->x};
        }
        const auto vezurAt = [&](int x, int y) {
            if (const auto seen = eyes.TileAt(x, y)) return *seen == Tile::Vezur;
            return vezur_ && vezur_->x == x && vezur_->y == y;
        };
        if (const auto key = walkTo(vezurAt, true)) return *key;
    }
    const int target = earth ? EraFor(goal, era) : era;
    if (target != era) {
        if (const auto key = GateWalk(eyes, w, era, target)) return *key;
    }
    const char kind = PlaceFor(goal);
    if (kind != SurfaceKind && target == era) {
        char want = kind;
        if (!age.places.count(want) && goal == Goal::Food) want = CastleKind;
        const auto place = age.places.find(want);
        if (place != age.places.end()) {
            if (place->second == here && eyes.Food() >= FoodToEnter) {
                // Below ground a death goes back to the last save: make it here.
                if (goal == Goal::Below && turnsSinceSave_ > 1 && SafeToSave(eyes)) {
                    turnsSinceSave_ = 0;
                    return 'Q';
                }
                return 'E';
            }
            const Spot target = place->second;
            if (const auto key = walkTo([&](int x, int y) { return x == target.x && y == target.y; }, false))
                return *key;
        }
    }
    // Hunting: the nearest creature in sight, else somewhere near.
    grid.goal = [&](int x, int y) {
        const auto t = eyes.TileAt(x, y);
        return t && CreatureTile(*t) && *t != Tile::Vezur;
    };
    grid.stopBeside = true;
    grid.maxSteps = 20;
    if (const auto steps = PlanWalk(grid, here); steps && !steps->empty())
        return ArrowOf((*steps)[0]);
    grid.stopBeside = false;
    grid.maxSteps = 1 << 20;
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!wanderTarget_ || *wanderTarget_ == here) {
            wanderTarget_ = Spot{(here.x + Wander(2 * WanderReach + 1) - WanderReach) & 63,
                                 (here.y + Wander(2 * WanderReach + 1) - WanderReach) & 63};
        }
        const Spot target = *wanderTarget_;
        grid.goal = [&](int x, int y) { return x == target.x && y == target.y; };
        grid.maxSteps = 3 * WanderReach;
        if (const auto steps = PlanWalk(grid, here); steps && !steps->empty())
            return ArrowOf((*steps)[0]);
        wanderTarget_.reset();
    }
    return std::nullopt;
}

std::optional<int> Player::SettlementWalk(const Eyes& eyes, Goal goal, const Whereabouts& w) {
    const Settlement* s = world_.SettlementOf(w.location);
    const auto tileAt = [&](int x, int y) {
        if (const auto seen = eyes.TileAt(x, y)) return *seen;
        return s ? TileOfByte(s->map[SurfaceCell(x, y)]) : Tile::OpenLand;
    };
    Grid grid;
    grid.side = MapSide;
    grid.wraps = false;
    grid.open = [&](int x, int y) {
        const int t = tileAt(x, y);
        return TileOpenOnFoot(t) && t != Tile::Hurting && t != Tile::ForceField;
    };
    const Spot here{w.x, w.y};
    const bool right = s && w.location.size() == 2 && w.location[1] == PlaceFor(goal);
    if (right && (goal == Goal::Weapon || goal == Goal::Armour || goal == Goal::Food)) {
        const Shop shop = goal == Goal::Weapon ? Shop::Weapon
                          : goal == Goal::Armour ? Shop::Armour
                                                 : Shop::Food;
        if (const Counter* c = world_.CounterOf(w.location, shop)) {
            if (c->stand == here) {
                queued_ = {ArrowOf(c->direction)};
                return 'T';
            }
            const Spot target = c->stand;
            grid.goal = [&](int x, int y) { return x == target.x && y == target.y; };
            if (const auto steps = PlanWalk(grid, here); steps && !steps->empty())
                return ArrowOf((*steps)[0]);
            return 'P';  // someone stands in the way: wait
        }
    }
    if (right && (goal == Goal::OldMan || goal == Goal::Ring || goal == Goal::Bless)) {
        const bool place = goal == Goal::OldMan ? w.location[0] - '0' == FarWorld : w.location[0] - '0' == RingEra;
        std::optional<Spot> found;
        if (place && goal == Goal::OldMan) found = s->SpeakerOf(OldManBehaviour);
        if (place && goal == Goal::Ring) found = s->SpeakerOf(RingKeeperBehaviour);
        for (int slot = 0; place && goal == Goal::Bless && !found && slot < CreatureSlots; ++slot)
            if (CreatureAt(s->people, slot, CreatureColumn::Tile) != 0 &&
                Blesses(CreatureAt(s->people, slot, CreatureColumn::Behaviour)))
                found = Spot{CreatureAt(s->people, slot, CreatureColumn::X), CreatureAt(s->people, slot, CreatureColumn::Y)};
        if (const auto speaker = found) {
            for (int d = 0; d < 4; ++d) {
                if (here.x + StepX[d] != speaker->x || here.y + StepY[d] != speaker->y) continue;
                if (goal == Goal::OldMan) {
                    heardOldMan_ = true;
                    Reach(Milestone::RingFlag);
                    queued_ = {ArrowOf(d)};
                    return 'T';
                }
                queued_ = {ArrowOf(d), Key::Digit(goal == Goal::Ring ? RingOffer : BlessOffer)};
                needPage_ = true;
                return 'O';
            }
            const Spot target = *speaker;
            grid.goal = [&](int x, int y) { return x == target.x && y == target.y; };
            grid.stopBeside = true;
            if (const auto steps = PlanWalk(grid, here); steps && !steps->empty())
                return ArrowOf((*steps)[0]);
            return 'P';
        }
    }
    if (right && goal == Goal::Heal) {
        for (int d = 0; d < 4; ++d) {
            const auto t = eyes.TileAt(here.x + StepX[d], here.y + StepY[d]);
            if (t && *t == Tile::Ruler) {
                queued_ = {ArrowOf(d)};
                return 'T';
            }
        }
        std::optional<Spot> ruler = s->ruler;
        grid.goal = [&](int x, int y) {
            const auto t = eyes.TileAt(x, y);
            if (t) return *t == Tile::Ruler;
            return ruler && ruler->x == x && ruler->y == y;
        };
        grid.stopBeside = true;
        if (const auto steps = PlanWalk(grid, here); steps && !steps->empty())
            return ArrowOf((*steps)[0]);
        return 'P';
    }
    // Out: to the nearest edge, then off it.
    for (int d = 0; d < 4; ++d)
        if (StepLeavesSettlement(here.x, here.y, StepX[d], StepY[d])) return ArrowOf(d);
    grid.goal = [&](int x, int y) { return OnSettlementEdge(x, y); };
    grid.stopBeside = false;
    if (const auto steps = PlanWalk(grid, here); steps && !steps->empty())
        return ArrowOf((*steps)[0]);
    return 'P';
}

int Player::EraFor(Goal goal, int era) const {
    if (goal == Goal::Below && BelowCode().size() == 2) return BelowCode()[0] - '0';
    if (goal == Goal::Ring || goal == Goal::Bless) return RingEra;
    if (goal == Goal::Vezur) return 0;
    if (goal == Goal::Rocket && rocketEra_ >= 0 && !HasRockets(era)) return rocketEra_;
    return era;
}

unsigned Player::GoldWanted() const {
    // What the rest of the quest costs: the armour, the ring, the tributes
    // that raise the hit points for Vezur, and a tribute and a meal.
    unsigned want = 0;
    if (stats_ && stats_->armour < Armour::Reflect && stats_->armours[Armour::Reflect] == 0 &&
        stats_->armours[Armour::Power] == 0) {
        const auto it = prices_.find({1, Armour::Reflect});
        want += it == prices_.end() ? ReflectGuess : static_cast<unsigned>(it->second);
    }
    // With the ring in hand the player pays from what it has.
    if (!Holds(Item::Ring)) {
        want += QuestGold;
        want += TributesToReach(hp_, FinalHp) * TributeReserve;
    }
    return want + TributeReserve + FoodReserve;
}

bool Player::SafeToSave(const Eyes& eyes) const {
    // A save keeps the gold of a tribute too, so that a reload can always buy
    // hit points from a ruler.
    if (eyes.Riding() != Vehicle::OnFoot || eyes.HitPoints() < SaveAbove || eyes.Food() < SaveFoodAbove ||
        eyes.Gold() < TributeReserve)
        return false;
    const Whereabouts w = eyes.Where();
    for (int dy = -SaveClearance; dy <= SaveClearance; ++dy)
        for (int dx = -SaveClearance; dx <= SaveClearance; ++dx) {
            const auto t = eyes.TileAt((w.x + dx) & 63, (w.y + dy) & 63);
            if ((dx != 0 || dy != 0) && t && CreatureTile(*t)) return false;
        }
    return true;
}

bool Player::WantsBelow(const Eyes& eyes) const {
    if (!stats_ || BelowCode().empty()) return false;
    return stats_->items[Item::TriLithium] < FuelWanted || eyes.Gold() < GoldWanted();
}

bool Player::ReadyForBelow(const Eyes& eyes) const {
    if (!stats_) return false;
    if (FuelVisitNow()) return true;
    if (eyes.HitPoints() < GoldVisitHp || eyes.Food() < GoldVisitFood) return false;
    // Gold (see BelowCode): wanted, and a place to take it from.
    const bool deepGold =
        stats_->tools >= GoldTools && stats_->torches > 0 && eyes.HitPoints() >= BelowHp && !goldCode_.empty();
    return eyes.Gold() < GoldWanted() && (deepGold || !safeGoldCode_.empty());
}

std::optional<int> Player::GateWalk(const Eyes& eyes, const Whereabouts& w, int era, int target) {
    if (era < 0 || era >= EraCount || target < 0 || target >= EraCount) return std::nullopt;
    // The gate's square that leads to the target first; when no walk reaches
    // it, any other gate, and on from the age it leads to.
    std::vector<int> order;
    for (int k = 0; k < 4; ++k)
        if (EraGateTarget(k, era) == target) order.insert(order.begin(), k);
        else order.push_back(k);
    const Age& age = world_.ages[static_cast<size_t>(era)];
    const Spot here{w.x & 63, w.y & 63};
    const bool ring = Holds(Item::Ring);
    const auto tileAt = [&](int x, int y) {
        if (const auto seen = eyes.TileAt(x, y)) return *seen;
        return TileOfByte(age.map[SurfaceCell(x, y)]);
    };
    bool fen = false;
    Grid grid;
    grid.side = MapSide;
    grid.wraps = true;
    grid.open = [&](int x, int y) {
        for (const Square& s : EraGatePositions[era])
            if (static_cast<int>(s.x) == x && static_cast<int>(s.y) == y) return false;
        const int t = tileAt(x, y);
        return TileOpenOnFoot(t) && (fen || t != Tile::Hurting) && (ring || t != Tile::ForceField) &&
               t != Tile::EraGate;
    };
    grid.stopBeside = true;
    for (const int slot : order) {
        const Square gate = EraGatePositions[era][slot];
        // Beside the gate's square: step in while it shows the gate, else wait.
        for (int d = 0; d < 4; ++d) {
            if (((here.x + StepX[d]) & 63) != static_cast<int>(gate.x) ||
                ((here.y + StepY[d]) & 63) != static_cast<int>(gate.y))
                continue;
            const auto tile = eyes.TileAt(gate.x, gate.y);
            return tile && *tile == Tile::EraGate ? ArrowOf(d) : 'P';
        }
        grid.goal = [&](int x, int y) { return x == static_cast<int>(gate.x) && y == static_cast<int>(gate.y); };
        for (const bool withFen : {false, true}) {
            fen = withFen;
            if (const auto steps = PlanWalk(grid, here); steps && !steps->empty()) return ArrowOf((*steps)[0]);
        }
        fen = false;
    }
    return std::nullopt;
}

int Player::BelowKey(const Eyes& eyes, const Whereabouts& w) {
    const auto levelsIt = world_.below.find(w.location);
    const bool tower = IsTower(w.location);
    const int out = tower ? 'D' : 'K';
    if (levelsIt == world_.below.end()) return out;  // unknown: back out
    const Levels& levels = levelsIt->second;
    if (!visit_) {
        visit_ = Visit{};
        visit_->lastHp = eyes.HitPoints();
        visit_->forFuel = FuelVisitNow();
        activity_ = visit_->forFuel ? Activity::BelowFuel : Activity::BelowGold;
    }
    Visit& v = *visit_;
    const bool hurt = eyes.HitPoints() < v.lastHp;
    v.lastHp = eyes.HitPoints();
    // The newest step's line tells whether it was blocked; older lines stay up.
    bool blocked = false;
    bool blockedBehind = false;
    if (v.advanced || v.retreated)
        for (auto line = eyes.Lines().rbegin(); line != eyes.Lines().rend(); ++line)
            if (line->find(v.advanced ? "ADVANCE" : "RETREAT") != std::string::npos) {
                (v.advanced ? blocked : blockedBehind) = line->find("-BLOCKED!") != std::string::npos;
                break;
            }
    v.advanced = false;
    v.retreated = false;
    const int cellIndex = w.level * 256 + w.y * 16 + w.x;

    if (!eyes.Lit() && stats_ && stats_->torches > 0) return 'I';
    if (const auto ahead = eyes.CellAhead(1); ahead && ahead->creature != 0) return 'A';
    if (blocked) return 'A';  // something stands in the way, seen or not
    // Something unseen (in the dark) stands behind: face it, then the next
    // step forward finds it and is struck.
    if (blockedBehind) return Key::Right;
    if (hurt && eyes.Lit() && v.looks < LookTurns) {
        // Struck by something out of sight: turn to find it.
        ++v.looks;
        return Key::Right;
    }
    if (!hurt) v.looks = 0;
    const auto opened = [&](int index) { return v.opened.count(index) > 0; };
    if (ChestCell(levels[static_cast<size_t>(cellIndex)]) && !opened(cellIndex)) {
        v.opened.insert(cellIndex);
        return 'G';
    }
    const unsigned fuel = stats_ ? stats_->items[Item::TriLithium] : 0;
    const unsigned tools = stats_ ? stats_->tools : 0;
    // In the dark without a torch: the first level's chests, known from the
    // map, and out.
    const bool blind = !eyes.Lit() && (!stats_ || stats_->torches == 0);
    const unsigned leaveFood = w.level >= FirstGremlinLevel ? LeaveFood : LeaveFoodShallow;
    if (eyes.HitPoints() < LeaveHp || eyes.Food() < leaveFood || (blind && w.level > 0)) v.leaving = true;
    const bool wantFuel = v.forFuel && fuel < FuelWanted && !blind;
    // Gold from chests on the deep levels, while tools stand between the
    // player and a trap.
    // Keep a tool for each trap to expect on the way out, and one more.
    double trapsOut = 0;
    if (const auto back = PlanBelow(levels, tower, {w.level, w.x, w.y}, [](const Deep& d) { return d.level < 0; }))
        trapsOut = back->traps;
    const bool wantGold = eyes.Gold() < GoldWanted();
    const bool toolsCover = tools >= static_cast<unsigned>(trapsOut + 1.5);
    const auto goldChest = [&](const Deep& d) {
        if (d.level < 0 || d.level == Cell::LastLevel) return false;
        const int index = d.level * 256 + d.y * 16 + d.x;
        if (!ChestCell(levels[static_cast<size_t>(index)]) || opened(index) || v.passed.count(index)) return false;
        // Level 0 springs no trap: its chests are worth a visit without tools.
        return wantGold && (d.level == 0 || (toolsCover && !blind));
    };
    const auto full = [&](const Deep& d) { return !opened(d.level * 256 + d.y * 16 + d.x); };
    const auto outTraps = [&](const Deep& d) {
        return d == Deep{w.level, w.x, w.y} ? trapsOut : TrapsOut(levels, tower, d);
    };
    // The nearest chest worth its traps (level 0 costs none); the others are
    // passed by on this visit.
    const auto goldRoute = [&]() -> std::optional<BelowRoute> {
        for (int tries = 0; tries < 8; ++tries) {
            const auto r = PlanBelow(levels, tower, {w.level, w.x, w.y}, goldChest);
            if (!r || r->traps == 0 ||
                WorthTheTraps(levels, {w.level, w.x, w.y}, *r, full, outTraps,
                              tools >= SpareTools ? GoldPerTrapSpareTools : GoldPerTrap))
                return r;
            v.passed.insert(r->end.level * 256 + r->end.y * 16 + r->end.x);
        }
        return std::nullopt;
    };
    const auto goal = [&](const Deep& d) {
        if (v.leaving) return d.level < 0;
        if (d.level < 0) return false;
        const int index = d.level * 256 + d.y * 16 + d.x;
        if (d.level == Cell::LastLevel) return wantFuel && ChestCell(levels[static_cast<size_t>(index)]) && !opened(index);
        return goldChest(d);
    };
    std::optional<BelowRoute> route;
    if (!v.leaving && wantFuel) {
        // Down for the tri-lithium: gold only when it lies close by on this
        // level, the rest on the way back up.
        const auto near = goldRoute();
        if (near && near->ladders == 0 && near->steps <= NearChest) route = near;
        else route = PlanBelow(levels, tower, {w.level, w.x, w.y}, [&](const Deep& d) {
            return d.level == Cell::LastLevel && goal(d);
        });
    }
    if (!route && !v.leaving && wantGold) route = goldRoute();
    if (!route) {
        v.leaving = true;
        route = PlanBelow(levels, tower, {w.level, w.x, w.y}, goal);
    }
    if (!route || (route->first.step < 0 && route->first.ladder == 0)) return out;
    if (route->first.ladder != 0) return route->first.ladder;
    const int want = FacingOf(route->first.step);
    const int turn = (want - w.facing) & 3;
    if (turn == 0) {
        v.advanced = true;
        return Key::Up;
    }
    if (turn == 2) {
        v.retreated = true;
        return Key::Down;  // retreat: a step back needs no turn
    }
    return turn == 1 ? Key::Right : Key::Left;
}

std::optional<int> Player::RocketKey(const Whereabouts& w) {
    if (KindOf(w.location) != LocationKind::Surface) return std::nullopt;
    const bool far = w.location[0] - '0' == FarWorld;
    // Out to the far world until the old man is heard, then home.
    const unsigned fuel = stats_ ? stats_->items[Item::TriLithium] : 0;
    const bool fly = far ? heardOldMan_ && fuel >= FuelHome
                         : !heardOldMan_ && stats_ && stats_->armour >= Armour::Reflect && fuel >= FuelWanted;
    if (fly) return 'L';
    rocketLeft_ = {w.location, Spot{w.x & 63, w.y & 63}};
    return 'X';
}

int Player::SpaceKey(const Eyes& eyes) {
    const int* sector = heardOldMan_ ? EarthSector : FarSector;
    bool there = true;
    for (int axis = 0; axis < 3; ++axis) there = there && eyes.Sector(axis) == sector[axis];
    if (there) return 'L';
    queued_ = {Key::Digit(sector[0]), Key::Digit(sector[1]), Key::Digit(sector[2])};
    return 'H';
}

}  // namespace autoplay
