#pragma once
// The autoplayer's mind: from what the eyes see and what it remembers, the
// next key. It knows the world's files and the rules (what readying needs,
// what the ruler gives), keeps its own notes (prices heard, the statistics
// page last read, where it is going, what its last save holds) and plays in
// phases: outfit in the town, grow hit points at a ruler, hunt on the
// surface, buy food, save when it is safe, go below ground for tri-lithium
// and gold, and follow the quest: reflect armour, the rocket to the far
// world and back, the ring, a ruler, and Vezur.

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/eyes.h"
#include "autoplay/knowledge.h"
#include "autoplay/report.h"

namespace autoplay {

class Player {
public:
    explicit Player(const WorldKnowledge& world, uint32_t seed);

    // The next key to press.
    int NextKey(const Eyes& eyes);
    // After each key: reads what the key printed (prices, kills, gifts).
    void Observe(const Eyes& eyes);
    // The game went back to the last save: plans made since are void.
    void Continued();
    // The milestones this player has seen itself reach since the last call.
    std::vector<Milestone> TakeMilestones();
    // Turns the player counts: a command key at the prompt passes one.
    bool LastKeyPassedTurn() const { return lastKeyTurn_; }
    // What the last command key was for (a prompt's keys belong to their command).
    Activity LastActivity() const { return activity_; }
    // Turns played since the last save: a death now makes them be played again.
    int TurnsSinceSave() const { return sinceSave_; }

private:
    // Scavenge hunts too, for what only slain creatures give.
    enum class Goal { None, Weapon, Armour, Food, Heal, Hunt, Scavenge, Below, Rocket, OldMan, Ring, Bless, Vezur };
    // A visit below ground: what this player remembers of it.
    struct Visit {
        std::set<int> opened;  // chests taken (level * 256 + y * 16 + x)
        std::set<int> passed;  // chests not worth their traps
        bool leaving = false;
        bool advanced = false;  // the last key was a step forward
        bool retreated = false; // the last key was a step back
        int looks = 0;          // turns taken to look for an unseen attacker
        unsigned lastHp = 0;
        bool forFuel = false;   // gone down for tri-lithium, not for gold
    };
    int CommandKey(const Eyes& eyes);
    int PromptKey(const Eyes& eyes);
    std::optional<int> FightKey(const Eyes& eyes);
    std::optional<int> ReadyKey();
    Goal ChooseGoal(const Eyes& eyes);
    static Activity ActivityOf(Goal goal);
    // Where food is bought from here (see foodKind_).
    void NoteFoodPlace(const Whereabouts& w);
    // A step towards the goal on this map, or the way out towards it.
    std::optional<int> WalkKey(const Eyes& eyes, Goal goal);
    std::optional<int> SurfaceWalk(const Eyes& eyes, Goal goal, const Whereabouts& w);
    std::optional<int> SettlementWalk(const Eyes& eyes, Goal goal, const Whereabouts& w);
    int BestWeaponToBuy(unsigned gold) const;
    int BestArmourToBuy(unsigned gold) const;
    char PlaceFor(Goal goal) const;
    // The era a goal takes the player to (the present one for most).
    int EraFor(Goal goal, int era) const;
    int BelowKey(const Eyes& eyes, const Whereabouts& w);
    std::optional<int> GateWalk(const Eyes& eyes, const Whereabouts& w, int era, int target);
    bool WantsBelow(const Eyes& eyes) const;
    // Whether a save here is one worth going back to: hit points and food
    // enough, and no creature in sight close by.
    bool SafeToSave(const Eyes& eyes) const;
    bool ReadyForBelow(const Eyes& eyes) const;
    unsigned GoldWanted() const;
    // Whether the shipped map of an age shows rockets standing on it.
    bool HasRockets(int era) const;
    std::optional<int> RocketKey(const Whereabouts& w);
    int SpaceKey(const Eyes& eyes);
    bool Holds(int item) const { return stats_ && stats_->items[static_cast<size_t>(item)] > 0; }
    void Reach(Milestone m);
    int Wander(int n) { wander_ = wander_ * 1103515245u + 12345u; return static_cast<int>((wander_ >> 16) % static_cast<uint32_t>(n)); }

    const WorldKnowledge& world_;
    uint32_t wander_;
    std::optional<Statistics> stats_;  // the statistics page last read
    bool needPage_ = true;
    std::deque<int> queued_;            // the rest of a command's keys
    std::map<std::pair<int, int>, int> prices_;  // (shop, article) -> the price heard
    int asking_ = 0;                    // the article asked for at a shop
    Goal goal_ = Goal::None;
    Goal lastGoal_ = Goal::None;
    int turnsSinceSave_ = 0;
    int sinceGoal_ = 0;
    std::string patienceAt_;  // the place where sinceGoal_ counts
    std::optional<Spot> wanderTarget_;
    std::set<Milestone> reached_;
    std::vector<Milestone> fresh_;
    bool lastKeyTurn_ = false;
    Activity activity_ = Activity::Hunt;
    int sinceSave_ = 0;
    char foodKind_ = VillageKind;  // the kind of settlement to buy food in, from where the player is
    std::array<std::string, 4> lastLines_;  // the lines last read
    std::string belowCode_;                 // the tower or dungeon of least risk
    double belowTraps_ = 0;                 // the traps to expect there and back
    std::string goldCode_;                  // the place whose chests pay best for a visit's time
    double goldRate_ = 0;                   // its expected gold a turn
    std::string safeGoldCode_;              // the same, from level 0's chests alone
    double safeGoldRate_ = 0;
    // The place to go below: the least risky for tri-lithium, or, with the
    // fuel in hand, the one that pays best for gold (with tools) or pays best
    // from its first level, where no trap springs.
    const std::string& BelowCode() const;
    // Torches and tools enough to go down for tri-lithium.
    bool FuelVisitReady() const;
    // Ready and provisioned: hit points and food enough for the deepest level.
    bool FuelVisitNow() const;
    std::optional<Visit> visit_;
    int turns_ = 0;                         // turns this player has counted
    unsigned hp_ = 0;                       // the hit points last seen
    unsigned food_ = 0;                     // the food last seen
    int rocketEra_ = -1;                    // the first age with rockets on its land
    bool heardOldMan_ = false;              // the ring-keeper now gives the ring
    // What the last save holds of the above: a death goes back to it.
    bool savedHeard_ = false;
    std::optional<Spot> savedVezur_;
    std::optional<Spot> vezur_;             // where Vezur stands, by the rule of her escapes
    std::optional<std::pair<std::string, Spot>> rocketLeft_;  // where the rocket was left
};

}  // namespace autoplay
