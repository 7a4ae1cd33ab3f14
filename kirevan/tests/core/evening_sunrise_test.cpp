// SPDX-License-Identifier: GPL-3.0-or-later
// Sunrises that fall before local midnight: at Vorkuta (67° 30' N, 64° E,
// zone 3) solar midnight comes at about 22:45 on the clock, and from late May
// to mid-July the engine's sunrise of a date lies in the evening before it.

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "core/sun/day_ceremonies.h"
#include "core/sun/next_ceremony.h"
#include "core/sun/sun_event_instant.h"
#include "support/test_printers.h"

using namespace kirevan;

namespace {

const Observer kVorkuta{67.5, 64.0, 3.0, 0};

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

QString text(DateTime dt) {
    if (dt.isNull()) return QStringLiteral("none");
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

QString listed(const std::vector<DayCeremony>& day) {
    QStringList out;
    for (const DayCeremony& c : day)
        out << QString::asprintf("%s %02d:%02d:%02d", c.sunrise ? "rise" : "set", c.time.hour, c.time.minute,
                                 c.time.second);
    return out.join(QStringLiteral(", "));
}

}  // namespace

TEST(SunEventTime, EveryValueFallsOnItsDayOrTheEveningBefore) {
    struct Case {
        double v;
        const char* expected;  // "offset hh:mm:ss" or "none"
    };
    const Case cases[] = {
        {548.038, "0 05:48:02"},
        {0.0, "0 00:00:00"},
        {2359.99, "0 23:59:59"},
        // Floored hours: -51.75 is -1 h + 48.25 min. Reading it as 51.75
        // minutes before midnight would put the sunrise 40 minutes early.
        {-51.748713763875458, "-1 23:48:15"},
        {-100.0, "-1 23:00:00"},
        {-140.60881415436026, "-1 22:59:23"},
        {-2400.0, "-1 00:00:00"},
        {-2401.0, "none"},  // more than a day before
        {-0.5, "none"},     // 99.5 minutes: no clock time
        {2400.0, "none"},
        {std::nan(""), "none"},
        {-INFINITY, "none"},
    };
    for (const Case& c : cases) {
        const auto t = sunEventTime(c.v);
        const QString got =
            t ? QString::asprintf("%d %02d:%02d:%02d", t->dayOffset, t->time.hour, t->time.minute, t->time.second)
              : QStringLiteral("none");
        EXPECT_EQ(got, QLatin1String(c.expected)) << c.v;
    }
    EXPECT_EQ(text(sunEventInstant(at(2024, 5, 29), -51.748713763875458, 0)), "2024-05-28 23:48:15");
    EXPECT_EQ(text(sunEventInstant(at(2024, 3, 1), -51.748713763875458, 1)), "2024-02-29 23:48:00");
    EXPECT_EQ(text(sunEventInstant(at(2024, 5, 29), std::nan(""), 0)), "none");
}

TEST(NextCeremony, VorkutaSunrisesBeforeMidnightFollowEachSunset) {
    // The engine: 28 May sunrise -46.05 and sunset 2134.02, 29 May -51.75
    // and 2140.29, 30 May -57.72 and 2146.95, 31 May -64.08.
    QStringList seen;
    DateTime now = at(2024, 5, 27, 12, 0);
    for (int i = 0; i < 8; ++i) {
        const NextCeremonyState s = computeNextCeremony(now, kVorkuta);
        ASSERT_TRUE(s.found());
        seen << QStringLiteral("%1 %2").arg(s.NextIsSunrise ? "rise" : "set", text(s.NextCeremony));
        now = addDays(s.NextCeremony, 2 * kOneMillisecond);
    }
    EXPECT_EQ(seen, QStringList({"set 2024-05-27 21:28:02", "rise 2024-05-27 23:53:56", "set 2024-05-28 21:34:01",
                                 "rise 2024-05-28 23:48:15", "set 2024-05-29 21:40:17", "rise 2024-05-29 23:42:16",
                                 "set 2024-05-30 21:46:56", "rise 2024-05-30 23:35:55"}));

    // From the sunset of 28 May the next ceremony is that evening's sunrise.
    const NextCeremonyState s = computeNextCeremony(at(2024, 5, 28, 21, 34, 2), kVorkuta);
    EXPECT_TRUE(s.NextIsSunrise);
    EXPECT_EQ(text(s.NextCeremony), "2024-05-28 23:48:15");
    EXPECT_EQ(s.SecondsToNext, 2 * 3600 + 14 * 60 + 13);
    EXPECT_EQ(text(s.sunset), "2024-05-29 21:40:17");
}

TEST(NextCeremony, VorkutaDatesWithTwoSunrisesOrNone) {
    // 26 May has its own sunrise just after midnight and 27 May's just
    // before the next: after the first, the next sunrise is the second.
    EXPECT_EQ(text(computeNextCeremony(at(2024, 5, 26, 0, 5), kVorkuta).sunrise), "2024-05-26 23:59:25");
    // 14 July has none: its own fell on 13 July, 15 July's is after midnight.
    EXPECT_EQ(text(computeNextCeremony(at(2024, 7, 13, 23, 57), kVorkuta).sunrise), "2024-07-15 00:02:21");
    // Into the polar day: the last sunset, the last sunrise, then nothing
    // until July: on the evening of 7 July, a date without sunrise, the Sun
    // sets for half an hour and rises on 8 July's account.
    const NextCeremonyState june = computeNextCeremony(at(2024, 6, 3, 22, 30), kVorkuta);
    EXPECT_EQ(text(june.NextCeremony), "2024-06-03 22:59:23");
    const NextCeremonyState polarDay = computeNextCeremony(at(2024, 6, 3, 23, 0), kVorkuta);
    EXPECT_EQ(text(polarDay.sunrise), "2024-07-07 23:04:21");
    EXPECT_EQ(text(polarDay.sunset), "2024-07-07 22:34:16");
}

TEST(NextCeremony, TheEarliestEventWinsOverTheEngineDateOrder) {
    // Should a date's event ever fall after the next date's evening-before
    // event, the earlier one still comes first, and neither is lost.
    const SunTimesEngine engine = [](int day, int, int, double, double, double, int) {
        return day == 10 ? SunTimes{2350.0, std::nan("")} : SunTimes{-80.0, std::nan("")};
    };
    const Observer o{0, 0, 0, 0};
    EXPECT_EQ(text(nextSunEvent(at(2024, 1, 10, 12, 0), o, true, engine)), "2024-01-10 23:20:00");
    EXPECT_EQ(text(nextSunEvent(at(2024, 1, 10, 23, 21), o, true, engine)), "2024-01-10 23:50:00");
    EXPECT_EQ(text(nextSunEvent(at(2024, 1, 10, 23, 51), o, true, engine)), "2024-01-11 23:20:00");
}

TEST(DayCeremonies, EachVorkutaEventIsShownOnTheDateItFallsOn) {
    struct Case {
        int month, day;
        const char* expected;
    };
    const Case cases[] = {
        {5, 25, "rise 00:09:53, set 21:16:45"},
        {5, 26, "rise 00:04:43, set 21:22:18, rise 23:59:25"},
        {5, 27, "set 21:28:02, rise 23:53:56"},
        {5, 28, "set 21:34:01, rise 23:48:15"},
        {6, 3, "set 22:24:51, rise 22:59:23"},
        {6, 4, ""},
        {7, 7, "set 22:34:16, rise 23:04:21"},  // the first sunset after the polar day
        {7, 8, "set 22:20:33, rise 23:18:24"},
        {7, 13, "set 21:43:58, rise 23:56:24"},
        {7, 14, "set 21:38:15"},
        {7, 15, "rise 00:02:21, set 21:32:45"},
    };
    for (const Case& c : cases) {
        const DateTime date = at(2024, c.month, c.day);
        EXPECT_EQ(listed(ceremoniesOnDate(date, kVorkuta)), QLatin1String(c.expected)) << c.month << "-" << c.day;
    }
    // Accuracy 1: whole minutes, still on the evening before.
    Observer minutes = kVorkuta;
    minutes.timeAccuracy = 1;
    EXPECT_EQ(listed(ceremoniesOnDate(at(2024, 5, 28), minutes)), "set 21:34:00, rise 23:48:00");
    // A place far from the polar day: the engine's own pair.
    EXPECT_EQ(listed(ceremoniesOnDate(at(2010, 9, 6), Observer{27.6667, 85.4333, 5.75, 0})),
              "rise 05:48:02, set 18:15:03");
}
