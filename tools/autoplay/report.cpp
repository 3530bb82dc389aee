/*
 * Turns the records of many games into figures and writes them out: Summarise gathers per-game
 * values into lists and reduces them with Percentile to medians and 90th percentiles, WriteJson
 * writes the summary and every game's record as one JSON object, and WriteSummary prints the
 * summary as readable lines. Figures with no data stay nullopt and show as null in the JSON and as
 * - or 0 in the text.
 */
#include "autoplay/report.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace autoplay {

// Takes the values by copy, so sorting leaves the caller's list as it was.
std::optional<double> Percentile(std::vector<double> values, double share) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least `share` of them at or below it.
    const double rank = std::ceil(share * static_cast<double>(values.size()));
    // A share of 0 gives rank 0, taken as the smallest; the clamp below keeps a share above 1 on
    // the largest.
    const size_t at = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return values[std::min(at, values.size() - 1)];
}

// Counts, per-milestone turns and spans, and per-activity shares and gold are first gathered into
// one list each, then every list is reduced to its median.
Summary Summarise(const std::vector<GameRecord>& games) {
    Summary s;
    s.games = static_cast<int>(games.size());
    std::vector<double> winTurns;
    int deaths = 0;
    std::map<std::string, int> causes;
    std::array<std::vector<double>, MilestoneCount> turns;
    std::array<std::vector<double>, MilestoneCount> spans;
    std::array<std::vector<double>, ActivityCount> shares, goldIn, goldOut;
    std::vector<double> lostShares;
    for (const GameRecord& g : games) {
        // Only won games add to the turns to win and, if they played any turns, to the activity
        // and lost-turn shares, so those medians describe winners alone.
        if (g.won) {
            ++s.wins;
            winTurns.push_back(g.turns);
            if (g.turns > 0) {
                for (int a = 0; a < ActivityCount; ++a) {
                    const ActivityTally& t = g.activities[static_cast<size_t>(a)];
                    shares[static_cast<size_t>(a)].push_back(static_cast<double>(t.turns) / g.turns);
                    goldIn[static_cast<size_t>(a)].push_back(static_cast<double>(t.goldIn));
                    goldOut[static_cast<size_t>(a)].push_back(static_cast<double>(t.goldOut));
                }
                lostShares.push_back(static_cast<double>(g.turnsLostToDeaths) / g.turns);
            }
        }
        // New characters, deaths and milestones count for every game, won or not.
        s.newCharacters += g.newCharacters;
        for (const auto& death : g.deaths) {
            ++deaths;
            // Deaths are tallied under the cause's name, the key their shares are reported by.
            ++causes[std::string(DeathCauseName(death.second))];
        }
        // A span is measured from the latest turn of any milestone the game reached earlier in the
        // list.
        int previous = 0;
        for (int m = 0; m < MilestoneCount; ++m) {
            const auto& t = g.milestones[static_cast<size_t>(m)];
            if (!t) continue;
            ++s.reached[static_cast<size_t>(m)];
            turns[static_cast<size_t>(m)].push_back(*t);
            // A milestone reached before one listed earlier gets a span of 0 and leaves the mark
            // where it was: with Weapon at turn 30 and Armour at 20, Armour's span is 0 and
            // FirstKill at 50 gets 20.
            spans[static_cast<size_t>(m)].push_back(std::max(0, *t - previous));
            previous = std::max(previous, *t);
        }
    }
    s.medianTurnsToWin = Percentile(winTurns, 0.5);
    s.p90TurnsToWin = Percentile(winTurns, 0.9);
    s.deathsPerGame = s.games > 0 ? static_cast<double>(deaths) / s.games : 0;
    // This loop runs only when some death was counted, so the division never meets zero deaths.
    for (const auto& [name, count] : causes) s.causeShare[name] = static_cast<double>(count) / deaths;
    for (int a = 0; a < ActivityCount; ++a) {
        s.medianTurnShare[static_cast<size_t>(a)] = Percentile(shares[static_cast<size_t>(a)], 0.5);
        s.medianGoldIn[static_cast<size_t>(a)] = Percentile(goldIn[static_cast<size_t>(a)], 0.5);
        s.medianGoldOut[static_cast<size_t>(a)] = Percentile(goldOut[static_cast<size_t>(a)], 0.5);
    }
    s.medianLostShare = Percentile(lostShares, 0.5);
    for (int m = 0; m < MilestoneCount; ++m) {
        s.medianTurn[static_cast<size_t>(m)] = Percentile(turns[static_cast<size_t>(m)], 0.5);
        const auto span = Percentile(spans[static_cast<size_t>(m)], 0.5);
        // The strict comparison keeps the first milestone in list order when median spans tie.
        if (span && (!s.slowestSpan || *span > *s.slowestSpan)) {
            s.slowest = m;
            s.slowestSpan = span;
        }
    }
    return s;
}

