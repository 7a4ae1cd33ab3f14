// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/next_ceremony.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include <QLocale>
#include <cmath>

#include "core/tray/tray_captions.h"

using namespace kirevan;

namespace {

// Bhaktapur: sunrise 05:48:02 and sunset 18:15:03 on 2010-09-06, 05:48:29
// the next morning.
const Observer kBhaktapur{27.6667, 85.4333, 5.75, 0};

// Shortens the many times below; seconds and milliseconds may be left out and are then 0.
DateTime at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

// Goes through the decoder and prints down to the millisecond, so a rounding error in the stored
// fraction of a day shows as a wrong digit instead of hiding in a tolerance.
QString text(DateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day, p.hour, p.minute, p.second,
                             p.millisecond);
}

}  // namespace

TEST(DateTimeType, EncodesDaysSince1899_12_30) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30).value, 0);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1).value, 36526);
    // The whole part counts days and the fraction is the time of day, so noon adds 0.5.
    EXPECT_DOUBLE_EQ(at(2000, 1, 1, 12, 0).value, 36526.5);
    EXPECT_EQ(text(at(2024, 2, 29, 23, 59, 59, 999)), "2024-02-29 23:59:59.999");
    // Builds the value again from the bare number, which shows that the number alone carries the
    // whole time.
    EXPECT_EQ(text({at(2010, 9, 6, 18, 15, 3).value}), "2010-09-06 18:15:03.000");
    // A plain double difference would give 2881 here.
    EXPECT_EQ(wholeSecondsBetween(at(2010, 9, 6, 5, 0), at(2010, 9, 6, 5, 48, 2)), 2882);
    // Part of a second is dropped and not rounded: 999 milliseconds count as 0.
    EXPECT_EQ(wholeSecondsBetween(at(2010, 9, 6, 5, 48, 1, 1), at(2010, 9, 6, 5, 48, 2)), 0);
    EXPECT_TRUE(isBeforeByMoreThanAMillisecond(at(2010, 9, 6, 5, 0, 0, 0), at(2010, 9, 6, 5, 0, 0, 2)));
    // Exactly one millisecond is still "not before"; the difference must be greater than that, as
    // with the two milliseconds above.
    EXPECT_FALSE(isBeforeByMoreThanAMillisecond(at(2010, 9, 6, 5, 0, 0, 0), at(2010, 9, 6, 5, 0, 0, 1)));
}

TEST(NextCeremony, BeforeSunriseTheSunriseComesNext) {
    const NextCeremonyState s = computeNextCeremony(at(2010, 9, 6, 5, 0), kBhaktapur);
    EXPECT_EQ(text(s.NextCeremony), "2010-09-06 05:48:02.000");
    EXPECT_TRUE(s.NextIsSunrise);
    // From 05:00:00 to 05:48:02 is 2882 seconds. The caption below leaves out the last 2 and says
    // 48 minutes.
    EXPECT_EQ(s.SecondsToNext, 48 * 60 + 2);
    const TrayCaptions c = buildTrayCaptions(s, StringTables::english(), "Bhaktapur", 0, QLocale::c());
    EXPECT_EQ(c.NEXTKIREVAN, "Next Kirevan in 0hrs 48mins");
}

TEST(NextCeremony, CaptionsAtTenInTheMorning) {
    const NextCeremonyState s = computeNextCeremony(at(2010, 9, 6, 10, 0), kBhaktapur);
    EXPECT_FALSE(s.NextIsSunrise);
    // The morning's sunrise is over, so the state already holds tomorrow's, while the sunset is
    // still today's. The two times need not belong to one date, nor come in the order of a day.
    EXPECT_EQ(text(s.sunrise), "2010-09-07 05:48:29.000");
    const TrayCaptions c = buildTrayCaptions(s, StringTables::english(), "Bhaktapur & Patan", 0, QLocale::c());
    EXPECT_EQ(c.SUNRISE, "SUNRISE 05:48:29 (Sep 7)");
    EXPECT_EQ(c.SUNSET, "SUNSET  18:15:03 (Sep 6)");
    EXPECT_EQ(c.hint, "Next Kirevan is at:18:15:03 (Sep 6)");
    // From 10:00:00 to 18:15:03 is 8 hours, 15 minutes and 3 seconds; the seconds are dropped.
    EXPECT_EQ(c.NEXTKIREVAN, "Next Kirevan in 8hrs 15mins");
    // A menu takes a single & as the mark of a shortcut letter, so the one in the city's name is
    // doubled to be shown.
    EXPECT_EQ(c.MYCITY, " MY CITY  >Bhaktapur && Patan");
}

TEST(NextCeremony, TheMillisecondRule) {
    // One millisecond after the sunrise it is still the next one ...
    NextCeremonyState s = computeNextCeremony(at(2010, 9, 6, 5, 48, 2, 1), kBhaktapur);
    EXPECT_TRUE(s.NextIsSunrise);
    EXPECT_EQ(text(s.NextCeremony), "2010-09-06 05:48:02.000");
    // The time is already past by a millisecond, yet the count is 0 and not negative.
    EXPECT_EQ(s.SecondsToNext, 0);
    // ... two milliseconds after, the sunset is, and the sunrise item moves on.
    s = computeNextCeremony(at(2010, 9, 6, 5, 48, 2, 2), kBhaktapur);
    EXPECT_FALSE(s.NextIsSunrise);
    EXPECT_EQ(text(s.sunrise), "2010-09-07 05:48:29.000");
}

