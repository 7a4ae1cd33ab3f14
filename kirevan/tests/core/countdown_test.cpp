// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock/countdown.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include "core/clock/countdown_beeper.h"

using namespace kirevan;

namespace {

// Checks the two steps that drive the countdown window, its look and its beeps, against one fixed
// ceremony. countdownStep takes the look shown so far and returns the next one, saying whether to
// show the window again or close it. beeperStep instead keeps its memory in an object the caller
// passes each time, so the order of its calls matters. Each test sets the time by the milliseconds
// left.
const DateTime kCeremony = EncodeDateTime({2010, 9, 6, 18, 15, 3, 0});

// A negative count gives a moment after the ceremony.
DateTime before(long long ms) { return {kCeremony.value - ms / 86400000.0}; }
long long left(int m, int s) { return (m * 60LL + s) * 1000; }

CountdownInput input(long long msLeft, bool showSeconds = true, int interval = 30) {
    return {before(msLeft), kCeremony, interval, showSeconds, 0};
}

// Header and message stay empty, so the cases also show that a change of text alone does not bring
// the window up again.
CountdownLook look(int width, unsigned colour) { return {width, colour, {}, {}}; }

}  // namespace

// Colours go by whole minutes left, so the change comes at 15:59, 8:59 and 1:59, while 9:00 is
// still yellow. A new width or a more urgent colour asks for a re-show; the return to green does
// not. The width depends only on whether seconds are shown.
TEST(Countdown, WidthsColoursAndReshows) {
    struct Case {
        const char* name;
        long long msLeft;
        bool showSeconds;
        CountdownLook from;
        int width;
        unsigned colour;
        bool reshow;
        const char* message;
    };
    const Case cases[] = {
        {"30 min, first tick", left(30, 0) + 400, true, look(450, kCountdownLightGreen), 450, kCountdownLightGreen,
         false, "30:00"},
        {"15:59 turns light yellow", left(15, 59) + 500, true, look(450, kCountdownLightGreen), 450,
         kCountdownLightYellow, true, "15:59"},
        {"still yellow", left(9, 0), true, look(450, kCountdownLightYellow), 450, kCountdownLightYellow, false,
         "09:00"},
        {"8:59 turns light orange", left(8, 59) + 900, true, look(450, kCountdownLightYellow), 450,
         kCountdownLightOrange, true, "08:59"},
        {"1:59 turns red", left(1, 59), true, look(450, kCountdownLightOrange), 450, kCountdownRed, true, "01:59"},
        {"last second", 300, true, look(450, kCountdownRed), 450, kCountdownRed, false, "00:00"},
        {"no seconds narrows", left(7, 5), false, look(450, kCountdownLightOrange), 320, kCountdownLightOrange, true,
         "07m"},
        {"seconds widen again", left(7, 4), true, look(320, kCountdownLightOrange), 450, kCountdownLightOrange, true,
         "07:04"},
        // A new reminder after a ceremony: back to light green, without a re-show.
        {"red goes back to light green", left(29, 58), true, look(450, kCountdownRed), 450, kCountdownLightGreen, false,
         "29:58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CountdownStep step = countdownStep(input(c.msLeft, c.showSeconds), c.from, StringTables::english());
        EXPECT_FALSE(step.close);
        EXPECT_EQ(step.look.width, c.width);
        EXPECT_EQ(step.look.colour, c.colour);
        EXPECT_EQ(step.reshow, c.reshow);
        EXPECT_EQ(step.look.message, c.message);
    }
}

TEST(Countdown, HeaderTextsAndWhenTheWindowCloses) {
    const StringTables strings = StringTables::english();
    const CountdownLook green = look(450, kCountdownLightGreen);
    CountdownStep step = countdownStep(input(left(12, 0)), green, strings);
    EXPECT_EQ(step.look.header, "Current time:18:03:03\nKirevan Time:18:15:03\nTime until Kirevan:");
    // Twelve minutes in seconds, the same distance the message shows.
    EXPECT_EQ(step.CountdownSeconds, 720);
    CountdownInput minutes = input(left(12, 0));
    minutes.TimeAccuracy = 1;
    EXPECT_EQ(countdownStep(minutes, green, strings).look.header,
              "Current time:18:03\nKirevan Time:18:15\nTime until Kirevan:");

    EXPECT_FALSE(countdownStep(input(-1), green, strings).close) << "one millisecond late still counts";
    // Two milliseconds past the ceremony is enough to close the window.
    EXPECT_TRUE(countdownStep(input(-2), green, strings).close);
    // A shorter interval chosen meanwhile: the window closes on its next tick.
    EXPECT_TRUE(countdownStep(input(left(20, 0), true, 5), green, strings).close);
    // 5:59 counts as 5 whole minutes and so still lies within an interval of 5.
    EXPECT_FALSE(countdownStep(input(left(5, 59), true, 5), green, strings).close);
}

// The number of plays equals the whole minutes left, from eight down to one, and each comes once
// within its second.
TEST(CountdownBeeper, SoundsAtWholeMinutesOfTheLastEight) {
    BeeperMemory beeped;
    // Passes the same memory on every call, which is how a second call in the same second knows to
    // stay quiet.
    auto tick = [&](long long msLeft, bool beep = true) {
        return beeperStep({before(msLeft), kCeremony, true, beep}, beeped);
    };
    // Three chimes at exactly three minutes, and no more that second.
    BeeperStep s = tick(left(3, 0) + 950, false);
    // The chimes at three minutes sound even with the beep flag off.
    EXPECT_EQ(s.plays, 3);
    EXPECT_EQ(s.sound, "chimes.wav");
    EXPECT_EQ(tick(left(3, 0) + 50, false).plays, 0);
    EXPECT_EQ(tick(left(2, 59) + 950).plays, 0);
    s = tick(left(2, 0) + 500);
    EXPECT_EQ(s.plays, 2);
    EXPECT_EQ(s.sound, "beep.wav");

    for (int m : {8, 1}) {
        // Clears the memory so that earlier beeps cannot affect the count.
        beeped = {};
        EXPECT_EQ(tick(left(m, 0)).plays, m);
    }
    beeped = {};
    EXPECT_EQ(tick(left(9, 0)).plays, 0) << "only the last eight minutes";
    beeped = {};
    EXPECT_EQ(tick(300).plays, 0) << "none at the ceremony itself";

    EXPECT_TRUE(tick(-2).disable);
    // A false third field disables the beeper even at three minutes with the beep flag on.
    EXPECT_TRUE(beeperStep({before(left(3, 0)), kCeremony, false, true}, beeped).disable);
}
