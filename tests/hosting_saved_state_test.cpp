// Saved states: a load brings back every field, file and timer of the moment
// of saving, so that play goes on exactly as it went on from there; a damaged
// or foreign state is refused and changes nothing.

#include <QImage>
#include <algorithm>
#include <map>
#include <sstream>

#include "data/file_names.h"
#include "data/location.h"
#include "hosting/saved_state.h"
#include "hosting/value_dump.h"
#include "line_difference.h"
#include "source_members.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// A fixed time passed to SaveState, so saving twice can give the same bytes and the summary's
// savedAt can be checked.
constexpr int64_t SavedAt = 1700000000;

// The state's frame, for crafting states whose checksum holds but whose
// entries are wrong: magic, version, body length, FNV-1a checksum, then the
// entries (count, then a name and a payload each, with 32-bit lengths).
using StateEntries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
// Magic 8 bytes, version 4, body length 8, checksum 8: the body starts at byte 28.
constexpr size_t FrameBytes = 8 + 4 + 8 + 8;

// Reads size bytes from at, lowest first; at + size must lie inside bytes.
uint64_t LittleEndian(const std::vector<uint8_t>& bytes, size_t at, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint64_t{bytes[at + i]} << (8 * i);
    return value;
}

// Appends the low size bytes of value, lowest first; higher bytes are dropped, so 0x1234 with size
// 1 writes 0x34.
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Expects a well-formed state as Save returns: the 4-byte count right after the frame, then per
// entry a length-prefixed name and a length-prefixed payload.
StateEntries EntriesOf(const std::vector<uint8_t>& state) {
    StateEntries entries;
    size_t at = FrameBytes;
    const auto count = LittleEndian(state, at, 4);
    at += 4;
    for (uint64_t i = 0; i < count; ++i) {
        std::string parts[2];
        for (std::string& part : parts) {
            const auto size = static_cast<size_t>(LittleEndian(state, at, 4));
            at += 4;
            part.assign(state.begin() + static_cast<ptrdiff_t>(at),
                        state.begin() + static_cast<ptrdiff_t>(at + size));
            at += size;
        }
        entries.emplace_back(parts[0], std::vector<uint8_t>(parts[1].begin(), parts[1].end()));
    }
    return entries;
}

// Rebuilds the body and writes its true length and checksum behind the original magic and version,
// so a crafted state gets past those checks and fails only on its entries.
std::vector<uint8_t> StateOf(const std::vector<uint8_t>& original, const StateEntries& entries) {
    std::vector<uint8_t> body;
    PutLittleEndian(body, entries.size(), 4);
    for (const auto& [name, payload] : entries) {
        PutLittleEndian(body, name.size(), 4);
        body.insert(body.end(), name.begin(), name.end());
        PutLittleEndian(body, payload.size(), 4);
        body.insert(body.end(), payload.begin(), payload.end());
    }
    // FNV-1a 64: start from the offset basis, then per byte XOR it in and multiply by the prime,
    // wrapping mod 2^64.
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : body) hash = (hash ^ b) * 1099511628211ull;
    std::vector<uint8_t> state(original.begin(), original.begin() + 12);  // magic, version
    PutLittleEndian(state, body.size(), 8);
    PutLittleEndian(state, hash, 8);
    state.insert(state.end(), body.begin(), body.end());
    return state;
}

// Returns a reference into entries so the caller edits the payload in place; when the name is
// missing it records a failure and hands back a static empty vector so the case can go on without
// a crash.
std::vector<uint8_t>& EntryNamed(StateEntries& entries, const std::string& name) {
    for (auto& [entry, payload] : entries)
        if (entry == name) return payload;
    ADD_FAILURE() << "no entry " << name;
    static std::vector<uint8_t> none;
    return none;
}

// Two lowercase digits per byte, high nibble first: 0xA5 gives "a5".
std::string Hex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

