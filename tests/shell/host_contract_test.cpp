// What every Host must do alike: the same cases on the window's QtHost (real
// time, the event loop), on the window while it records (the runner's clock
// driven by real time), and the headless ScriptHost (a virtual clock).
// Timing cases assert the order and number of ticks, never durations; the
// periods leave hundreds of milliseconds of slack for a loaded machine.

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/game_view.h"
#include "hosting/script_host.h"
#include "shell/qt_host.h"
#include "shell/recorder.h"
#include "shell_test_support.h"

namespace {

// How long a condition may take to come true before the case fails.
constexpr int WaitLimitMs = 10000;

struct ScriptHostTraits {
    using HostType = ScriptHost;
    static std::unique_ptr<ScriptHost> Make() { return std::make_unique<ScriptHost>(); }
    // The same store seen by a new host, as after a restart of the program.
    static std::unique_ptr<ScriptHost> Reopen(std::unique_ptr<ScriptHost> old) {
        auto host = Make();
        host->settings = old->settings;
        return host;
    }
    static void LetTimePass(ScriptHost& host, int ms) { host.Advance(ms); }
    static bool WaitUntil(ScriptHost& host, const std::function<bool()>& done) {
        for (int ms = 0; ms < WaitLimitMs && !done(); ++ms) host.Advance(1);
        return done();
    }
    // Whatever has come due by now, without moving the clock.
    static void HandlePending(ScriptHost& host) { host.Advance(0); }
    // On the virtual clock only a pause moves time without ticks.
    static void StayBusy(ScriptHost& host, int ms) { host.Pause(ms); }
};

struct QtHostTraits {
    using HostType = QtHost;
    static std::unique_ptr<QtHost> Make() { return std::make_unique<QtHost>(); }
    static std::unique_ptr<QtHost> Reopen(std::unique_ptr<QtHost> old) {
        old.reset();  // writes the store
        return Make();
    }
    static void LetTimePass(QtHost&, int ms) { QTest::qWait(ms); }
    static bool WaitUntil(QtHost&, const std::function<bool()>& done) {
        return QTest::qWaitFor(done, WaitLimitMs);
    }
    static void HandlePending(QtHost&) { QCoreApplication::processEvents(); }
    // The one thread works on and handles no event meanwhile.
    static void StayBusy(QtHost&, int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }
};

// The window while a recording runs: its timers are on the runner's clock,
// which follows real time between events and stands still during them.
struct RecordingQtHostTraits : QtHostTraits {
    static std::unique_ptr<QtHost> Make() {
        static int count = 0;
        auto host = std::make_unique<QtHost>();
        auto recorder = std::make_unique<Recorder>();
        const std::filesystem::path& folder = ShellTest::Dir();
        const std::string error =
            recorder->Open(folder / ("contract-" + std::to_string(++count) + ".t2s"), folder);
        EXPECT_EQ(error, "");
        host->BeginRecording(std::move(recorder));
        return host;
    }
    static std::unique_ptr<QtHost> Reopen(std::unique_ptr<QtHost> old) {
        old.reset();
        return Make();
    }
    // The one thread works on inside an event of the game.
    static void StayBusy(QtHost& host, int ms) {
        host.RunGameEvent([ms] { QThread::msleep(static_cast<unsigned long>(ms)); });
    }
};

}  // namespace

// Each case gets a new host over an empty settings store (the test program
// keeps the store in a scratch folder) and records every tick it fires.
template <class Traits>
class HostContractTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        host = Traits::Make();
        Listen();
    }
    void TearDown() override {
        host.reset();
        ShellTest::TearDown();
    }
    void Listen() {
        host->onTimer = [this](Timer id) {
            ticks.push_back(id);
            if (onTick) onTick(id);
        };
    }
    void LetTimePass(int ms) { Traits::LetTimePass(*host, ms); }
    bool WaitForTicks(size_t count) {
        return Traits::WaitUntil(*host, [this, count] { return ticks.size() >= count; });
    }
    void HandlePending() { Traits::HandlePending(*host); }
    void StayBusy(int ms) { Traits::StayBusy(*host, ms); }
    void Reopen() {
        host = Traits::Reopen(std::move(host));
        Listen();
    }

    std::unique_ptr<typename Traits::HostType> host;
    std::vector<Timer> ticks;
    std::function<void(Timer)> onTick;  // runs inside the tick, after it is recorded
};

using HostTypes = ::testing::Types<ScriptHostTraits, QtHostTraits, RecordingQtHostTraits>;

class HostTypeNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, QtHostTraits>            ? "QtHost"
               : std::is_same_v<T, RecordingQtHostTraits> ? "RecordingQtHost"
                                                          : "ScriptHost";
    }
};

TYPED_TEST_SUITE(HostContractTest, HostTypes, HostTypeNames);

TYPED_TEST(HostContractTest, StartingARunningTimerRestartsItsPeriod) {
    constexpr int Period = 1000;
    this->host->StartTimer(Timer::Idle, Period);
    this->LetTimePass(Period * 2 / 5);
    // A second timer started now marks one period after the restart; the
    // restarted timer comes due just after it, never at its old time.
    this->host->StartTimer(Timer::Animation, Period);
    this->host->StartTimer(Timer::Idle, Period);
    ASSERT_TRUE(this->WaitForTicks(2));
    EXPECT_EQ(this->ticks, (std::vector<Timer>{Timer::Animation, Timer::Idle}));
}

TYPED_TEST(HostContractTest, AKilledTimerFiresNoMore) {
    constexpr int Period = 300;
    this->host->StartTimer(Timer::Flight, Period);
    this->host->StartTimer(Timer::Space, Period * 3);
    this->StayBusy(Period * 2);  // the flight timer is overdue when it is killed
    this->host->KillTimer(Timer::Flight);
    ASSERT_TRUE(this->WaitForTicks(1));
    this->HandlePending();
    EXPECT_EQ(this->ticks, std::vector<Timer>{Timer::Space});
}

TYPED_TEST(HostContractTest, ATimerThatCameDueManyTimesWhileBusyFiresOnce) {
    constexpr int Period = 400;
    this->host->StartTimer(Timer::Animation, Period);
    this->StayBusy(Period * 9 / 2);  // four periods missed
    ASSERT_TRUE(this->WaitForTicks(1));
    this->HandlePending();
    EXPECT_EQ(this->ticks, std::vector<Timer>{Timer::Animation});
    // It keeps its period afterwards.
    ASSERT_TRUE(this->WaitForTicks(2));
    EXPECT_EQ(this->ticks, (std::vector<Timer>{Timer::Animation, Timer::Animation}));
}

TYPED_TEST(HostContractTest, APauseFiresNothingAndTheMissedTicksComeOnceAfterwards) {
    constexpr int Period = 600;
    std::vector<Timer> seenDuringPause;
    // The slides tick pauses for three flight periods, as the ending does.
    this->onTick = [&](Timer id) {
        if (id != Timer::Slides) return;
        this->host->KillTimer(Timer::Slides);
        const size_t before = this->ticks.size();
        this->host->Pause(Period * 3);
        seenDuringPause.assign(this->ticks.begin() + before, this->ticks.end());
    };
    this->host->StartTimer(Timer::Flight, Period);
    this->host->StartTimer(Timer::Slides, Period / 2);
    ASSERT_TRUE(this->WaitForTicks(2));
    this->HandlePending();
    EXPECT_TRUE(seenDuringPause.empty());
    EXPECT_EQ(this->ticks, (std::vector<Timer>{Timer::Slides, Timer::Flight}));
}

TYPED_TEST(HostContractTest, TimersDueTogetherFireInStartOrder) {
    constexpr int Period = 300;
    // Started against the order of their numbers.
    this->host->StartTimer(Timer::Space, Period);
    this->host->StartTimer(Timer::Slides, Period);
    ASSERT_TRUE(this->WaitForTicks(4));
    this->ticks.resize(4);
    EXPECT_EQ(this->ticks,
              (std::vector<Timer>{Timer::Space, Timer::Slides, Timer::Space, Timer::Slides}));
}

// The ids of timers as RunningTimers lists them.
inline std::vector<Timer> RunningIds(const Host& host) {
    std::vector<Timer> ids;
    for (const TimerRun& run : host.RunningTimers()) ids.push_back(run.id);
    return ids;
}

TYPED_TEST(HostContractTest, RunningTimersAreListedInStartOrderWithPeriodAndTimeLeft) {
    constexpr int Long = 4000;
    constexpr int Short = 3000;
    this->host->StartTimer(Timer::Space, Long);
    this->host->StartTimer(Timer::Slides, Short);
    EXPECT_EQ(RunningIds(*this->host), (std::vector<Timer>{Timer::Space, Timer::Slides}));
    this->host->StartTimer(Timer::Space, Long);  // a restart moves it last
    const std::vector<TimerRun> runs = this->host->RunningTimers();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].id, Timer::Slides);
    EXPECT_EQ(runs[0].periodMs, Short);
    EXPECT_GT(runs[0].dueInMs, 0);
    EXPECT_LE(runs[0].dueInMs, Short);
    EXPECT_EQ(runs[1].id, Timer::Space);
    EXPECT_EQ(runs[1].periodMs, Long);
    EXPECT_GT(runs[1].dueInMs, Short / 2);  // just restarted
    EXPECT_LE(runs[1].dueInMs, Long);
    this->host->KillTimer(Timer::Slides);
    EXPECT_EQ(RunningIds(*this->host), std::vector<Timer>{Timer::Space});
}