namespace {

// Escapes quotes and backslashes and drops characters below 0x20 outright; every other byte passes
// unchanged.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

// A missing figure is written as JSON null.
void Optional(std::ostream& out, const std::optional<double>& v) {
    if (v)
        out << *v;
    else
        out << "null";
}

}  // namespace

// The summary comes first, then one line per game; the comma after each game is left off the last,
// and separators elsewhere come from first flags or a nonzero index.
void WriteJson(std::ostream& out, const std::vector<GameRecord>& games, const Summary& s) {
    out << "{\n  \"summary\": {\"games\": " << s.games << ", \"wins\": " << s.wins
        << ", \"winRate\": " << (s.games > 0 ? static_cast<double>(s.wins) / s.games : 0)
        << ", \"medianTurnsToWin\": ";
    Optional(out, s.medianTurnsToWin);
    out << ", \"p90TurnsToWin\": ";
    Optional(out, s.p90TurnsToWin);
    out << ", \"deathsPerGame\": " << s.deathsPerGame << ", \"newCharacters\": " << s.newCharacters
        << ", \"causeShare\": {";
    bool first = true;
    for (const auto& [name, share] : s.causeShare) {
        out << (first ? "" : ", ") << JsonString(name) << ": " << share;
        first = false;
    }
    out << "}, \"milestones\": [";
    for (int m = 0; m < MilestoneCount; ++m) {
        out << (m ? ", " : "") << "{\"name\": " << JsonString(MilestoneNames[m])
            << ", \"reached\": " << s.reached[static_cast<size_t>(m)] << ", \"medianTurn\": ";
        Optional(out, s.medianTurn[static_cast<size_t>(m)]);
        out << "}";
    }
    out << "], \"activities\": [";
    for (int a = 0; a < ActivityCount; ++a) {
        out << (a ? ", " : "") << "{\"name\": " << JsonString(ActivityNames[a]) << ", \"medianTurnShare\": ";
        Optional(out, s.medianTurnShare[static_cast<size_t>(a)]);
        out << ", \"medianGoldIn\": ";
        Optional(out, s.medianGoldIn[static_cast<size_t>(a)]);
        out << ", \"medianGoldOut\": ";
        Optional(out, s.medianGoldOut[static_cast<size_t>(a)]);
        out << "}";
    }
    out << "], \"medianShareLostToDeaths\": ";
    Optional(out, s.medianLostShare);
    out << ", \"slowestMilestone\": "
        << (s.slowest ? JsonString(MilestoneNames[*s.slowest]) : std::string("null"))
        << ", \"seconds\": " << s.seconds << ", \"cpuSeconds\": " << s.cpuSeconds << "},\n  \"games\": [\n";
    for (size_t i = 0; i < games.size(); ++i) {
        const GameRecord& g = games[i];
        out << "    {\"seed\": " << g.seed << ", \"won\": " << (g.won ? "true" : "false")
            << ", \"turns\": " << g.turns << ", \"keys\": " << g.keys
            << ", \"stopped\": " << JsonString(g.stopped) << ", \"newCharacters\": " << g.newCharacters
            << ", \"deaths\": [";
        for (size_t d = 0; d < g.deaths.size(); ++d)
            out << (d ? ", " : "") << "{\"turn\": " << g.deaths[d].first
                << ", \"cause\": " << JsonString(std::string(DeathCauseName(g.deaths[d].second)))
                << "}";
        out << "], \"milestones\": {";
        bool firstMilestone = true;
        for (int m = 0; m < MilestoneCount; ++m) {
            // Only milestones the game reached become keys of its milestone object, while every
            // activity is written, even one with no turns.
            if (!g.milestones[static_cast<size_t>(m)]) continue;
            out << (firstMilestone ? "" : ", ") << JsonString(MilestoneNames[m]) << ": "
                << *g.milestones[static_cast<size_t>(m)];
            firstMilestone = false;
        }
        out << "}, \"activities\": {";
        for (int a = 0; a < ActivityCount; ++a) {
            const ActivityTally& t = g.activities[static_cast<size_t>(a)];
            out << (a ? ", " : "") << JsonString(ActivityNames[a]) << ": {\"turns\": " << t.turns
                << ", \"goldIn\": " << t.goldIn << ", \"goldOut\": " << t.goldOut << "}";
        }
        out << "}, \"turnsLostToDeaths\": " << g.turnsLostToDeaths << ", \"samples\": [";
        // Each sample is written as a [turn, gold, hp] array.
        for (size_t k = 0; k < g.samples.size(); ++k)
            out << (k ? ", " : "") << "[" << g.samples[k].turn << ", " << g.samples[k].gold << ", "
                << g.samples[k].hp << "]";
        out << "]}" << (i + 1 < games.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
}

void WriteSummary(std::ostream& out, const Summary& s) {
    // std::fixed stays set for the whole output; only the precision changes from figure to figure.
    out << std::fixed << std::setprecision(1);
    out << "games: " << s.games << ", won: " << s.wins << " ("
        << (s.games > 0 ? 100.0 * s.wins / s.games : 0.0) << "%)\n";
    out << "turns to win: median ";
    if (s.medianTurnsToWin) out << *s.medianTurnsToWin; else out << "-";
    out << ", 90th percentile ";
    if (s.p90TurnsToWin) out << *s.p90TurnsToWin; else out << "-";
    out << "\ndeaths per game: " << std::setprecision(2) << s.deathsPerGame << "\n";
    for (const auto& [name, share] : s.causeShare)
        out << "  " << name << ": " << std::setprecision(1) << 100.0 * share << "%\n";
    if (s.newCharacters > 0)
        out << "new characters after saves that kept killing: " << s.newCharacters << "\n";
    out << "milestones (games reaching, median turn):\n";
    for (int m = 0; m < MilestoneCount; ++m) {
        out << "  " << MilestoneTexts[m] << ": " << s.reached[static_cast<size_t>(m)];
        if (s.medianTurn[static_cast<size_t>(m)])
            out << ", turn " << std::setprecision(0) << *s.medianTurn[static_cast<size_t>(m)];
        out << "\n";
    }
    // The activity shares come only from won games, so the section is skipped when none won.
    if (s.wins > 0) {
        out << "where the turns of the games won went (median share; median gold in, out):\n";
        for (int a = 0; a < ActivityCount; ++a) {
            const auto share = s.medianTurnShare[static_cast<size_t>(a)];
            out << "  " << ActivityTexts[a] << ": " << std::setprecision(1) << 100.0 * share.value_or(0)
                << "%; gold " << std::setprecision(0) << s.medianGoldIn[static_cast<size_t>(a)].value_or(0)
                << " in, " << s.medianGoldOut[static_cast<size_t>(a)].value_or(0) << " out\n";
        }
        // The median share of a won game's turns that were played again after deaths.
        out << "  played again after a death: " << std::setprecision(1)
            << 100.0 * s.medianLostShare.value_or(0) << "%\n";
    }
    if (s.slowest)
        out << "slowest milestone: " << MilestoneTexts[*s.slowest] << " (median "
            << std::setprecision(0) << *s.slowestSpan << " turns after the one before)\n";
    if (s.seconds > 0)
        out << "speed: " << std::setprecision(1) << 60.0 * s.games / s.seconds
            << " games a minute (" << std::setprecision(2) << s.seconds << " s)";
    if (s.cpuSeconds > 0)
        out << ", " << std::setprecision(1) << 60.0 * s.games / s.cpuSeconds
            << " a minute of one core's time (" << std::setprecision(2) << s.cpuSeconds << " s)";
    // The speed line is closed only when wall-clock time was printed.
    if (s.seconds > 0) out << "\n";
}

}  // namespace autoplay