template <class T, size_t N>
std::string HexOf(const std::array<T, N>& table) {
    // Views the array's storage as bytes, so multi-byte elements come out in the machine's byte
    // order; snapshots are only ever compared with each other in the same run.
    return Hex({reinterpret_cast<const uint8_t*>(table.data()), sizeof(T) * N});
}

// "" when two snapshots are the same, else their first line that differs.
std::string StateDifference(const std::string& expected, const std::string& found) {
    return FirstLineDifference(expected, found, "expected", "found", 200);
}

}  // namespace

class SavedStateTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Enters play first, since the save point below needs a game under way.
        EnterPlay();
        // Files a save point wrote, so that the state has some to carry.
        ASSERT_TRUE(view->SaveAtSavePoint(true));
    }

    std::vector<uint8_t> Save() {
        // A failed save is reported without stopping the test, and its bytes are still returned.
        SavedState saved = SaveState(*view, host, SavedAt);
        EXPECT_EQ(saved.error, "");
        return saved.bytes;
    }

    // Everything a state brings back, as text that shows where two differ:
    // the runner's dump (fields, tables, timers running), the members it does
    // not show, each timer's period and time left, and the play folder's files.
    std::string Snapshot() {
        std::ostringstream out;
        runner::WriteDump(out, *view, host);
        out << "screen " << HexOf(view->screen) << "\n";
        out << "fontGlyphs " << HexOf(view->fontGlyphs) << "\n";
        out << "tileSet " << HexOf(view->tileSet) << "\n";
        out << "figureTable " << HexOf(view->figureTable) << "\n";
        out << "talkTable " << HexOf(view->talkTable) << "\n";
        out << "fileImage " << HexOf(view->player.fileImage) << "\n";
        out << "keyRedrawFollows " << view->keyRedrawFollows << "\n";
        // Records the canvas's size, pen, current point and every op, which the runner's dump does
        // not show.
        const LineCanvas& canvas = view->lineViews;
        out << "canvas " << canvas.Width() << "x" << canvas.Height() << " pen " << canvas.PenWidth()
            << "," << canvas.PenValue() << " at " << canvas.CurrentX() << "," << canvas.CurrentY()
            << "\n";
        for (const CanvasOp& op : canvas.Ops())
            out << " op " << static_cast<int>(op.kind) << " " << op.x0 << " " << op.y0 << " "
                << op.x1 << " " << op.y1 << " " << op.width << " " << op.value << "\n";
        // Each running timer with its period and time still to run, so a load that restarted a
        // timer from a full period would differ.
        for (const TimerRun& run : host.RunningTimers())
            out << "timer " << NumberOf(run.id) << " every " << run.periodMs << " due in "
                << run.dueInMs << "\n";
        // Lists every entry of the play folder with its bytes in hex, so a file added, removed or
        // changed by a load shows up.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path()))
            out << (entry.is_directory() ? "folder " : "file ") << entry.path().filename().string()
                << " " << (entry.is_directory() ? "" : Hex(ReadFile(entry.path()))) << "\n";
        return out.str();
    }

    // A game in full swing: every kind of field holds something of its own.
    void Stir(int salt) {
        // Every value follows from salt, so Stir(5) and Stir(11) leave different values in each
        // field they touch.
        view->player.name = "SALT" + std::to_string(salt);
        view->player.hp = 300u + static_cast<uint32_t>(salt);
        // salt % 64 keeps x on the map; a state with x 64 is refused, as the damaged-state test
        // shows.
        view->player.x = static_cast<uint32_t>(salt % 64);
        view->player.items[Item::Helm] = static_cast<uint32_t>(salt);
        view->player.fileImage[200] = static_cast<uint8_t>(salt);
        view->random.Seed(static_cast<uint32_t>(salt * 7919));
        view->messageLines = {"CMD: " + std::to_string(salt), "ONE", "", ""};
        view->currentLine = salt % 4;
        view->torchTurns = salt;
        view->foodTick = static_cast<uint8_t>(salt % 5);
        view->typedCount = salt * 3;
        for (size_t i = 0; i < view->mapGrid.size(); ++i)
            view->mapGrid[i] = static_cast<uint8_t>(i * static_cast<size_t>(salt));
        CreatureAt(view->creatureTable, salt % 32, CreatureColumn::HitPoints) =
            static_cast<uint8_t>(salt);
        view->screen[static_cast<size_t>(salt) * 13] = static_cast<uint8_t>(salt);
        view->tileSet[static_cast<size_t>(salt)] ^= 0xFF;
        view->talkTable[7] = static_cast<uint8_t>(salt);
        // salt % StarCount keeps the index inside starField.
        view->starField[static_cast<size_t>(salt % StarCount)] = Star{salt % 200, salt % 100};
        // A reset followed by several ops, so the canvas holds a non-empty op list and a moved
        // current point to compare.
        view->lineViews.Reset(640 + salt, 400);
        view->lineViews.SetPen(2, 3);
        view->lineViews.MoveTo(salt, 1);
        view->lineViews.LineTo(2, salt);
        view->lineViews.FillRect(0, 0, salt, salt, 1);
        view->lineViews.MoveTo(9, salt);
        view->keyRedrawFollows = salt % 2 == 1;
    }
};

