// SPDX-License-Identifier: GPL-3.0-or-later
// A wall clock that jumps (a sleep, a clock set forward or back) against a
// clock that only runs, and what a jump over a ceremony leaves to say.
#include "core/session/clock_jump.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdlib>

#include "support/test_printers.h"

using namespace kirevan;

namespace {

// Bhaktapur: sunset 18:15:03 on 2010-09-06.
const Observer kBhaktapur{27.6667, 85.4333, 5.75, 0};
// Most times below are set a few minutes or milliseconds from this one, so it has to agree with
// what computeNextCeremony finds for the same place.
const DateTime kSunset = EncodeDateTime({2010, 9, 6, 18, 15, 3, 0});

DateTime at(int d, int h, int mi, int s = 0) { return EncodeDateTime({2010, 9, d, h, mi, s, 0}); }
// A DateTime value counts days, so milliseconds are divided by the 86400000 in a day. The result
// is a double, which is why comparisons further down allow a difference of 1 ms.
DateTime plusMs(DateTime t, long long ms) { return {t.value + static_cast<double>(ms) / 86400000.0}; }

constexpr long long kMinute = 60 * 1000;
constexpr long long kHour = 60 * kMinute;

}  // namespace

// Each case: one look 30 s of running after a first one, the wall clock and
// the UTC offset moved as given.
TEST(ClockJumpWatch, TellsAJumpFromTimeThatPassed) {
    // The expected jump is the wall time passed, less the monotonic time passed, less the change
    // of offset. With the zone changed and the clock set, 3 h 30 s less 30 s less 2 h leaves 1 h.
    // A difference of 400 ms is let pass as slewing, while 3000 ms counts as a jump.
    struct Case {
        const char* what;
        long long wallMs, monotonicMs;
        int offsetChange;                 // seconds
        std::optional<long long> jumpMs;  // none: no jump
    } cases[] = {
        {"the clock ran", 30000, 30000, 0, {}},
        {"a timer that fired late", 37000, 37000, 0, {}},
        {"a time server slewing", 30400, 30000, 0, {}},
        {"set forward an hour", 30000 + kHour, 30000, 0, kHour},
        {"set back ten minutes", 30000 - 10 * kMinute, 30000, 0, -10 * kMinute},
        {"a step just beyond the slack", 33000, 30000, 0, 3000},
        {"a night's sleep (the monotonic clock stands)", 8 * kHour, 200, 0, 8 * kHour - 200},
        {"summer time begins", 30000 + kHour, 30000, 3600, {}},
        {"summer time ends", 30000 - kHour, 30000, -3600, {}},
        {"the zone changed from UTC to Berlin", 30000 + 2 * kHour, 30000, 7200, {}},
        {"the zone changed and the clock was set", 30000 + 3 * kHour, 30000, 7200, kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh watch for each case, since a watch remembers its last look.
        ClockJumpWatch watch;
        const DateTime start = at(6, 17, 0);
        EXPECT_FALSE(watch.look(start, 1000, 3600)) << "a first look has nothing to compare";
        const std::optional<ClockJump> jump =
            watch.look(plusMs(start, c.wallMs), 1000 + c.monotonicMs, 3600 + c.offsetChange);
        // Stops here on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(jump.has_value(), c.jumpMs.has_value());
        if (!jump) continue;
        EXPECT_NEAR(jump->ms(), *c.jumpMs, 1);
        // The jump ends exactly at the wall time of the second look, while its length is only good
        // to a rounding error.
        EXPECT_EQ(jump->to, plusMs(start, c.wallMs));
        EXPECT_EQ(jump->forward(), *c.jumpMs > 0);
    }
}

TEST(ClockJumpWatch, ComparesWithTheLastLookOnly) {
    ClockJumpWatch watch;
    watch.look(at(6, 17, 0), 0, 0);
    // The wall clock moved an hour while 30 s ran.
    ASSERT_TRUE(watch.look(at(6, 18, 0), 30000, 0));
    // After the jump the clock runs again: nothing more to tell.
    EXPECT_FALSE(watch.look(plusMs(at(6, 18, 0), 30000), 60000, 0));
    // Forgotten, the watch starts afresh.
    watch.forget();
    // Measured against the look before it, this would be a jump of more than two days.
    EXPECT_FALSE(watch.look(at(9, 9, 0), 90000, 0));
}

TEST(MissedCeremony, OnlyTheLatestCeremonyOfTheLastHourNotAnnounced) {
    // Asked one second after the sunset, the next ceremony is the sunrise of the 7th. The check
    // below confirms the day, since two cases rest on it.
    const DateTime sunrise = computeNextCeremony(plusMs(kSunset, 1000), kBhaktapur).NextCeremony;
    ASSERT_EQ(DecodeDateTime(sunrise).day, 7);
    // The final false means sunset, so date and kind together name a ceremony without its exact
    // time.
    const CeremonyId sunsetId{2010, 9, 6, false};
    // A ceremony is reported when it lies after the start of the jump and before its end, no more
    // than an hour before that end, and was not announced already. Ten minutes after the sunset it
    // is reported; 61 minutes after, it is not. When a whole night is skipped the sunset is too
    // old, and only the sunrise five minutes back remains.
    struct Case {
        const char* what;
        DateTime from, to;
        std::optional<CeremonyId> announced;
        std::optional<DateTime> missed;
    } cases[] = {
        {"slept over the sunset, woke ten minutes later", at(6, 18, 0), plusMs(kSunset, 10 * kMinute), {}, kSunset},
        {"the clock set forward over it", plusMs(kSunset, -kMinute), plusMs(kSunset, kMinute), {}, kSunset},
        {"woke before it", at(6, 17, 0), plusMs(kSunset, -2000), {}, {}},
        {"woke at its second: the tick announces it", at(6, 17, 0), kSunset, {}, {}},
        {"it passed more than an hour ago", at(6, 17, 0), plusMs(kSunset, kHour + kMinute), {}, {}},
        {"slept all night: the sunrise just passed is the one",
         at(6, 17, 0),
         plusMs(sunrise, 5 * kMinute),
         {},
         sunrise},
        {"slept all night, woke late: nothing", at(6, 17, 0), at(7, 11, 0), {}, {}},
        {"a jump from after it over an hour", plusMs(kSunset, 10 * kMinute), plusMs(kSunset, 50 * kMinute), {}, {}},
        {"it was announced before the jump", at(6, 18, 0), plusMs(kSunset, 10 * kMinute), sunsetId, {}},
        {"set back over it", plusMs(kSunset, 10 * kMinute), plusMs(kSunset, -10 * kMinute), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<MissedCeremony> m = missedCeremony({c.from, c.to}, kBhaktapur, c.announced);
        ASSERT_EQ(m.has_value(), c.missed.has_value());
        if (m) {
            // The sunset is computed afresh inside the call, so it may differ from the expected
            // time by a rounding error.
            EXPECT_LE(std::llabs(millisecondsBetween(m->at, *c.missed)), 1);
        }
    }
}

// Accuracy 0 shows the seconds, and accuracy 1 cuts them, so 05:48:41 becomes 05:48. The C locale
// fixes the month name as "Sep" whatever machine runs the test.
TEST(MissedCeremony, TheNoteNamesTheCeremonyAndItsTime) {
    const StringTables english = StringTables::english();
    EXPECT_EQ(missedCeremonyNote({kSunset, false}, english, 0, QLocale::c()),
              "The sunset at 18:15:03 (Sep 6) passed while the computer slept or its clock was changed.");
    EXPECT_EQ(missedCeremonyNote({at(7, 5, 48, 41), true}, english, 1, QLocale::c()),
              "The sunrise at 05:48 (Sep 7) passed while the computer slept or its clock was changed.");
}

// A clock set back over a ceremony already announced brings it round again:
// no second reminder, no second announcement.
TEST(ClockTickAfterAStepBack, TheCeremonyHeldIsNotRemindedOfAgain) {
    const StringTables strings = StringTables::english();
    ClockOptions o;
    o.normal = true;
    // The same tick object serves the whole test, because what it has announced is kept inside it.
    ClockTick tick;
    // Computes the next ceremony anew for each moment, so setting the clock back really does make
    // the sunset the next one again.
    auto decide = [&](DateTime now) { return tick.decide(computeNextCeremony(now, kBhaktapur), now, o, strings); };

    EXPECT_EQ(decide(plusMs(kSunset, -20 * kMinute)).kind, ClockTickResult::Kind::Reminder);
    EXPECT_EQ(decide(kSunset).kind, ClockTickResult::Kind::ExactTime);
    EXPECT_EQ(tick.lastAnnounced(), (CeremonyId{2010, 9, 6, false}));
    // By now the next ceremony is the sunrise. The silence below must therefore come from
    // remembering the sunset, not from comparing with the tick before.
    decide(plusMs(kSunset, 1000));

    // The first two moments fall in the reminder window and the last on the exact second, so both
    // kinds of repeat are tried.
    for (long long back : {-20 * kMinute, -5 * kMinute, 0LL}) {
        SCOPED_TRACE(back);
        const ClockTickResult r = decide(plusMs(kSunset, back));
        EXPECT_EQ(r.kind, ClockTickResult::Kind::Nothing);
        EXPECT_TRUE(r.sound.isEmpty());
        EXPECT_FALSE(r.showAlert);
    }
    // The next ceremony has its reminder as ever.
    const DateTime sunrise = computeNextCeremony(plusMs(kSunset, 1000), kBhaktapur).NextCeremony;
    EXPECT_EQ(decide(plusMs(sunrise, -10 * kMinute)).kind, ClockTickResult::Kind::Reminder);
}