TEST(NextCeremony, JustAfterSunsetTheNextSunriseComesFirst) {
    const NextCeremonyState s = computeNextCeremony(at(2010, 9, 6, 18, 15, 4), kBhaktapur);
    EXPECT_TRUE(s.NextIsSunrise);
    EXPECT_EQ(text(s.NextCeremony), "2010-09-07 05:48:29.000");
    // One second after sunset both times have moved on to the 7th, so the sunrise is again the
    // earlier one.
    EXPECT_GT(s.sunset.value, s.sunrise.value);
    EXPECT_EQ(DecodeDateTime(s.sunset).day, 7);
}

TEST(NextCeremony, AccuracyOneCountsToTheRoundedMinute) {
    // A copy, because the shared observer is constant and the other tests count to the second.
    Observer o = kBhaktapur;
    o.timeAccuracy = 1;
    const NextCeremonyState s = computeNextCeremony(at(2010, 9, 6, 5, 0), o);
    EXPECT_EQ(text(s.NextCeremony), "2010-09-06 05:48:00.000");
    // The count runs to the rounded time: 2880 seconds to 05:48:00, not the 2882 to the exact
    // sunrise.
    EXPECT_EQ(s.SecondsToNext, 48 * 60);
}

TEST(NextCeremony, PolarNightFindsTheFirstSunriseOfTheYear) {
    // Tromsø: no sunrise from late November until mid-January.
    const Observer tromso{69.65, 18.96, 1, 0};
    // From this date the search has to run for about a month and over the end of the year.
    const NextCeremonyState s = computeNextCeremony(at(2026, 12, 15, 12, 0), tromso);
    // Without a result the dates decoded below would mean nothing, so the test ends here in that
    // case.
    ASSERT_TRUE(s.found());
    EXPECT_TRUE(s.NextIsSunrise);
    const DateParts rise = DecodeDateTime(s.sunrise);
    EXPECT_EQ(rise.year, 2027);
    EXPECT_EQ(rise.month, 1);
    // A span of days is accepted instead of one date, since near the edge of the polar night a
    // small change in the calculation can move the first sunrise by days.
    EXPECT_GE(rise.day, 10);
    EXPECT_LE(rise.day, 20);
    EXPECT_EQ(DecodeDateTime(s.sunset).month, 1);
    // The day before, the engine still has no sunrise there.
    EXPECT_TRUE(computeNextCeremony(addDays(s.sunrise, -1), tromso).sunrise == s.sunrise);
}

TEST(NextCeremony, ZoneWithTheWrongSignStillFindsTheSunset) {
    // 80 E with zone -5.5: every sunrise falls before local midnight, in the
    // evening before its date; the sunset search is not starved by them.
    const Observer o{12.0, 80.0, -5.5, 0};
    const NextCeremonyState s = computeNextCeremony(at(2026, 12, 15, 12, 0), o);
    ASSERT_TRUE(s.found());
    // With zone +5.5 these would be about 17:44:35 and 06:26:26 on 16 December. The wrong sign
    // moves both back by eleven hours, which puts the sunrise on the evening before and the sunset
    // on the morning of its own date.
    EXPECT_EQ(text(s.sunset), "2026-12-16 06:44:35.000");
    EXPECT_EQ(text(s.sunrise), "2026-12-15 19:26:26.000");  // the sunrise of 16 December
    EXPECT_TRUE(s.NextIsSunrise);
    const TrayCaptions c = buildTrayCaptions(s, StringTables::english(), "X", 0, QLocale::c());
    // The caption shows the calendar day on which the moment falls, not the day whose sunrise it
    // is.
    EXPECT_EQ(c.SUNRISE, "SUNRISE 19:26:26 (Dec 15)");
}

TEST(NextCeremony, NothingFoundIsAStateOfItsOwn) {
    // An engine that finds no crossing on any day.
    const SunTimesEngine none = [](int, int, int, double, double, double, int) {
        // NaN is how an engine says that the sun does not cross the horizon that day.
        return SunTimes{std::nan(""), std::nan("")};
    };
    const NextCeremonyState s = computeNextCeremony(at(2026, 12, 15, 12, 0), Observer{90.0, 0.0, 0.0, 0}, none);
    EXPECT_FALSE(s.found());
    // 0 is a proper count, as the millisecond rule shows, so "none" needs a value that no count
    // can have.
    EXPECT_EQ(s.SecondsToNext, -1);
    const TrayCaptions c = buildTrayCaptions(s, StringTables::english(), "X", 0, QLocale::c());
    EXPECT_EQ(c.SUNRISE, "SUNRISE ------");
    EXPECT_EQ(c.SUNSET, "SUNSET  ------");
    EXPECT_EQ(c.hint, "Next Kirevan is at:------");
    EXPECT_EQ(c.NEXTKIREVAN, "Next Kirevan in ------");
}

TEST(TrayCaptions, LocaleTimeFormatsLoseTheirZone) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Qt's long time format may end in a t, which prints the time zone. The second argument asks
    // for seconds.
    EXPECT_FALSE(timeFormatWithoutZone(us, true).contains(QLatin1Char('t')));
    EXPECT_TRUE(timeFormatWithoutZone(us, true).contains(QLatin1String("ss")));
    EXPECT_FALSE(timeFormatWithoutZone(QLocale::c(), false).contains(QLatin1String("ss")));
    const DateTime dt = at(2010, 9, 6, 18, 15, 3);
    EXPECT_EQ(formatCeremonyTime(dt, 0, QLocale::c()), "18:15:03 (Sep 6)");
    EXPECT_EQ(formatCeremonyTime(dt, 1, QLocale::c()), "18:15 (Sep 6)");
    // Only the start and the end are compared, because the kind of space between the digits and PM
    // depends on the locale data Qt was built with.
    EXPECT_TRUE(formatCeremonyTime(dt, 0, us).startsWith(QLatin1String("6:15:03")));
    EXPECT_TRUE(formatCeremonyTime(dt, 0, us).endsWith(QLatin1String("PM (Sep 6)")));
}