// Reads the member names from the source itself: each declared member must be carried exactly
// once, or not at all and be left to the settings; each carried name must be declared exactly
// once.
TEST(SavedStateMembers, EveryFieldOfTheViewIsCarriedOrLeftToTheSettings) {
    using namespace source_members;
    std::vector<std::string> declared;
    for (const Member& m : ViewMembers())
        if (m.name != "player") declared.push_back(m.name);  // its fields, below
    for (const Member& m : Members(StructBody("src/data/player_record.h", "PlayerRecord")))
        declared.push_back("player." + m.name);
    // Without this guard a failed parse would give an empty list and the loop would pass with
    // nothing checked.
    ASSERT_TRUE(std::count(declared.begin(), declared.end(), "GameMode") == 1 &&
                std::count(declared.begin(), declared.end(), "player.hp") == 1)
        << "the view's state block or the player record was not found";

    const std::vector<std::string> carried = StateMembers();
    const std::vector<std::string> left = MembersLeftToSettings();
    for (const std::string& member : declared) {
        const auto times = std::count(carried.begin(), carried.end(), member);
        const bool isLeft = std::count(left.begin(), left.end(), member) == 1;
        EXPECT_TRUE(times == 1 || (times == 0 && isLeft))
            << member << " is carried " << times
            << " times by a saved state: add it to the state (src/hosting/saved_state.cpp)";
    }
    for (const std::string& member : carried)
        EXPECT_EQ(std::count(declared.begin(), declared.end(), member), 1)
            << member << " is carried but not declared";
}

TEST(SavedStateMembers, TheStateCarriesTheFilesTheSavePointsWrite) {
    const std::vector<std::string> names = StateFileNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), PlayerFileName), 1);
    // Every surface map and creature list, on Earth and on the planets; no
    // settlement's or dungeon's, which play never writes.
    for (const int planet : {0, 3})
        for (const char* prefix : {MapFilePrefix, CreatureFilePrefix}) {
            // The state must carry these three location codes for each prefix and planet, and none
            // of the four below.
            for (const char* code : {"00", "20", "90"})
                EXPECT_EQ(
                    std::count(names.begin(), names.end(), *LocationFileName(prefix, planet, code)),
                    1)
                    << prefix << " " << planet << " " << code;
            for (const char* code : {"21", "12", "15", "34"})
                EXPECT_EQ(
                    std::count(names.begin(), names.end(), *LocationFileName(prefix, planet, code)),
                    0)
                    << prefix << " " << planet << " " << code;
        }
    // The talk file of the start location must not be among the state's files.
    EXPECT_EQ(
        std::count(names.begin(), names.end(), *LocationFileName(TalkFilePrefix, 0, StartLocation)),
        0);
}

