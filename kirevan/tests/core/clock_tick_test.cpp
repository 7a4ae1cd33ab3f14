// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock/clock_tick.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include <vector>

#include "core/time/clock.h"

using namespace kirevan;

namespace {

// Bhaktapur: sunset 18:15:03 on 2010-09-06.
const Observer kBhaktapur{27.6667, 85.4333, 5.75, 0};
const DateTime kSunset = EncodeDateTime({2010, 9, 6, 18, 15, 3, 0});

// Times on 6 September, the day of the sunset above.
DateTime at(int h, int mi, int s = 0, int ms = 0) { return EncodeDateTime({2010, 9, 6, h, mi, s, ms}); }

// A state pointing at `ceremony`, seen `msBefore` ahead of it.
struct Seen {
    NextCeremonyState state;
    DateTime now;
};
// Builds the state by hand instead of computing it, so a test can choose any distance and either
// kind of ceremony. Both the state and the current time come from msBefore and so agree with each
// other.
Seen stateAt(DateTime ceremony, long long msBefore, bool sunrise = false) {
    NextCeremonyState s;
    s.NextCeremony = ceremony;
    s.NextIsSunrise = sunrise;
    // Whole seconds, cut down: 400 ms before the ceremony gives 0, and 59999 ms gives 59.
    s.SecondsToNext = static_cast<int>(msBefore / 1000);
    return {s, {ceremony.value - static_cast<double>(msBefore) / 86400000.0}};
}
ClockTickResult decideAt(ClockTick& tick, const Seen& seen, const ClockOptions& o, const StringTables& strings) {
    return tick.decide(seen.state, seen.now, o, strings);
}

// Only the mode is set. Reminder and exact time are on by default, and tests that want them off
// clear them.
ClockOptions normal() {
    ClockOptions o;
    o.normal = true;
    return o;
}

// Plays the clock as the main form does: each tick at the interval the one
// before chose, the next ceremony recomputed every time.
struct ClockRun {
    ManualClock clock;
    ClockTick tick;
    ClockOptions options = normal();
    StringTables strings = StringTables::english();
    std::vector<std::pair<DateTime, ClockTickResult>> given;  // ticks that did something

    // The first tick comes at the time the clock was set to, since the interval starts at 0. A
    // tick falling exactly on the end is still played. The loop ends only because each tick hands
    // back an interval above zero.
    void until(DateTime end) {
        int interval = 0;
        while (true) {
            clock.advanceMs(interval);
            if (clock.now().value > end.value) return;
            const NextCeremonyState s = computeNextCeremony(clock.now(), kBhaktapur);
            const ClockTickResult r = tick.decide(s, clock.now(), options, strings);
            // Quiet ticks are left out, so the size of the list is the number of reminders and
            // announcements together.
            if (r.kind != ClockTickResult::Kind::Nothing) given.emplace_back(clock.now(), r);
            interval = r.nextIntervalMs;
        }
    }
};

}  // namespace

TEST(ClockTick, OneReminderThenTheAnnouncementAtTheSunsetSecond) {
    ClockRun run;
    // This is 31 min 13 s before the sunset, too early for a 30-minute reminder. The next tick, 30
    // s later, is 30 min 43 s ahead, which counts as 30 whole minutes and brings the reminder.
    run.clock.set(at(17, 43, 50));
    run.until(at(18, 20));
    // Exactly two, however many ticks fell inside the half hour. It also guards the indexing
    // below.
    ASSERT_EQ(run.given.size(), 2u);
    const auto& [remindedAt, reminder] = run.given[0];
    EXPECT_EQ(reminder.kind, ClockTickResult::Kind::Reminder);
    EXPECT_EQ(reminder.alertMessage, "Kirevan is going to start in 30 minutes");
    EXPECT_EQ(reminder.sound, "kirevan.wav");
    EXPECT_TRUE(reminder.showAlert);
    EXPECT_TRUE(reminder.showCountdown);
    EXPECT_EQ(reminder.beeper, ClockTickResult::Beeper::Enable);
    EXPECT_LT(wholeSecondsBetween(remindedAt, kSunset), 31 * 60);

    const auto& [announcedAt, exact] = run.given[1];
    EXPECT_EQ(exact.kind, ClockTickResult::Kind::ExactTime);
    EXPECT_EQ(exact.alertMessage, "Kirevan is going to start now!");
    EXPECT_EQ(exact.sound, "sunsetmantra.wav");
    EXPECT_TRUE(exact.showAlert);
    // The announcement may come up to a second early but not late, because the intervals are
    // chosen to wake the clock within the last second.
    const long long ahead = millisecondsBetween(announcedAt, kSunset);
    EXPECT_GE(ahead, 0);
    EXPECT_LE(ahead, 1000);
}

