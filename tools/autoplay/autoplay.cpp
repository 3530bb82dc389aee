/*
 * Plays whole games headlessly by driving the real game view through a scripted host, with a
 * Player choosing each key from what Eyes reads off the screen, and gathers one GameRecord per
 * seed. PlayGame copies the world into a scratch folder and fixes the host clock to the seed. It
 * makes a character through the title menu, then loops one key at a time: press the key, advance
 * the host's timers by KeyMs, and check the play invariants after each of the two. On a death it
 * records the cause, resets to the last save, or starts a new character after too many recent
 * deaths, and plays on. AutoplayMain parses the options, plays one game per seed and writes the
 * summary, JSON and plot.
 */
#include "autoplay/autoplay.h"

#include <chrono>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "autoplay/eyes.h"
#include "autoplay/player.h"
#include "core/game_view.h"
#include "core/tiles.h"
#include "data/default_world.h"
#include "hosting/character_dialog_answer.h"
#include "hosting/menu_commands.h"
#include "hosting/play_invariants.h"
#include "hosting/script_host.h"
#include "hosting/temporary_folder.h"

namespace fs = std::filesystem;

namespace autoplay {

namespace {

// Printed to `out` for --help, and to `err` after every usage error.
constexpr const char* Usage =
    "usage: tellur2-autoplay [--seeds N] [--first-seed S] [--max-turns T] [--json FILE]\n"
    "                        [--plot FILE] [--data DIR] [--quiet]\n"
    "  --seeds N       games to play, one per seed (default 1)\n"
    "  --first-seed S  the first seed; the games take S, S + 1, ... (default 1)\n"
    "  --max-turns T   a game that has not won by then stops (default 20000)\n"
    "  --json FILE     every game and the figures over all, as JSON\n"
    "  --plot FILE     a PNG of gold and hit points over turns and the turns to win\n"
    "  --data DIR      play this game folder (default: the built default world)\n"
    "  --quiet         no progress line\n";

// A person presses a key every fifth of a second or so: well within the 5 s
// after which the idle timer passes the turn.
constexpr int KeyMs = 200;
// Deaths within a span of turns after which the player gives its saves up
// and begins again with a new character: the save it goes back to kills it.
constexpr size_t HopelessDeaths = 20;
// Counted in turns: when the newest death is at turn 5900, deaths before turn 900 leave the
// window, so 20 deaths from turn 1000 onward make the save hopeless.
constexpr int HopelessSpan = 5000;
// Keys without a passing turn before a game is called stuck.
constexpr int64_t StuckKeys = 5000;
constexpr int SampleEvery = 25;  // turns between gold and hit point samples

// The character every game makes: a female elf fighter. Charisma and
// intelligence of 32 together take every price a step down the shops' scale
// (reflect armour 932 gold, not 1508); strength 29 is enough for reflect
// armour and agility 39 for the lightsaber.
CharacterDialogAnswer NewCharacter() {
    CharacterDialogAnswer a;
    a.name = "AUTOPLAYER";
    a.attributes = {"14", "34", "10", "12", "10", "10"};
    a.gender = 1;
    a.race = 1;
    a.playerClass = 0;
    return a;
}

// Memory-backed when the system has it: every save flushes its files.
fs::path ScratchBase() {
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable /dev/shm from throwing; the system
    // temporary folder is used instead.
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// Read after a death, so it tests the square the character died on.
bool OnPoisonedGround(const Eyes& eyes) {
    const Whereabouts w = eyes.Where();
    return eyes.TileAt(w.x, w.y) == Tile::Hurting;
}

// Reports the seed, how many keys had been pressed and the key code (0 for a timer advance), then
// aborts so the run stops at the first broken invariant.
[[noreturn]] void Broken(uint32_t seed, int64_t keys, int key, const char* what) {
    std::cerr << "\ntellur2-autoplay: seed " << seed << ", key " << keys << " (code " << key
              << "): an invariant of play is broken: " << what << "\n";
    std::abort();
}

}  // namespace

GameRecord PlayGame(const WorldKnowledge& knowledge, const fs::path& world, uint32_t seed,
                    int maxTurns) {
    GameRecord record;
    record.seed = seed;
    // Play happens on a scratch copy, so the game's saves and resets never write into `world`.
    TemporaryFolder folder("tellur2-autoplay-", ScratchBase());
    fs::copy(world, folder.Path(), fs::copy_options::recursive);

    ScriptHost host;
    // The host's clock starts at the seed, so each seed gives the game a different start.
    host.fixedTime = seed;
    host.SkipFirstRunMessage();
    host.framesWanted = false;
    host.onCharacterDialog = [](CharacterDialogModel& model) {
        return FillCharacterDialog(model, NewCharacter());
    };
    // Idle-timer fires during play, each a turn the game passed by itself; they are added to the
    // turn count after the key and then cleared.
    int idlePasses = 0;
    auto view = std::make_unique<CTellur2View>(host, folder.Path());
    // Captures `view` by reference; it is cleared after the view is destroyed at the end.
    host.onTimer = [&](Timer id) {
        if (id == Timer::Idle && view->GameMode == Mode::Play) ++idlePasses;
        view->OnTimer(id);
    };
    view->OnInitialUpdate();
    view->OnDraw();
    // The title menu, a new character (yes, overwrite one the folder holds),
    // and play.
    view->OnKeyDown(Key::Esc);
    // The queued Yes answers the overwrite question that 'C' may ask; clearing the queue
    // afterwards keeps a leftover answer from replying to a later message.
    host.answers.push_back(MessageResult::Yes);
    view->OnKeyDown('C');
    host.answers.clear();
    view->OnKeyDown('P');
    // A game that never reaches play returns with zero turns and only the stop reason set.
    if (view->GameMode != Mode::Play) {
        record.stopped = "the new character could not play";
        return record;
    }

    const Eyes eyes(*view);
    // A line a key on stderr, for whoever follows a game by eye.
    const bool trace = std::getenv("TELLUR2_AUTOPLAY_TRACE") != nullptr;
    auto player = std::make_unique<Player>(knowledge, seed);
    std::deque<int> recentDeaths;  // the turns of the deaths within the span
    int turns = 0;
    int64_t keysSinceTurn = 0;
    int nextSample = 0;
    // `command` tells the invariant check whether the key was typed at the command prompt while
    // awake; any broken invariant aborts the run.
    const auto check = [&](int key, bool command) {
        if (const char* broken = BrokenPlayInvariant(*view, host, command))
            Broken(seed, record.keys, key, broken);
    };
    while (turns < maxTurns) {
        if (view->GameMode == Mode::Ending) {
            record.won = true;
            break;
        }
        // Read before the key: food of 1 or less at that point marks a death as hunger, and gold
        // is compared after the key for the activity's tally.
        const unsigned foodBefore = eyes.Food();
        const unsigned goldBefore = eyes.Gold();
        const int key = player->NextKey(eyes);
        // The tally belongs to the activity NextKey just chose, so gold and turns are credited to
        // why the key was pressed.
        ActivityTally& tally = record.activities[static_cast<size_t>(player->LastActivity())];
        // Taken before the key, because the key can change the mode, the prompt and the sleep
        // count.
        const bool command = view->GameMode == Mode::Play &&
                             view->PromptState == Prompt::Command && view->sleepTurns == 0;
        view->OnKeyDown(key);
        ++record.keys;
        if (trace)
            std::cerr << "turn " << turns << " key " << key << " for "
                      << ActivityNames[static_cast<size_t>(player->LastActivity())] << " at " << view->player.location << " "
                      << view->player.x << "," << view->player.y << " hp " << view->player.hp
                      << " gold " << view->player.gold << " food " << view->player.food << " tools "
                      << view->player.tools << " torches " << view->player.torches << " fuel "
                      << view->player.items[Item::TriLithium] << " ankhs " << view->player.items[Item::Ankh] << " level " << view->dungeonLevel << " | " << view->messageLines[0] << " | "
                      << view->messageLines[1] << " | " << view->messageLines[2] << " | "
                      << view->messageLines[3] << "\n";
        check(key, command);
        // Time passes only if the key did not kill; the check after it uses key code 0 to mark a
        // timer step.
        if (view->GameMode != Mode::Dead) {
            host.Advance(KeyMs);
            check(0, false);
        }
        // The death may come from the key itself or from the timers that ran after it.
        if (view->GameMode == Mode::Dead) {
            // A person reads the death off the message lines, with what the
            // panel showed before the key, resets and goes on from the last save.
            record.deaths.push_back({turns, ReadDeathCause(eyes.Lines(), foodBefore, OnPoisonedGround(eyes))});
            // Play since the last save is lost with the reload and has to be played again.
            record.turnsLostToDeaths += player->TurnsSinceSave();
            // The deque cannot be empty here, so the trimming below can read front() safely.
            recentDeaths.push_back(turns);
            while (recentDeaths.front() < turns - HopelessSpan) recentDeaths.pop_front();
            // A reset seeds the game's generator from the clock, which has
            // moved on by the keys pressed since the game began: a reload
            // does not replay the same draws (and the same death) again.
            host.fixedTime = static_cast<int64_t>(seed) + record.keys * KeyMs / 1000;
            // Example: seed 7 after 12000 keys gives 7 + 12000 * 200 / 1000 = 2407, in integer
            // division.
            host.answers.push_back(MessageResult::Yes);
            RunMenuCommand(*view, MenuCommand::Reset);
            host.answers.clear();
            // The same menu keys as at the start; Esc and 'P' are counted as two keys, and 'C' as
            // one more when hopeless.
            view->OnKeyDown(Key::Esc);
            const bool hopeless = recentDeaths.size() >= HopelessDeaths;
            if (hopeless) {
                // The save kills whoever plays it: a new character, as at the start.
                host.answers.push_back(MessageResult::Yes);
                view->OnKeyDown('C');
                host.answers.clear();
                ++record.newCharacters;
                ++record.keys;
                recentDeaths.clear();
            }
            view->OnKeyDown('P');
            record.keys += 2;
            check(0, false);
            // If the reload does not return to play, the game ends with this reason instead of
            // looping on a dead view.
            if (view->GameMode != Mode::Play) {
                record.stopped = "the saved game could not be continued";
                break;
            }
            // Each new character gets a fresh player seeded seed + newCharacters (seed + 1 for the
            // first), so it does not replay the old player's choices; otherwise the player is only
            // told that play resumed from the save.
            if (hopeless)
                player = std::make_unique<Player>(knowledge, seed + static_cast<uint32_t>(record.newCharacters));
            else
                player->Continued();
        } else {
            // Only a key that left the character alive updates the player and the tally; unchanged
            // gold adds 0 to goldOut.
            player->Observe(eyes);
            const unsigned goldAfter = eyes.Gold();
            if (goldAfter > goldBefore) tally.goldIn += goldAfter - goldBefore;
            else tally.goldOut += goldBefore - goldAfter;
        }
        const int before = turns;
        // The key's own turn plus any idle passes go both to this activity's tally and to the
        // game's count.
        tally.turns += (player->LastKeyPassedTurn() ? 1 : 0) + idlePasses;
        turns += (player->LastKeyPassedTurn() ? 1 : 0) + idlePasses;
        idlePasses = 0;
        // Counts keys in a row that passed no turn; once there are more than StuckKeys, the game
        // stops as stuck.
        keysSinceTurn = turns != before ? 0 : keysSinceTurn + 1;
        if (keysSinceTurn > StuckKeys) {
            record.stopped = "no turn passed in " + std::to_string(StuckKeys) + " keys";
            break;
        }
        // Only the first turn a milestone is reached is kept.
        for (const Milestone m : player->TakeMilestones())
            if (!record.milestones[static_cast<size_t>(m)])
                record.milestones[static_cast<size_t>(m)] = turns;
        // Samples are taken only in play, at the first turn at or after the next mark; a key that
        // passes several turns can spread them further apart than SampleEvery.
        if (turns >= nextSample && view->GameMode == Mode::Play) {
            record.samples.push_back({turns, eyes.Gold(), eyes.HitPoints()});
            nextSample = turns + SampleEvery;
        }
    }
    // The Won milestone is the turn the ending screen was first seen.
    if (record.won) record.milestones[static_cast<size_t>(Milestone::Won)] = turns;
    if (!record.won && record.stopped.empty()) record.stopped = "turn limit";
    record.turns = turns;
    // The view goes before the timer callback is cleared, and that callback still holds a
    // reference to `view`.
    view->OnDestroy();
    view.reset();
    host.onTimer = nullptr;
    return record;
}

namespace {

// Succeeds only when the whole text is one number that fits T: "", "12x" and out-of-range values
// fail, and so does "-1" for an unsigned T.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// On Linux /proc/self/exe names the real program even when it was started through PATH; otherwise
// argv[0] is made absolute against the working folder; an empty path when neither works.
fs::path ProgramDir(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self.parent_path();
    if (argv0) return fs::absolute(fs::path(argv0), ec).parent_path();
    return {};
}

}  // namespace

// Returns 0 on success and 2 on a usage, world or output error; the summary is still written when
// only the JSON or the plot fails.
int AutoplayMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options options;
    const auto usageError = [&](const std::string& message) {
        err << "tellur2-autoplay: " << message << "\n" << Usage;
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out << Usage;
            return 0;
        }
        if (arg == "--quiet") {
            options.progress = false;
            continue;
        }
        std::string value;
        // Takes both "--seeds=5" and "--seeds 5"; the second form uses up the next argument.
        const size_t equals = arg.find('=');
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        } else {
            if (i + 1 >= argc) return usageError(arg + " needs a value");
            value = argv[++i];
        }
        if (arg == "--seeds") {
            if (!ParseNumber(value, options.seeds) || options.seeds < 1)
                return usageError("--seeds takes a number from 1");
        } else if (arg == "--first-seed") {
            if (!ParseNumber(value, options.firstSeed))
                return usageError("--first-seed takes a number 0..4294967295");
        } else if (arg == "--max-turns") {
            if (!ParseNumber(value, options.maxTurns) || options.maxTurns < 1)
                return usageError("--max-turns takes a number from 1");
        } else if (arg == "--json") {
            options.json = value;
        } else if (arg == "--plot") {
            options.plot = value;
        } else if (arg == "--data") {
            options.data = value;
        } else {
            return usageError("unknown option " + arg);
        }
    }
    // Without --data, the default world is searched for relative to the program's own folder.
    const fs::path world = options.data ? *options.data : FindDefaultWorld(ProgramDir(argv[0]));
    std::error_code ec;
    if (!fs::is_directory(world, ec)) {
        err << "tellur2-autoplay: the world " << world.string() << " is not a folder\n";
        return 2;
    }
    WorldKnowledge knowledge;
    // Load fails when the world has no starting map, and then no game is played.
    if (!knowledge.Load(world)) {
        err << "tellur2-autoplay: the world " << world.string() << " has no starting map\n";
        return 2;
    }

    std::vector<GameRecord> games;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int g = 0; g < options.seeds; ++g) {
        // Unsigned arithmetic wraps: first seed 4294967295 gives 0 for the second game.
        const uint32_t seed = options.firstSeed + static_cast<uint32_t>(g);
        games.push_back(PlayGame(knowledge, world, seed, options.maxTurns));
        // The progress line is rewritten in place with \r, and its totals are counted again over
        // all games after each one.
        if (options.progress) {
            int wins = 0;
            size_t deaths = 0;
            for (const GameRecord& r : games) {
                wins += r.won ? 1 : 0;
                deaths += r.deaths.size();
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            err << "\rgame " << g + 1 << "/" << options.seeds << " (seed " << seed
                << "): won " << wins << ", deaths " << deaths << ", " << static_cast<int>(seconds)
                << " s   " << std::flush;
        }
    }
    if (options.progress) err << "\n";
    Summary summary = Summarise(games);
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // std::clock measures the processor time of the whole process, beside the wall time above.
    summary.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    WriteSummary(out, summary);
    int result = 0;
    if (options.json) {
        // Checking the stream after close also catches failures while flushing; an unopened file
        // fails the same check.
        std::ofstream file(*options.json, std::ios::binary | std::ios::trunc);
        if (file) WriteJson(file, games, summary);
        file.close();
        if (!file) {
            err << "tellur2-autoplay: cannot write " << options.json->string() << "\n";
            result = 2;
        }
    }
    if (options.plot && !DrawPlot(*options.plot, games)) {
        err << "tellur2-autoplay: cannot write " << options.plot->string() << "\n";
        result = 2;
    }
    return result;
}

}  // namespace autoplay