TEST_F(SavedStateTest, ALoadBringsBackEveryFieldFileAndTimer) {
    Stir(5);
    // Animation runs a third of its period before Slides starts, so the timers are due at
    // different times and a load that restarted them would show.
    view->RestartIdleTimer();
    host.StartTimer(Timer::Animation, TimerMs::Animation);
    host.Advance(TimerMs::Animation / 3);  // the timers have run part of their periods
    host.StartTimer(Timer::Slides, TimerMs::Slides);
    const std::string before = Snapshot();
    const std::vector<uint8_t> state = Save();
    // This map does not exist when the state is saved; after it is written below, the load must
    // remove it.
    const std::string surfaceMap = *LocationFileName(MapFilePrefix, 0, "30");
    ASSERT_FALSE(fs::exists(File(surfaceMap)));

    // Everything changes: the fields, the files (one written that was not
    // there), the timers.
    Stir(11);
    // Alters a file the state carries, to show the load writes it back.
    WriteFile(File(PlayerFileName), {1, 2, 3});
    WriteFile(File(surfaceMap), {4, 5});
    WriteFile(File(FontFileName), {6});  // no file a state carries: it stays
    host.KillTimer(Timer::Slides);
    host.StartTimer(Timer::Space, TimerMs::Space);
    host.Advance(TimerMs::Idle);
    ASSERT_NE(Snapshot(), before);

    // Kept so the test can check the load shows exactly one frame.
    const int framesShown = host.framesShown;
    ASSERT_EQ(LoadState(*view, host, state), "");
    // The load keeps this file, and the listing taken before the save did not have it, so it is
    // removed before comparing.
    fs::remove(File(FontFileName));
    EXPECT_EQ(StateDifference(before, Snapshot()), "");
    EXPECT_FALSE(fs::exists(File(surfaceMap)));
    // The picture as it was saved is shown once (not drawn anew: the snapshot
    // holds the generator, which a drawing in space would move).
    EXPECT_EQ(host.framesShown, framesShown + 1);
    // Saving again gives the same bytes.
    EXPECT_EQ(Save(), state);
}