// In normal mode the popup-only and sound-only options each drop the other half, and a video
// player changes nothing. Office mode shows just a balloon. Training with a player starts the
// mantra in place of sound and alert. Without a player, training and no mode at all behave like
// normal, while no mode with a player stays silent.
TEST(ClockTick, WhatTheExactSecondBringsByModeAndReminderType) {
    struct Case {
        const char* name;
        bool normal, training, office, flash, popupOnly, soundOnly;
        const char* sound;
        bool alert, balloon, mantra;
    };
    const Case cases[] = {
        {"normal", true, false, false, true, false, false, "sunrisemantra.wav", true, false, false},
        {"normal, popup only", true, false, false, false, true, false, "", true, false, false},
        {"normal, sound only", true, false, false, false, false, true, "sunrisemantra.wav", false, false, false},
        {"office", false, false, true, true, false, false, "", false, true, false},
        {"training with player", false, true, false, true, false, false, "", false, false, true},
        {"training without player", false, true, false, false, false, false, "sunrisemantra.wav", true, false, false},
        {"no mode, player", false, false, false, true, false, false, "", false, false, false},
        {"no mode, no player", false, false, false, false, false, false, "sunrisemantra.wav", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockOptions o;
        o.normal = c.normal;
        o.training = c.training;
        o.office = c.office;
        o.videoPlays = c.flash;
        o.popupOnly = c.popupOnly;
        o.soundOnly = c.soundOnly;
        ClockTick tick;
        // The time given is the sunset's but the flag says sunrise. The sound and the balloon text
        // follow the flag and not the hour.
        const ClockTickResult r = decideAt(tick, stateAt(kSunset, 400, true), o, StringTables::english());
        EXPECT_EQ(r.kind, ClockTickResult::Kind::ExactTime);
        EXPECT_EQ(r.sound, c.sound);
        EXPECT_EQ(r.showAlert, c.alert);
        EXPECT_EQ(r.balloon, c.balloon);
        if (c.balloon) {
            EXPECT_EQ(r.balloonText, "Exact sunrise is starting now");
        }
        EXPECT_EQ(r.startMantra, c.mantra);
        EXPECT_FALSE(r.showCountdown);
        // An announcement sets its own pause before the next tick, whichever mode is on.
        EXPECT_EQ(r.nextIntervalMs, ClockTick::kAfterCeremonyMs);
    }
}

TEST(ClockTick, ReminderTypesAndOfficeBalloons) {
    const StringTables strings = StringTables::english();
    {
        ClockOptions o = normal();
        o.popupOnly = true;
        ClockTick tick;
        // Twenty minutes and five seconds ahead, well inside the 30-minute window.
        const ClockTickResult r = decideAt(tick, stateAt(kSunset, 20 * 60000 + 5000), o, strings);
        EXPECT_TRUE(r.showAlert);
        EXPECT_TRUE(r.sound.isEmpty());
    }
    {
        ClockOptions o = normal();
        o.soundOnly = true;
        ClockTick tick;
        const ClockTickResult r = decideAt(tick, stateAt(kSunset, 20 * 60000 + 5000), o, strings);
        EXPECT_FALSE(r.showAlert);
        EXPECT_EQ(r.sound, "kirevan.wav");
        // The reminder counts as given even when it was only a sound, so it will not come again on
        // the next tick.
        EXPECT_TRUE(tick.ReminderShown);
    }
    {
        // Office mode: a balloon on every tick in the reminder window.
        ClockOptions o;
        o.office = true;
        ClockTick tick;
        for (int i = 0; i < 2; ++i) {
            // The two ticks are 12 min 15 s and 11 min 45 s ahead. Minutes are cut down, so the
            // texts say 12 and then 11. In normal mode the second tick would have been quiet.
            const ClockTickResult r = decideAt(tick, stateAt(kSunset, 12 * 60000 + 15000 - i * 30000), o, strings);
            EXPECT_TRUE(r.balloon);
            EXPECT_EQ(r.balloonText,
                      i == 0 ? "Exact sunset will be in 12 minutes" : "Exact sunset will be in 11 minutes");
            EXPECT_EQ(r.balloonMs, 5000);
            EXPECT_FALSE(r.showAlert);
            EXPECT_FALSE(r.showCountdown);
        }
    }
}

// With the announcement switched off, the last second is still inside the reminder window and
// gives a reminder of 0 minutes. The next tick, 100 ms later, finds the reminder already given.
TEST(ClockTick, ExactTimeOffGivesAZeroMinuteReminderOnce) {
    ClockOptions o = normal();
    o.exactTime = false;
    ClockTick tick;
    const ClockTickResult r = decideAt(tick, stateAt(kSunset, 300), o, StringTables::english());
    EXPECT_EQ(r.kind, ClockTickResult::Kind::Reminder);
    EXPECT_EQ(r.alertMessage, "Kirevan is going to start in 0 minutes");
    EXPECT_EQ(decideAt(tick, stateAt(kSunset, 200), o, StringTables::english()).kind, ClockTickResult::Kind::Nothing);
}

// The sunrise comes 40 minutes after the sunset and the reminder interval is 60, so no tick
// between them falls outside the window. The reminder has to be freed by the change of ceremony,
// since waiting to leave the window would lose the second one.
TEST(ClockTick, TwoCeremoniesCloserThanTheIntervalEachGetTheirReminder) {
    ClockOptions o = normal();
    o.ReminderInterval = 60;
    ClockTick tick;
    const StringTables strings = StringTables::english();
    const DateTime sunset = at(23, 30);
    const DateTime sunrise = EncodeDateTime({2010, 9, 7, 0, 10, 0, 0});
    EXPECT_EQ(decideAt(tick, stateAt(sunset, 50 * 60000), o, strings).kind, ClockTickResult::Kind::Reminder);
    EXPECT_EQ(decideAt(tick, stateAt(sunset, 300), o, strings).kind, ClockTickResult::Kind::ExactTime);
    const ClockTickResult r = decideAt(tick, stateAt(sunrise, 39 * 60000 + 500, true), o, strings);
    EXPECT_EQ(r.kind, ClockTickResult::Kind::Reminder);
    EXPECT_EQ(r.alertMessage, "Kirevan is going to start in 39 minutes");
}

TEST(ClockTick, ACeremonyIsAnnouncedOnceAndRemindedOnceWhateverTheClockDoes) {
    // All the steps share this tick, and each depends on what the earlier ones left in its memory.
    ClockTick tick;
    const ClockOptions o = normal();
    const StringTables strings = StringTables::english();
    EXPECT_EQ(decideAt(tick, stateAt(kSunset, 10 * 60000), o, strings).kind, ClockTickResult::Kind::Reminder);
    // Time accuracy switched to whole minutes: the same sunset, seconds earlier.
    EXPECT_EQ(decideAt(tick, stateAt(at(18, 15), 9 * 60000), o, strings).kind, ClockTickResult::Kind::Nothing);
    // The reminder already given does not hold back the announcement, which is remembered
    // separately.
    EXPECT_EQ(decideAt(tick, stateAt(kSunset, 500), o, strings).kind, ClockTickResult::Kind::ExactTime);
    // The machine's clock is set back a little: no second announcement.
    EXPECT_EQ(decideAt(tick, stateAt(kSunset, 200), o, strings).kind, ClockTickResult::Kind::Nothing);
    // A new interval lets the reminder come again, as the menu promises.
    tick.resetReminder();
    EXPECT_EQ(decideAt(tick, stateAt(EncodeDateTime({2010, 9, 7, 5, 48, 29, 0}), 20 * 60000, true), o, strings).kind,
              ClockTickResult::Kind::Reminder);
}

// The countdown shows when its menu item is both ticked and enabled. The beeper needs its own tick
// and an enabled countdown item, but not a ticked one, as the second case shows.
TEST(ClockTick, CountdownAndBeeperFollowTheirOptions) {
    struct Case {
        bool countdownTicked, countdownEnabled, beeper;
        bool showCountdown;
        ClockTickResult::Beeper expected;
    };
    const Case cases[] = {
        {true, true, true, true, ClockTickResult::Beeper::Enable},
        {false, true, true, false, ClockTickResult::Beeper::Enable},
        {true, true, false, true, ClockTickResult::Beeper::Disable},
        {true, false, true, false, ClockTickResult::Beeper::Disable},
    };
    for (const Case& c : cases) {
        MenuTicks ticks;
        ticks.set(Item::CountdownTimer1, c.countdownTicked);
        ticks.setCountdownTimerEnabled(c.countdownEnabled);
        ticks.set(Item::CountdownBeeper, c.beeper);
        ClockTick tick;
        // At 25 minutes ahead the tick is a reminder. An announcement would hide the countdown
        // whatever the menu says.
        const ClockTickResult r =
            decideAt(tick, stateAt(kSunset, 25 * 60000), ClockOptions::from(ticks, 30, false), StringTables::english());
        EXPECT_EQ(r.showCountdown, c.showCountdown);
        EXPECT_EQ(r.beeper, c.expected);
    }
}

// From a minute upwards the wait is 30 s. Below that it is the whole seconds left, less 100 ms:
// 30500 ms gives 30000 - 100 = 29900, which wakes the clock 600 ms before the ceremony. From 59999
// the wait is 58900, leaving 1099 ms, and one more wait of 900 lands inside the last second. With
// no whole second left it is 1000.
TEST(ClockTick, NextInterval) {
    struct Case {
        long long msBefore;
        int interval;
    };
    const Case cases[] = {{3600000, 30000}, {60000, 30000}, {59999, 58900}, {30500, 29900},
                          {1000, 900},      {999, 1000},    {0, 1000}};
    ClockOptions o = normal();
    // Both are off so that every case gives the plain interval, without the pause that follows an
    // announcement.
    o.reminder = false;
    o.exactTime = false;
    for (const Case& c : cases) {
        ClockTick tick;
        EXPECT_EQ(decideAt(tick, stateAt(kSunset, c.msBefore), o, StringTables::english()).nextIntervalMs, c.interval)
            << c.msBefore;
    }
    // No ceremony within a year: nothing, every 30 s.
    ClockTick tick;
    // A default state stands for no ceremony found, and normal mode must not take it for one that
    // is due.
    const ClockTickResult r = tick.decide(NextCeremonyState{}, kSunset, normal(), StringTables::english());
    EXPECT_EQ(r.kind, ClockTickResult::Kind::Nothing);
    EXPECT_EQ(r.nextIntervalMs, 30000);
}
