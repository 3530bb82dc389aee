#pragma once
// The game's mode, the prompt that takes the next key in play, and the window
// timers. Each set is written once, as a list that makes both the enum and the
// table of its names, so that scripts, dumps, the recorder and the fuzz target
// know exactly the values the game knows. The numbers are kept as they are:
// scripts and recordings may write them.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// A value of the game with the name a script may write for it.
struct NamedValue {
    std::string_view name;
    int value = 0;
};

// X(name, number) for each value of GameMode. 4 is unused.
#define TELLUR2_MODES(X) \
    X(Introduction, 0)   \
    X(Demonstration, 1)  \
    X(TitleMenu, 2)      \
    X(Play, 3)           \
    X(Statistics, 5)     \
    X(Overview, 6)       \
    X(Dead, 7)           \
    X(Ending, 8)

// X(name, number) for each value of PromptState: which handler gets the next
// key in play.
#define TELLUR2_PROMPTS(X)                                     \
    X(Command, 0)                                              \
    X(AttackDirection, 1)                                      \
    X(FireDirection, 2)                                        \
    X(TransactDirection, 3)                                    \
    X(LadderSpell, 4)                                          \
    X(SpellNumber, 5)                                          \
    X(ArmourNumber, 6)                                         \
    X(WeaponNumber, 7)                                         \
    X(FreeText, 8)                                             \
    X(ArmourShopChoice, 9)                                     \
    X(ArmourShopConfirm, 10)                                   \
    X(WeaponShopChoice, 11)                                    \
    X(WeaponShopConfirm, 12)                                   \
    X(PubChoice, 13)                                           \
    X(PubTip, 14)                                              \
    X(TransportShopConfirm, 15)                                \
    X(ClueSellerPay, 16)                                       \
    X(MagicShopChoice, 17)                                     \
    X(MagicShopConfirm, 18)                                    \
    X(ClericShopChoice, 19)                                    \
    X(ClericShopConfirm, 20)                                   \
    X(FoodShopConfirm, 21)                                     \
    X(OfferDirection, 22)                                      \
    X(OfferAmount, 23)                                         \
    X(UnlockDirection, 24)                                     \
    X(StealDirection, 25)                                      \
    X(Flight, 26)                                              \
    X(Space, 27) /* this and above: the space view is drawn */ \
    X(HyperwarpXeno, 28)                                       \
    X(HyperwarpYako, 29)                                       \
    X(HyperwarpZabo, 30)

// X(name, id) for each window timer, by the id the host knows it by.
#define TELLUR2_TIMERS(X) \
    X(Slides, 100)        \
    X(Animation, 101)     \
    X(Idle, 102)          \
    X(Flight, 103)        \
    X(Space, 104)

#define TELLUR2_ENUMERATOR(name, number) name = number,
#define TELLUR2_NAMED_VALUE(name, number) NamedValue{#name, number},

enum class Mode : int { TELLUR2_MODES(TELLUR2_ENUMERATOR) };
enum class Prompt : int { TELLUR2_PROMPTS(TELLUR2_ENUMERATOR) };
enum class Timer : int { TELLUR2_TIMERS(TELLUR2_ENUMERATOR) };

inline constexpr NamedValue ModeNames[] = {TELLUR2_MODES(TELLUR2_NAMED_VALUE)};
inline constexpr NamedValue PromptNames[] = {TELLUR2_PROMPTS(TELLUR2_NAMED_VALUE)};
inline constexpr NamedValue TimerNames[] = {TELLUR2_TIMERS(TELLUR2_NAMED_VALUE)};

#undef TELLUR2_ENUMERATOR
#undef TELLUR2_NAMED_VALUE

// No number has two names, so that a name never hides another.
constexpr bool EachNumberOnce(std::span<const NamedValue> names) {
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            if (names[i].value == names[j].value) return false;
    return true;
}
static_assert(EachNumberOnce(ModeNames) && EachNumberOnce(PromptNames) &&
              EachNumberOnce(TimerNames));

// Every window timer, for whoever stops or carries them all. The ids are not
// contiguous by contract: walk this list, never a range.
inline constexpr Timer Timers[] = {
#define TELLUR2_TIMER(name, number) Timer::name,
    TELLUR2_TIMERS(TELLUR2_TIMER)
#undef TELLUR2_TIMER
};

#undef TELLUR2_MODES
#undef TELLUR2_PROMPTS
#undef TELLUR2_TIMERS

// The periods the game starts its timers with.
namespace TimerMs {
constexpr int Slides = 7000;
constexpr int Animation = 300;
constexpr int Idle = 5000;
constexpr int Flight = 250;
constexpr int Space = 200;
}  // namespace TimerMs

// The number a value stands for, as scripts and hosts write it.
constexpr int NumberOf(Mode mode) {
    return static_cast<int>(mode);
}
constexpr int NumberOf(Prompt prompt) {
    return static_cast<int>(prompt);
}
constexpr int NumberOf(Timer timer) {
    return static_cast<int>(timer);
}

// The name of `number` in a table above, or nothing (empty) when it has none.
constexpr std::string_view NameOf(std::span<const NamedValue> names, int number) {
    for (const NamedValue& n : names)
        if (n.value == number) return n.name;
    return {};
}

// Whether `number` is a value the table names.
constexpr bool IsNamed(std::span<const NamedValue> names, int number) {
    return !NameOf(names, number).empty();
}

// A number as scripts and reports show it: "3 (Play)", or "4" when the table
// gives it no name.
std::string Describe(std::span<const NamedValue> names, int64_t number);

// The same, for test reports and logs.
std::ostream& operator<<(std::ostream& out, Mode mode);
std::ostream& operator<<(std::ostream& out, Prompt prompt);
std::ostream& operator<<(std::ostream& out, Timer timer);