// Play after a load goes on as play went on after the save, in each mode: the
// same draws of the generator, the same timers, the same files.
TEST_F(SavedStateTest, PlayAfterALoadGoesOnAsAfterTheSave) {
    struct Case {
        const char* mode;
        std::function<void(CTellur2View&, ScriptHost&)> setUp;
    };
    const Case cases[] = {
        {"on foot", [](CTellur2View& v, ScriptHost&) { v.RestartIdleTimer(); }},
        {"in space",
         [](CTellur2View& v, ScriptHost& h) {
             v.vehicle = Vehicle::Rocket;
             v.PromptState = Prompt::Space;
             v.player.items[Item::TriLithium] = 50;
             h.StartTimer(Timer::Space, TimerMs::Space);
             h.StartTimer(Timer::Animation, TimerMs::Animation);
         }},
        {"dead",
         [](CTellur2View& v, ScriptHost& h) {
             v.player.hp = 0;
             v.PlayerDies();
             h.StartTimer(Timer::Animation, TimerMs::Animation);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Every timer stopped and a new view made, so no case inherits the previous case's timers
        // or fields.
        for (Timer id : Timers) host.KillTimer(id);
        MakeView();
        EnterPlay();
        Stir(3);
        c.setUp(*view, host);
        view->Present();
        // Saved halfway through an animation period, so the load must restore time left, not just
        // which timers run.
        host.Advance(TimerMs::Animation / 2);
        const std::vector<uint8_t> state = Save();
        // The same keys and time after the save and after the load; the two snapshots must match,
        // draws of the generator included.
        const auto play = [this] {
            for (int key : {int{'P'}, Key::Up, Key::Left, int{'P'}}) view->OnKeyDown(key);
            // Long enough for both the idle and the animation periods to run out.
            host.Advance(TimerMs::Idle + TimerMs::Animation + 30);
            view->OnKeyDown('P');
            return Snapshot();
        };
        const std::string first = play();
        ASSERT_EQ(LoadState(*view, host, state), "");
        EXPECT_EQ(StateDifference(first, play()), "");
    }
}

TEST_F(SavedStateTest, ADamagedOrForeignStateIsRefusedAndChangesNothing) {
    Stir(2);
    host.StartTimer(Timer::Animation, TimerMs::Animation);
    const std::vector<uint8_t> state = Save();
    const std::string surfaceMap = *LocationFileName(MapFilePrefix, 0, "40");
    // A name that would lead out of the play folder; each case checks nothing appears there.
    const std::string escape = "../escaped";
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> make;
        const char* says;
    };
    const Case cases[] = {
        {"an empty file", [] { return std::vector<uint8_t>{}; }, "not a saved state"},
        {"another file",
         [] {
             return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'};
         },
         "not a saved state"},
        {"a file cut short",
         [&] { return std::vector<uint8_t>(state.begin(), state.begin() + state.size() / 2); },
         "cut short"},
        {"a byte changed",
         [&] {
             auto bytes = state;
             // Flips one bit in the body while the length stays right, so only the checksum can
             // catch it.
             bytes[bytes.size() - 40] ^= 0x10;
             return bytes;
         },
         "checksum"},
        {"bytes added",
         [&] {
             auto bytes = state;
             bytes.push_back(0);
             return bytes;
         },
         "follow its end"},
        {"a newer format",
         [&] {
             auto bytes = state;
             // Byte 8 is the first byte of the 4-byte version that follows the 8-byte magic.
             bytes[8] = 2;
             return bytes;
         },
         "format 2"},
        {"a mode the game has no name for",
         [&] {
             StateEntries entries = EntriesOf(state);
             auto& mode = EntryNamed(entries, "value.GameMode");
             // An 8-byte payload holding 4; the load must refuse it and name the entry.
             mode.assign(8, 0);
             mode[0] = 4;
             return StateOf(state, entries);
         },
         "value.GameMode"},
        {"a square off the map",
         [&] {
             StateEntries entries = EntriesOf(state);
             // Sets the low byte of x to 64, one past the 0 to 63 range Stir keeps to.
             EntryNamed(entries, "value.x")[0] = 64;
             return StateOf(state, entries);
         },
         "value.x"},
        {"a table of the wrong size",
         [&] {
             StateEntries entries = EntriesOf(state);
             // The mapGrid payload loses one byte, so its size no longer fits the table.
             EntryNamed(entries, "view.mapGrid").pop_back();
             return StateOf(state, entries);
         },
         "view.mapGrid"},
        {"a field missing",
         [&] {
             StateEntries entries = EntriesOf(state);
             std::erase_if(entries, [](const auto& e) { return e.first == "view.starField"; });
             return StateOf(state, entries);
         },
         "lacks \"view.starField\""},
        {"a timer the game does not have",
         [&] {
             StateEntries entries = EntriesOf(state);
             auto& timers = EntryNamed(entries, "timers");
             // Byte 4 of the timers payload holds the first timer's id; 99 matches no timer.
             timers[4] = 99;  // the first timer's id
             return StateOf(state, entries);
         },
         "\"timers\""},
        {"a file outside the play folder",
         [&] {
             StateEntries entries = EntriesOf(state);
             std::vector<uint8_t> content;
             // The file payload as crafted here is a 4-byte length of 1 and one byte 'x'.
             PutLittleEndian(content, 1, 4);
             content.push_back('x');
             entries.emplace_back("file." + escape, content);
             return StateOf(state, entries);
         },
         "file.../escaped"},
        {"an entry of another program",
         [&] {
             StateEntries entries = EntriesOf(state);
             entries.emplace_back("value.colour", std::vector<uint8_t>(8, 0));
             return StateOf(state, entries);
         },
         "\"value.colour\", which this program does not know"},
    };
    // The game moves on from the state, and that is what must stay.
    Stir(9);
    WriteFile(File(surfaceMap), {7});
    const std::string now = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = c.make();
        const std::string error = LoadState(*view, host, bytes);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // CheckState and ReadStateSummary must refuse the same bytes with the same message as
        // LoadState, without changing anything.
        EXPECT_EQ(CheckState(bytes), error);
        std::string summaryError;
        EXPECT_FALSE(ReadStateSummary(bytes, &summaryError));
        EXPECT_EQ(summaryError, error);
        EXPECT_EQ(StateDifference(now, Snapshot()), "");
        EXPECT_FALSE(fs::exists(dir.Path() / escape));
    }
    // The crafting itself keeps a state whole: unchanged entries load.
    EXPECT_EQ(CheckState(StateOf(state, EntriesOf(state))), "");
}

