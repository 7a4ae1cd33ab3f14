// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/sun_times.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include <QFile>
#include <QStringList>
#include <cmath>

#include "core/sun/sun_time_text.h"

using namespace kirevan;

namespace {

// Rows run year, month, day, latitude, longitude, zone, but ComputeSunTimes takes day, month,
// year, zone, longitude, latitude, so the call in the test has to reorder them. Zone is in hours
// and includes summer time: longitude -74.0 has -5 in January and -4 in July.
struct Row {
    int year, month, day;
    double latitude, longitude, zone;
    const char* sunrise;
    const char* sunset;
};

QString shown(double v) { return sunTimeText(v, 0, 0); }

}  // namespace

TEST(SunTimes, PublishedTableWithSeconds) {
    const Row rows[] = {
        {2010, 9, 6, 27.6667, 85.4333, 5.75, "05:48:02", "18:15:03"},
        {2010, 12, 21, -33.8667, 151.2, 10, "04:45:16", "19:00:50"},
        {2011, 1, 1, 40.7, -74.0, -5, "07:25:08", "16:34:05"},
        {2011, 7, 1, 40.7, -74.0, -4, "05:33:40", "20:25:54"},
        {2000, 1, 1, 51.4769, 0, 0, "08:12:27", "15:54:20"},
    };
    // The raw result packs a clock time as hour * 100 + minute, with the seconds as a decimal
    // fraction of the minute. 445.28 is 4 h 45 min and 0.28 * 60 = 16.8 s, which the text cuts to
    // 04:45:16 and does not round up.
    const double encoded[][2] = {
        {548.04, 1815.07}, {445.28, 1900.84}, {725.15, 1634.09}, {533.68, 2025.91}, {812.46, 1554.35}};
    for (int i = 0; i < 5; ++i) {
        const Row& r = rows[i];
        const SunTimes t = ComputeSunTimes(r.day, r.month, r.year, r.zone, r.longitude, r.latitude, 0);
        EXPECT_EQ(shown(t.sunrise), QLatin1String(r.sunrise)) << i;
        EXPECT_EQ(shown(t.sunset), QLatin1String(r.sunset)) << i;
        EXPECT_NEAR(t.sunrise, encoded[i][0], 0.005) << i;
        EXPECT_NEAR(t.sunset, encoded[i][1], 0.005) << i;
    }
}

TEST(SunTimes, AccuracyOneRoundsToTheNearestMinute) {
    // Accuracy 1 adds half a minute to the raw value and the text then drops the fraction, which
    // together round to the nearest minute: 548.04 becomes 548.54 and prints as 05:48.
    const SunTimes t = ComputeSunTimes(6, 9, 2010, 5.75, 85.4333, 27.6667, 1);
    EXPECT_NEAR(t.sunrise, 548.54, 0.005);
    EXPECT_NEAR(t.sunset, 1815.57, 0.005);
    EXPECT_EQ(sunTimeText(t.sunrise, 1, 0), "05:48");
    EXPECT_EQ(sunTimeText(t.sunset, 1, 0), "18:15");
    EXPECT_EQ(sunTimeText(t.sunset, 1, 1), " 6:15PM");
    // 30.2 is half past midnight; hour 0 has to print as 12 on the 12-hour clock.
    EXPECT_EQ(sunTimeText(30.2, 1, 1), "12:30AM");
}

TEST(SunTimes, PolarDayGivesNotANumberThatNoTestAccepts) {
    const SunTimes t = ComputeSunTimes(21, 6, 2010, 2, 25, 70, 0);
    EXPECT_TRUE(std::isnan(t.sunrise));
    EXPECT_TRUE(std::isnan(t.sunset));
    EXPECT_FALSE(isUsableSunTime(t.sunrise));
    EXPECT_EQ(sunTimeText(t.sunrise, 0, 0), "--:--:--");
    EXPECT_EQ(sunTimeText(t.sunrise, 1, 1), "--:--");
    // The usable range includes 0, which is midnight, but not 2400, so midnight has a single valid
    // encoding.
    EXPECT_FALSE(isUsableSunTime(-5));
    EXPECT_FALSE(isUsableSunTime(2400));
    EXPECT_TRUE(isUsableSunTime(0));
}

