#pragma once
// What the autoplayer reports: one record per game, and the figures over all
// games (win rate, turns to win, deaths and their causes, the milestones), as
// JSON and as a summary.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay/death_cause.h"

namespace autoplay {

// The steps of the quest the player is measured by, in the order it meets
// them; a game records the turn it reached each.
#define AUTOPLAY_MILESTONES(X)                                                      \
    X(Weapon, "weapon readied")                                                     \
    X(Armour, "armour worn")                                                        \
    X(FirstKill, "first kill")                                                      \
    X(RulerHeal, "hit points from a ruler")                                         \
    X(Dungeon, "went below ground")                                                 \
    X(Gold1000, "held 1000 gold")                                                   \
    X(Level8, "reached level 8 below ground")                                       \
    X(TriLithium, "held tri-lithium")                                               \
    X(Ankh, "held an ankh")                                                         \
    X(Reflect, "wore reflect or power armour")                                      \
    X(Launch, "launched a rocket")                                                  \
    X(WorldX, "landed on world X")                                                  \
    X(RingFlag, "heard the old man")                                                \
    X(Ring, "held the ring")                                                        \
    X(Legends, "reached the age of legends")                                        \
    X(Won, "Vezur fell")

enum class Milestone {
#define AUTOPLAY_ENUM(name, text) name,
    AUTOPLAY_MILESTONES(AUTOPLAY_ENUM)
#undef AUTOPLAY_ENUM
};
inline constexpr const char* MilestoneNames[] = {
#define AUTOPLAY_NAME(name, text) #name,
    AUTOPLAY_MILESTONES(AUTOPLAY_NAME)
#undef AUTOPLAY_NAME
};
inline constexpr const char* MilestoneTexts[] = {
#define AUTOPLAY_TEXT(name, text) text,
    AUTOPLAY_MILESTONES(AUTOPLAY_TEXT)
#undef AUTOPLAY_TEXT
};
inline constexpr int MilestoneCount = static_cast<int>(std::size(MilestoneNames));

// What the player spends its turns on, by the purpose of each command key.
#define AUTOPLAY_ACTIVITIES(X)                                                      \
    X(Hunt, "hunting and fighting on the land")                                     \
    X(Arm, "arming at the weapon and armour shops")                                 \
    X(Food, "buying food")                                                          \
    X(Heal, "paying rulers for hit points")                                         \
    X(ToBelow, "on the way to a tower or dungeon")                                  \
    X(BelowGold, "below ground for gold")                                           \
    X(BelowFuel, "below ground for tri-lithium")                                    \
    X(Quest, "the quest: the rocket, the old man, the ring, Vezur")                 \
    X(Scavenge, "hunting for an ankh, tri-lithium, tools or torches")               \
    X(Save, "saving")

enum class Activity {
#define AUTOPLAY_ENUM(name, text) name,
    AUTOPLAY_ACTIVITIES(AUTOPLAY_ENUM)
#undef AUTOPLAY_ENUM
};
inline constexpr const char* ActivityNames[] = {
#define AUTOPLAY_NAME(name, text) #name,
    AUTOPLAY_ACTIVITIES(AUTOPLAY_NAME)
#undef AUTOPLAY_NAME
};
inline constexpr const char* ActivityTexts[] = {
#define AUTOPLAY_TEXT(name, text) text,
    AUTOPLAY_ACTIVITIES(AUTOPLAY_TEXT)
#undef AUTOPLAY_TEXT
};
inline constexpr int ActivityCount = static_cast<int>(std::size(ActivityNames));

// Turns and gold of one activity over a game.
struct ActivityTally {
    int turns = 0;
    int64_t goldIn = 0;   // gold gained while at it
    int64_t goldOut = 0;  // gold spent (or lost) while at it
};

struct Sample {
    int turn = 0;
    unsigned gold = 0;
    unsigned hp = 0;
};

struct GameRecord {
    uint32_t seed = 0;
    bool won = false;
    int turns = 0;
    int64_t keys = 0;
    std::vector<std::pair<int, DeathCause>> deaths;  // turn, cause
    std::array<std::optional<int>, MilestoneCount> milestones{};
    std::vector<Sample> samples;
    std::string stopped;  // why the game ended without a win
    // Times the player gave up a save it kept dying from and began again
    // with a new character, as a person would.
    int newCharacters = 0;
    std::array<ActivityTally, ActivityCount> activities{};
    // Turns played since the last save when a death struck: played again.
    int turnsLostToDeaths = 0;
};

// The value below which `share` (0..1) of the sorted values lie, by the
// nearest rank; nullopt for no values.
std::optional<double> Percentile(std::vector<double> values, double share);

struct Summary {
    int games = 0;
    int wins = 0;
    std::optional<double> medianTurnsToWin;
    std::optional<double> p90TurnsToWin;
    double deathsPerGame = 0;
    int newCharacters = 0;  // over all games
    std::map<std::string, double> causeShare;  // share of all deaths
    std::array<int, MilestoneCount> reached{};  // games that reached each
    std::array<std::optional<double>, MilestoneCount> medianTurn{};
    // The milestone with the longest median time from the one before it
    // (among those at least one game reached), or nullopt.
    // Over the games won: the median share of their turns each activity
    // took, and the median gold it brought in and paid out.
    std::array<std::optional<double>, ActivityCount> medianTurnShare{};
    std::array<std::optional<double>, ActivityCount> medianGoldIn{};
    std::array<std::optional<double>, ActivityCount> medianGoldOut{};
    std::optional<double> medianLostShare;
    std::optional<int> slowest;
    std::optional<double> slowestSpan;
    double seconds = 0;     // wall-clock time of the run
    double cpuSeconds = 0;  // processor time of the run
};

Summary Summarise(const std::vector<GameRecord>& games);

void WriteJson(std::ostream& out, const std::vector<GameRecord>& games, const Summary& summary);
void WriteSummary(std::ostream& out, const Summary& summary);

}  // namespace autoplay