TEST_F(SavedStateTest, AFileThatCannotBeWrittenLeavesEverythingAsItWas) {
    const std::vector<uint8_t> state = Save();
    Stir(4);
    // The new save point writes the player file and the map again, so the load has both to write
    // back.
    ASSERT_TRUE(view->SaveAtSavePoint(true));  // the player file and the map differ now
    const std::string surfaceMap = *LocationFileName(MapFilePrefix, 0, StartLocation);
    // A folder where the map would be put beside its place first.
    fs::create_directory(File(surfaceMap + ".state"));
    const std::string now = Snapshot();
    const std::string error = LoadState(*view, host, state);
    EXPECT_NE(error.find(surfaceMap), std::string::npos) << error;
    EXPECT_EQ(StateDifference(now, Snapshot()),
              "");  // the player file was put aside first, and taken back
}

TEST_F(SavedStateTest, TheSummaryShowsWhenWhereAndThePicture) {
    view->player.location = StartLocation;
    view->player.x = 17;
    view->player.y = 42;
    // Every byte 0xFF sets each pixel to colour 3, so any thumbnail pixel must come out as
    // colorMap[3].
    view->screen.fill(0xFF);  // every pixel in colour 3
    view->lineViews.Reset(0, 0);
    const std::vector<uint8_t> state = Save();
    std::string error;
    const std::optional<StateSummary> summary = ReadStateSummary(state, &error);
    ASSERT_TRUE(summary) << error;
    EXPECT_EQ(summary->savedAt, SavedAt);
    EXPECT_EQ(summary->place, PlaceOf(*view));
    EXPECT_NE(summary->place.find("17, 42"), std::string::npos) << summary->place;
    const QImage thumbnail = QImage::fromData(summary->thumbnail.data(),
                                              static_cast<int>(summary->thumbnail.size()), "PNG");
    ASSERT_FALSE(thumbnail.isNull());
    // Smaller than the screen with the same shape: width * ScreenHeight equals height *
    // ScreenWidth, checked by cross-multiplying to avoid dividing.
    EXPECT_LT(thumbnail.width(), ScreenWidth);
    EXPECT_EQ(thumbnail.width() * ScreenHeight, thumbnail.height() * ScreenWidth);
    // Masks off alpha and compares only the RGB bits.
    EXPECT_EQ(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2) & 0xFFFFFFu,
              ColorToRgb(view->colorMap[3]));
}

TEST_F(SavedStateTest, StateFilesAreWrittenWholeAndHugeFilesAreNotRead) {
    const std::vector<uint8_t> state = Save();
    const fs::path file = dir.Path() / "states" / ("quick" + std::string(StateFileExtension));
    ASSERT_EQ(WriteStateFile(file, state), "");
    std::string error;
    EXPECT_EQ(ReadStateFile(file, &error), state) << error;
    // A missing file gives no bytes and an error that says it could not be read.
    EXPECT_FALSE(ReadStateFile(dir.Path() / "none", &error));
    EXPECT_NE(error.find("Could not read"), std::string::npos) << error;
    const fs::path huge = dir.Path() / "huge";
    { std::ofstream(huge, std::ios::binary).close(); }
    // 1 << 27 bytes is 128 MiB; the read must refuse it as too large.
    fs::resize_file(huge, uintmax_t{1} << 27);
    EXPECT_FALSE(ReadStateFile(huge, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}
