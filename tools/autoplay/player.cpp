#include "autoplay/player.h"

#include <cstdlib>

#include "combat/combat_rules.h"
#include "core/directions.h"
#include "core/tiles.h"
#include "data/era_gate.h"
#include "data/location.h"
#include "data/terrain.h"

namespace autoplay {

namespace {

constexpr int ArrowOf(int d) {
    return Key::Left + d;
}

// Hit points and gold the player keeps in hand.
constexpr unsigned HealBelow = 260;    // go to a ruler
constexpr unsigned FightAbove = 40;    // strike back rather than walk on
constexpr unsigned HitPointGoal = 1500;  // pay rulers up to this
constexpr unsigned TributeReserve = 50;
constexpr unsigned FoodBelow = 250;
constexpr unsigned FoodReserve = 60;     // gold kept for the next meal
constexpr unsigned SaveFoodAbove = 200;  // no save that would starve on reload
constexpr unsigned UnknownPriceAsk = 80;  // enough gold to go and ask a price
constexpr int SaveEvery = 120;            // turns between saves
constexpr unsigned SaveAbove = 300;       // hit points worth keeping
constexpr int GoalPatience = 400;         // turns before a goal is dropped
constexpr int WanderReach = 12;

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

void Player::Reach(Milestone m) {
    if (reached_.insert(m).second) fresh_.push_back(m);
}

std::vector<Milestone> Player::TakeMilestones() {
    std::vector<Milestone> out;
    out.swap(fresh_);
    return out;
}

void Player::Continued() {
    queued_.clear();
    needPage_ = true;
    goal_ = Goal::None;
    wanderTarget_.reset();
    turnsSinceSave_ = 0;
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
        if (Shows(lines, "STOLE SOMETHING") || Shows(lines, "IT CONTAINS") || Shows(lines, "GET "))
            needPage_ = true;
        lastLines_ = lines;
    }
    if (eyes.Gold() >= 1000) Reach(Milestone::Gold1000);
    if (KindOf(eyes.Where().location) == LocationKind::Dungeon) Reach(Milestone::Dungeon);
}

int Player::NextKey(const Eyes& eyes) {
    lastKeyTurn_ = false;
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
    lastKeyTurn_ = key != 'Z';
    if (lastKeyTurn_) {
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
    if (hp < HealBelow && gold >= TributeReserve) return Goal::Heal;
    if (eyes.Food() < FoodBelow && gold >= FoodReserve / 2) return Goal::Food;
    if (BestWeaponToBuy(gold) > 0) return Goal::Weapon;
    if (BestArmourToBuy(gold) > 0) return Goal::Armour;
    if (hp < HitPointGoal && gold >= 2 * TributeReserve + FoodReserve) return Goal::Heal;
    return Goal::Hunt;
}

char Player::PlaceFor(Goal goal) const {
    switch (goal) {
    case Goal::Weapon:
    case Goal::Armour:
        return TownKind;
    case Goal::Food:
        return VillageKind;
    case Goal::Heal:
        return CastleKind;
    default:
        return SurfaceKind;
    }
}

int Player::CommandKey(const Eyes& eyes) {
    if (needPage_) return 'Z';
    if (const auto key = ReadyKey()) return *key;
    if (const auto key = FightKey(eyes)) return *key;
    const Whereabouts w = eyes.Where();
    const LocationKind kind = KindOf(w.location);
    if (kind == LocationKind::Surface && eyes.Riding() == Vehicle::OnFoot &&
        turnsSinceSave_ >= SaveEvery && eyes.HitPoints() >= SaveAbove &&
        eyes.Food() >= SaveFoodAbove) {
        turnsSinceSave_ = 0;
        return 'Q';
    }
    if (kind == LocationKind::Dungeon) {
        // Not yet explored: back out by the ladder that leads outside (down
        // from a tower's first level, up from a dungeon's).
        return IsTower(w.location) ? 'D' : 'K';
    }
    const Goal goal = ChooseGoal(eyes);
    if (goal != lastGoal_) {
        sinceGoal_ = 0;
        lastGoal_ = goal;
    }
    if (sinceGoal_ > GoalPatience && goal != Goal::Hunt) {
        // Something keeps it from the goal: hunt a while, then try again.
        if (sinceGoal_ > 2 * GoalPatience) sinceGoal_ = 0;
        if (const auto key = WalkKey(eyes, Goal::Hunt)) return *key;
    }
    if (const auto key = WalkKey(eyes, goal)) return *key;
    return 'P';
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
    const int era = w.location[0] - '0';
    if (era < 0 || era >= EraCount) return std::nullopt;
    const Age& age = world_.ages[static_cast<size_t>(era)];
    const auto tileAt = [&](int x, int y) {
        if (const auto seen = eyes.TileAt(x, y)) return *seen;
        return TileOfByte(age.map[SurfaceCell(x, y)]);
    };
    const auto gateSquare = [&](int x, int y) {
        for (const Square& s : EraGatePositions[era])
            if (static_cast<int>(s.x) == x && static_cast<int>(s.y) == y) return true;
        return false;
    };
    Grid grid;
    grid.side = MapSide;
    grid.wraps = true;
    grid.open = [&](int x, int y) {
        const int t = tileAt(x, y);
        return TileOpenOnFoot(t) && t != Tile::Hurting && t != Tile::ForceField &&
               t != Tile::EraGate && !gateSquare(x, y);
    };
    const Spot here{w.x & 63, w.y & 63};
    const char kind = PlaceFor(goal);
    if (kind != SurfaceKind) {
        char want = kind;
        if (!age.places.count(want) && goal == Goal::Food) want = CastleKind;
        const auto place = age.places.find(want);
        if (place != age.places.end()) {
            if (place->second == here) return 'E';
            const Spot target = place->second;
            grid.goal = [&](int x, int y) { return x == target.x && y == target.y; };
            if (const auto steps = PlanWalk(grid, here); steps && !steps->empty())
                return ArrowOf((*steps)[0]);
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

}  // namespace autoplay
