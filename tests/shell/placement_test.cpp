// The placement's text form and the decisions between stored flags and the
// window's state.

#include "shell/placement.h"

#include <gtest/gtest.h>

using placement::Rect;

TEST(PlacementText, FormatsFourZeroPaddedFieldsWithTheSignInTheWidth) {
    const struct {
        Rect rect;
        const char* text;
    } cases[] = {
        {{25, 25, 677, 475}, "0025 0025 0677 0475"},
        {{-8, -8, 1288, 1008}, "-008 -008 1288 1008"},
        {{0, 3, 40, 5000}, "0000 0003 0040 5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(placement::FormatRect(c.rect), c.text);
}

TEST(PlacementText, ReadsIntegersAtFixedPositions) {
    const struct {
        const char* text;
        Rect rect;
    } cases[] = {
        {"", {25, 25, 677, 475}},  // nothing stored: the default
        {"0025 0025 0677 0475", {25, 25, 677, 475}},
        {"-008 -008 1288 1008", {-8, -8, 1288, 1008}},
        {"0100 0200", {100, 200, 0, 0}},  // fields the text does not reach
        {"0100 0200 030", {100, 200, 30, 0}},
        {"abcd 0020 x030 0040", {0, 20, 0, 40}},      // non-digits read as 0
        {"12 345678 90 1 2 3 4", {12, 5678, 90, 2}},  // each field reads from its position on
        {"  +7 0009 0010 0011", {7, 9, 10, 11}},
        {"99999999999999999999", {1000000, 1000000, 1000000, 99999}},  // held in range
    };
    for (const auto& c : cases)
        EXPECT_EQ(placement::ParseRect(c.text), c.rect) << '"' << c.text << '"';
}

TEST(PlacementText, RoundTripsNegativeAndWideCoordinates) {
    for (const Rect& r :
         {Rect{-8, 40, 600, 420}, Rect{-1920, -8, -100, 1000}, Rect{3000, 2000, 5560, 3440}})
        EXPECT_EQ(placement::ParseRect(placement::FormatRect(r)), r);
}

TEST(PlacementDecision, StoredFlagsChooseHowTheWindowOpens) {
    using placement::ShowState;
    const struct {
        int icon, max;
        ShowState show;
        bool restoreToMaximized;
    } cases[] = {
        {0, 0, ShowState::Normal, false},    {0, 1, ShowState::Maximized, true},
        {1, 0, ShowState::Minimized, false}, {1, 1, ShowState::Minimized, true},
        {7, 0, ShowState::Minimized, false},  // any non-zero value is set
    };
    for (const auto& c : cases) {
        const placement::Opening o =
            placement::OpeningFromStored("0010 0020 0330 0240", c.icon, c.max);
        EXPECT_EQ(o.show, c.show) << c.icon << c.max;
        EXPECT_EQ(o.restoreToMaximized, c.restoreToMaximized) << c.icon << c.max;
        EXPECT_EQ(o.normal, (Rect{10, 20, 330, 240}));
        EXPECT_FALSE(o.isDefault);
    }
    // No rectangle stored: the default one, marked so that the window sizes
    // itself around the game; the flags still count.
    const placement::Opening first = placement::OpeningFromStored("", 0, 1);
    EXPECT_TRUE(first.isDefault);
    EXPECT_EQ(first.normal, placement::DefaultRect);
    EXPECT_EQ(first.show, ShowState::Maximized);
}

TEST(PlacementDecision, WindowStateGivesTheStoredFlags) {
    const struct {
        bool minimized, maximized;
        int icon, max;
    } cases[] = {
        {false, false, 0, 0}, {false, true, 0, 1}, {true, false, 1, 0}, {true, true, 1, 1}};
    for (const auto& c : cases) {
        const placement::Stored s =
            placement::StoredFromState({-8, 0, 500, 300}, c.minimized, c.maximized);
        EXPECT_EQ(s.rect, "-008 0000 0500 0300");
        EXPECT_EQ(s.icon, c.icon);
        EXPECT_EQ(s.max, c.max);
        // What is stored opens the window in the state it was closed in.
        const placement::Opening o = placement::OpeningFromStored(s.rect, s.icon, s.max);
        EXPECT_EQ(o.show == placement::ShowState::Minimized, c.minimized);
        EXPECT_EQ(o.restoreToMaximized, c.maximized);
    }
}

TEST(PlacementDecision, KeepsTheWindowReachable) {
    const std::vector<Rect> screens = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
    const struct {
        Rect in;
        Rect out;
    } cases[] = {
        {{-8, 40, 600, 420}, {-8, 40, 600, 420}},          // partly off the edge: kept
        {{2000, 100, 2600, 500}, {2000, 100, 2600, 500}},  // on the second screen: kept
        {{5000, 100, 5600, 500}, {25, 25, 625, 425}},      // a screen that is gone
        {{0, 0, 0, 0}, {0, 0, 160, 100}},                  // a broken entry: the minimum size
        {{-1000000, -1000000, 1000000, 1000000}, {-1000000, -1000000, 1000000, 1000000}},
    };
    for (const auto& c : cases) EXPECT_EQ(placement::KeepOnScreen(c.in, screens), c.out);
}