TEST(SunTimes, Helpers) {
    // The arguments are hour, day, month, year. The hour counts as a fraction of a day and may be
    // negative: -6 gives 51544 - 0.25 = 51543.75.
    EXPECT_DOUBLE_EQ(DateToMjd(0, 1, 1, 2000), 51544.0);
    EXPECT_DOUBLE_EQ(DateToMjd(12, 1, 1, 2000), 51544.5);
    EXPECT_DOUBLE_EQ(DateToMjd(0, 4, 10, 1582), -100841.0);   // last Julian day
    EXPECT_DOUBLE_EQ(DateToMjd(0, 15, 10, 1582), -100840.0);  // first Gregorian day
    EXPECT_DOUBLE_EQ(DateToMjd(-6, 1, 1, 2000), 51543.75);
    EXPECT_NEAR(LocalSiderealTime(51544.5, 0), 18.6971, 0.0001);
    EXPECT_DOUBLE_EQ(Norm360(-30), 330);
    EXPECT_DOUBLE_EQ(Norm360(720.5), 0.5);
    EXPECT_NEAR(HourAngleAt(0, 0, 0), 6.0, 1e-9);  // equinox on the equator: 6 h
}

// Against an independent ephemeris (PyEphem, see tools/sun_reference): the
// low-precision theory keeps every event within seconds of the true one.
TEST(SunTimes, AgreesWithAnIndependentEphemeris) {
    QFile file(QStringLiteral(KIREVAN_TEST_DATA "/sun_reference.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int checked = 0, polar = 0;
    double worst = 0, worstHighLatitude = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // The fields are date, latitude, longitude and zone, then sunrise and sunset in decimal
        // hours UT. A date without events has "none" in the fifth field.
        const QStringList f = line.split(QLatin1Char(';'));
        const QStringList ymd = f[0].split(QLatin1Char('-'));
        const double lat = f[1].toDouble(), lon = f[2].toDouble(), zone = f[3].toDouble();
        const SunTimes t = ComputeSunTimes(ymd[2].toInt(), ymd[1].toInt(), ymd[0].toInt(), zone, lon, lat, 0);
        if (f[4] == QLatin1String("none")) {
            EXPECT_FALSE(isUsableSunTime(t.sunrise)) << line.toStdString();
            EXPECT_FALSE(isUsableSunTime(t.sunset)) << line.toStdString();
            ++polar;
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            const double v = k == 0 ? t.sunrise : t.sunset;
            ASSERT_FALSE(std::isnan(v)) << line.toStdString();
            const ClockTime c = decodeSunTime(v);
            // Taking the zone off the local clock time can leave a value below 0 or above 24, so
            // the comparison must work modulo one day.
            const double ut = c.hour + c.minute / 60.0 + c.second / 3600.0 - zone;
            double diff = std::fmod(std::fabs(ut - f[4 + k].toDouble()), 24.0);
            // Takes the shorter way round the clock. For 23.999 h against 0.001 h the plain
            // difference is 23.998 h, but 24 - 23.998 = 0.002 h, or 7.2 s.
            diff = std::min(diff, 24 - diff) * 3600;  // seconds
            (std::fabs(lat) <= 50 ? worst : worstHighLatitude) =
                std::max(std::fabs(lat) <= 50 ? worst : worstHighLatitude, diff);
            EXPECT_LT(diff, std::fabs(lat) <= 50 ? 10.0 : 30.0) << line.toStdString() << " event " << k;
        }
        ++checked;
    }
    std::printf(
        "[ reference ] %d dates with events, %d polar; largest difference %.1f s "
        "(|lat| <= 50), %.1f s (higher)\n",
        checked, polar, worst, worstHighLatitude);
    // Without these minimum counts an empty or shortened reference file would pass, since the loop
    // would have little or nothing to compare.
    EXPECT_GT(checked, 250);
    EXPECT_GT(polar, 30);
}