TYPED_TEST(HostContractTest, AResumedTimerFirstComesDueWhenToldThenKeepsItsPeriod) {
    constexpr int IdlePeriod = 1500;
    // The idle timer has little of its period left, the animation much; an
    // overdue flight timer fires at once.
    this->host->ResumeTimer(Timer::Animation, 1300, 900);
    this->host->ResumeTimer(Timer::Idle, IdlePeriod, 200);
    this->host->ResumeTimer(Timer::Flight, 6000, -50);
    const std::vector<TimerRun> runs = this->host->RunningTimers();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].id, Timer::Idle);
    EXPECT_EQ(runs[1].periodMs, IdlePeriod);  // the period, not the first interval
    EXPECT_LE(runs[1].dueInMs, 200);
    ASSERT_TRUE(this->WaitForTicks(6));
    this->ticks.resize(6);
    // Flight at once; idle at 200, 1700 and 3200; animation at 900 and 2200.
    EXPECT_EQ(this->ticks, (std::vector<Timer>{Timer::Flight, Timer::Idle, Timer::Animation,
                                               Timer::Idle, Timer::Animation, Timer::Idle}));
}

TYPED_TEST(HostContractTest, ResumedTimersDueTogetherFireInTheOrderResumed) {
    constexpr int Period = 300;
    this->host->ResumeTimer(Timer::Space, Period, Period / 2);
    this->host->ResumeTimer(Timer::Slides, Period, Period / 2);
    ASSERT_TRUE(this->WaitForTicks(4));
    this->ticks.resize(4);
    EXPECT_EQ(this->ticks,
              (std::vector<Timer>{Timer::Space, Timer::Slides, Timer::Space, Timer::Slides}));
}

TYPED_TEST(HostContractTest, IntegerSettingsAreDecimal) {
    constexpr int Default = 7;
    const struct {
        const char* stored;
        int read;
    } cases[] = {
        {"16", 16},
        {" 16 ", 16},
        {"\t+16\n", 16},
        {"-5", -5},
        {"0x10", Default},
        {"017", 17},
        {"", Default},
        {"  ", Default},
        {"-", Default},
        {"abc", Default},
        {"12abc", Default},
        {"1 2", Default},
        {"12582912", 0xC00000},
        {"4294967295", -1},           // the low 32 bits, as colours are stored
        {"-2147483649", 2147483647},  // likewise
        {"9223372036854775807", -1},  // the largest 64-bit value
        {"-9223372036854775808", 0},  // the smallest
        {"9223372036854775808", Default},
        {"99999999999999999999", Default},
    };
    for (const auto& c : cases) {
        this->host->WriteSettingString("Settings", "ColorMap1", c.stored);
        EXPECT_EQ(this->host->ReadSettingInt("Settings", "ColorMap1", Default), c.read)
            << '"' << c.stored << '"';
    }
    EXPECT_EQ(this->host->ReadSettingInt("Settings", "Missing", Default), Default);
}

TYPED_TEST(HostContractTest, SettingsReadBackAsWrittenAfterANewStart) {
    const std::vector<int> numbers = {0, 1, -1, 0xC0C0C0, 2147483647, -2147483647 - 1};
    const std::vector<std::string> texts = {
        "", "-008 0000 0500 0300", "  spaced  ", "a,b", "x=y; z", "\"quoted\"", "back\\slash",
    };
    for (size_t i = 0; i < numbers.size(); ++i)
        this->host->WriteSettingInt("Settings", "Number" + std::to_string(i), numbers[i]);
    for (size_t i = 0; i < texts.size(); ++i)
        this->host->WriteSettingString("Window size", "Text" + std::to_string(i), texts[i]);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same host" : "new host");
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(this->host->ReadSettingInt("Settings", "Number" + std::to_string(i), 5),
                      numbers[i]);
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(this->host->ReadSettingString("Window size", "Text" + std::to_string(i), "?"),
                      texts[i]);
        EXPECT_EQ(this->host->ReadSettingString("Window size", "Missing", "none"), "none");
        this->Reopen();
    }
}
