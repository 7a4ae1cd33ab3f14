// SPDX-License-Identifier: GPL-3.0-or-later
// A year of ceremonies at high latitudes, where sunsets fall after local
// midnight, sunrises before it, and polar days and nights begin and end:
// every ceremony once, in order, at the instant the independent Python
// reading of the engine gives (kirevan/tests/data/ceremonies_2027.tsv, made
// by tools/calendar_reference/make_ceremony_fixture.py), through the
// ceremonies of each date, the next-ceremony search and the calendar file.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/calendar/ics_export.h"
#include "core/settings/settings_model.h"
#include "core/sun/day_ceremonies.h"
#include "core/sun/next_ceremony.h"
#include "core/sun/sun_event_instant.h"
#include "core/sun/sun_time_text.h"
#include "core/text/string_tables.h"
#include "support/test_printers.h"

namespace kirevan {
namespace {

struct Place {
    QString name;
    double latitude = 0, longitude = 0, zone = 0;
    int accuracy = 0;
    Observer observer() const { return Observer{latitude, longitude, zone, accuracy}; }
    QStringList ceremonies;  // "sunrise 2027-05-20 2027-05-19T23:32:02Z": kind, engine date, UTC
};

QList<Place> referencePlaces() {
    QFile file(QStringLiteral(KIREVAN_TEST_DATA "/ceremonies_2027.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<Place> places;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f[0] == QLatin1String("sunrise") || f[0] == QLatin1String("sunset"))
            places.last().ceremonies << f.join(QLatin1Char(' '));
        else {
            places.append(Place());
            places.last().name = f[0];
            places.last().latitude = f[1].toDouble();
            places.last().longitude = f[2].toDouble();
            places.last().zone = f[3].toDouble();
            places.last().accuracy = f[4].toInt();
        }
    }
    return places;
}

QString utcText(DateTime wallClock, double zone) {
    const DateParts p = DecodeDateTime(wallClock);
    const QDateTime local(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second), Qt::OffsetFromUTC,
                          static_cast<int>(std::lround(zone * 3600)));
    return local.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString dateText(DateTime d) {
    const DateParts p = DecodeDateTime(d);
    return QString::asprintf("%04d-%02d-%02d", p.year, p.month, p.day);
}

// Sunrise and sunset take turns and no instant comes twice, except across a
// polar day or night: where the Sun dips below the horizon (or above it) for
// only minutes at its edge, the engine finds one crossing of the two.
void expectAlternating(const QStringList& list, const QString& where) {
    for (qsizetype i = 1; i < list.size(); ++i) {
        const QString before = list[i - 1].section(QLatin1Char(' '), 2), at = list[i].section(QLatin1Char(' '), 2);
        EXPECT_LT(before, at) << where.toStdString();
        if (list[i].section(QLatin1Char(' '), 0, 0) != list[i - 1].section(QLatin1Char(' '), 0, 0)) continue;
        const QDateTime a = QDateTime::fromString(before, Qt::ISODate), b = QDateTime::fromString(at, Qt::ISODate);
        EXPECT_GT(a.daysTo(b), 20) << where.toStdString() << ": " << list[i - 1].toStdString() << " then "
                                   << list[i].toStdString();
    }
}

class PolarYear : public ::testing::Test {
protected:
    static void SetUpTestSuite() { places_ = new QList<Place>(referencePlaces()); }
    static void TearDownTestSuite() {
        delete places_;
        places_ = nullptr;
    }
    static QList<Place>* places_;
};
QList<Place>* PolarYear::places_ = nullptr;

}  // namespace

TEST_F(PolarYear, EachDateShowsItsOwnCeremoniesOnce) {
    ASSERT_EQ(places_->size(), 8);
    for (const Place& p : *places_) {
        QStringList walked;
        for (DateTime d = EncodeDate(2027, 1, 1); d.value < EncodeDate(2028, 1, 1).value; d = addDays(d, 1))
            for (const DayCeremony& c : ceremoniesOnDate(d, p.observer()))
                walked << QStringLiteral("%1 %2 %3")
                              .arg(QLatin1String(c.sunrise ? "sunrise" : "sunset"), dateText(c.engineDate),
                                   utcText(c.at, c.zone));
        EXPECT_EQ(walked, p.ceremonies) << p.name.toStdString();
        expectAlternating(walked, p.name);
    }
}

TEST_F(PolarYear, TheNextCeremonySearchAnnouncesEachOnceAtItsInstant) {
    for (const Place& p : *places_) {
        QStringList announced;
        DateTime now = EncodeDate(2027, 1, 1);
        for (;;) {
            const NextCeremonyState s = computeNextCeremony(now, p.observer());
            ASSERT_TRUE(s.found()) << p.name.toStdString();
            if (s.NextCeremony.value >= EncodeDate(2028, 1, 1).value) break;
            announced << QStringLiteral("%1 %2").arg(QLatin1String(s.NextIsSunrise ? "sunrise" : "sunset"),
                                                     utcText(s.NextCeremony, p.zone));
            now = addDays(s.NextCeremony, 1.0 / 86400);
        }
        QStringList expected;
        for (const QString& c : p.ceremonies)
            expected << c.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + c.section(QLatin1Char(' '), 2);
        EXPECT_EQ(announced, expected) << p.name.toStdString();
    }
}

TEST_F(PolarYear, TheCalendarFileHoldsEachOnceWithItsOwnUid) {
    for (const Place& p : *places_) {
        IcsRequest r;
        r.first = QDate(2027, 1, 1);
        r.last = QDate(2027, 12, 31);
        r.observer = p.observer();
        r.place = p.name;
        r.stamp = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
        const IcsCalendar ics = icsCalendar(r);
        QStringList written, uids;
        QString start;
        for (const QString& line : QString::fromUtf8(ics.text).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QLatin1String("DTSTART:"))) start = line.mid(8);
            if (line.startsWith(QLatin1String("UID:"))) uids << line.mid(4);
            if (line.startsWith(QLatin1String("SUMMARY:"))) {
                // 20270520T220132Z as 2027-05-20T22:01:32Z
                const QString t = QStringLiteral("%1-%2-%3T%4:%5:%6Z")
                                      .arg(start.mid(0, 4), start.mid(4, 2), start.mid(6, 2), start.mid(9, 2),
                                           start.mid(11, 2), start.mid(13, 2));
                const QString uid = uids.last();
                const QDate engineDate = QDate::fromString(uid.left(8), QStringLiteral("yyyyMMdd"));
                written << QStringLiteral("%1 %2 %3")
                               .arg(QLatin1String(line.contains(QLatin1String("Sunrise")) ? "sunrise" : "sunset"),
                                    engineDate.toString(Qt::ISODate), t);
                EXPECT_EQ(uid, icsUid(engineDate, line.contains(QLatin1String("Sunrise")), p.name, QString()));
            }
        }
        EXPECT_EQ(written, p.ceremonies) << p.name.toStdString();
        EXPECT_EQ(ics.events, p.ceremonies.size());
        uids.removeDuplicates();
        EXPECT_EQ(uids.size(), p.ceremonies.size()) << p.name.toStdString() << ": every UID once";
    }
}

// The instants the field reports named, one per fault mended.
TEST_F(PolarYear, TheReportedCeremoniesAreWhereTheSunIs) {
    const auto find = [](const QString& place, const QString& entry) {
        for (const Place& p : *places_)
            if (p.name == place) return p.ceremonies.contains(entry);
        return false;
    };
    // A sunset after local midnight, on the next calendar day.
    EXPECT_TRUE(find("Tromsø summer time", "sunset 2027-05-20 2027-05-20T22:01:32Z"));
    // The sunset after the polar day, and the ceremonies at the end of the polar night.
    EXPECT_TRUE(find("Vorkuta", "sunset 2027-07-08 2027-07-08T19:29:23Z"));
    EXPECT_TRUE(find("Tromsø", "sunrise 2027-01-19 2027-01-19T10:45:28Z"));
    EXPECT_TRUE(find("Tromsø", "sunset 2027-01-19 2027-01-19T11:04:57Z"));
    // 16 sunsets of 15 to 30 December near the Antarctic circle, each after midnight.
    int afterMidnight = 0;
    for (const Place& p : *places_)
        if (p.name == QLatin1String("Antarctic circle"))
            for (int day = 15; day <= 30; ++day)
                for (const QString& c : p.ceremonies)
                    if (c.startsWith(QStringLiteral("sunset 2027-12-%1 ").arg(day)))
                        afterMidnight += c.section(QLatin1Char(' '), 2) > QStringLiteral("2027-12-%1T14").arg(day);
    EXPECT_EQ(afterMidnight, 16);

    // The engine's values themselves: the sunset of 20 May at Tromsø is
    // 00:01:32, brought back from 24:01:32, and read as the next day's.
    const SunTimes t = ComputeSunTimes(20, 5, 2027, 2, 18.96, 69.65, 0);
    EXPECT_NEAR(t.sunset, 1.5359, 1e-4);
    EXPECT_TRUE(isSunsetAfterMidnight(t));
    EXPECT_EQ(sunEventTimes(t).sunset->dayOffset, 1);
    // And their raw hours: a sunset past 24 h, always after the sunrise.
    EXPECT_GT(ComputeSunHours(20, 5, 2027, 2, 18.96, 69.65).sunset, 24);
}

// The shortest nights at a polar day's edge and a Sun that stays just below
// the horizon on the last day of a polar night, date by date.
TEST(PolarEdges, ANightOfMinutesGivesBothCeremoniesAndANearMissNone) {
    struct Case {
        const char* place;
        double latitude, longitude, zone;
        int year, month, day;
        const char* expected;
    };
    const Case cases[] = {
        // At Murmansk itself the Sun stays 50 arc seconds above the ceremony
        // altitude at midnight from 26 May: the polar day begins.
        {"Murmansk", 68.98333333333333, 33.1, 3, 2027, 5, 25, "set 00:14:01, rise 01:14:15"},
        {"Murmansk", 68.98333333333333, 33.1, 3, 2027, 5, 26, ""},
        // 51 arc seconds further south it dips below for three minutes.
        {"south of Murmansk", 68.9691, 33.1, 3, 2027, 5, 25, "set 00:12:45, rise 01:15:31"},
        {"south of Murmansk", 68.9691, 33.1, 3, 2027, 5, 26, "set 00:42:17, rise 00:45:43"},
        {"south of Murmansk", 68.9691, 33.1, 3, 2027, 5, 27, ""},
        // The Sun peaks a few arc seconds below the horizon on 4 February.
        {"74 N 144.447 W", 74, -144.447, -10, 2030, 2, 4, ""},
        {"74 N 144.447 W", 74, -144.447, -10, 2030, 2, 5, "rise 11:06:36, set 12:38:30"},
    };
    for (const Case& c : cases) {
        QStringList shown;
        for (const DayCeremony& d :
             ceremoniesOnDate(EncodeDate(c.year, c.month, c.day), Observer{c.latitude, c.longitude, c.zone, 0}))
            shown << QString::asprintf("%s %02d:%02d:%02d", d.sunrise ? "rise" : "set", d.time.hour, d.time.minute,
                                       d.time.second);
        EXPECT_EQ(shown.join(QStringLiteral(", ")), QLatin1String(c.expected))
            << c.place << " " << c.year << "-" << c.month << "-" << c.day;
    }
    // The engine's values: no lone sunset without a sunrise on 4 February.
    const SunTimes nearMiss = ComputeSunTimes(4, 2, 2030, -10, -144.447, 74, 0);
    EXPECT_FALSE(isUsableSunTime(nearMiss.sunrise));
    EXPECT_FALSE(isUsableSunTime(nearMiss.sunset));
    // The next-ceremony search and the tray see the three-minute night.
    const NextCeremonyState s =
        computeNextCeremony(EncodeDateTime({2027, 5, 26, 0, 43, 0, 0}), Observer{68.9691, 33.1, 3, 0});
    EXPECT_TRUE(s.NextIsSunrise);
    EXPECT_EQ(s.SecondsToNext, 2 * 60 + 43);
}

// Every crossing of the engine's own altitude over a year, found by a plain
// scan in 30-second steps, is a ceremony of exactly one date, within the
// passes' own inaccuracy near the edges; and no date gives one that the
// altitude does not make.
TEST(PolarEdges, EveryCrossingOfTheAltitudeIsACeremonyOnce) {
    struct PlaceYear {
        const char* name;
        double latitude, longitude, zone;
        int year;
    };
    const PlaceYear placeYears[] = {
        {"Murmansk", 68.98333333333333, 33.1, 3, 2027},
        {"south of Murmansk", 68.9691, 33.1, 3, 2027},
        {"Vorkuta", 67.5, 64, 3, 2027},
        {"Tromsø", 69.65, 18.96, 1, 2030},
        {"74 N 144.447 W", 74, -144.447, -10, 2030},
        {"Antarctic circle", -66.5, 140, 10, 2027},
        // A sunrise the passes made up on 22 July, and a sunset of theirs
        // four minutes late on 12 August.
        {"69.65 N 100 E", 69.65, 100, 7, 2030},
        {"75 S 64 E", -75, 64, 3, 2027},
    };
    struct Crossing {
        double mjd;
        bool rising;
    };
    for (const PlaceYear& p : placeYears) {
        const double from = DateToMjd(-p.zone, 1, 1, p.year), to = DateToMjd(-p.zone, 1, 1, p.year + 1);
        std::vector<Crossing> scanned;
        constexpr double kStep = 30.0 / 86400;
        bool above = SunAltitudeAt(from, p.longitude, p.latitude) > SunAltitude;
        for (long i = 1; from + i * kStep < to; ++i) {
            const double t = from + i * kStep;
            const bool now = SunAltitudeAt(t, p.longitude, p.latitude) > SunAltitude;
            if (now != above) scanned.push_back({t - kStep / 2, now});
            above = now;
        }
        std::vector<Crossing> engine;
        for (DateTime d = EncodeDate(p.year - 1, 12, 31); d.value <= EncodeDate(p.year + 1, 1, 1).value;
             d = addDays(d, 1)) {
            const DateParts day = DecodeDateTime(d);
            const double midnight = DateToMjd(-p.zone, day.day, day.month, day.year);
            const SunHours h = ComputeSunHours(day.day, day.month, day.year, p.zone, p.longitude, p.latitude);
            for (const auto& [hours, rising] : {std::pair{h.sunrise, true}, std::pair{h.sunset, false}}) {
                const double mjd = midnight + hours / 24;
                if (!std::isnan(hours) && mjd >= from && mjd < to) engine.push_back({mjd, rising});
            }
        }
        std::sort(engine.begin(), engine.end(), [](const Crossing& a, const Crossing& b) { return a.mjd < b.mjd; });
        ASSERT_EQ(engine.size(), scanned.size()) << p.name;
        double worst = 0;
        for (size_t i = 0; i < engine.size(); ++i) {
            const double seconds = std::fabs(engine[i].mjd - scanned[i].mjd) * 86400;
            worst = std::max(worst, seconds);
            EXPECT_EQ(engine[i].rising, scanned[i].rising) << p.name << " crossing " << i;
            EXPECT_LT(seconds, 90) << p.name << " crossing " << i << " at mjd " << scanned[i].mjd;
        }
        std::printf("[ polar    ] %s %d: %zu crossings, largest difference %.0f s\n", p.name, p.year, engine.size(),
                    worst);
    }
}

// The reading of the encoded pair agrees with the engine's own hours before
// they were brought back into the date, all over the high latitudes.
TEST(SunEventReading, AgreesWithTheEnginesRawHours) {
    int wrapped = 0, withoutSunrise = 0;
    for (double lat = 60; lat <= 75; lat += 0.5)
        for (const double sign : {1.0, -1.0})
            for (const auto& [lon, zone] : {std::pair{18.96, 1.0},
                                            {18.96, 2.0},
                                            {64.0, 3.0},
                                            {140.0, 10.0},
                                            {-150.0, -9.0},
                                            {-22.0, 0.0},
                                            {0.0, 2.0}})
                for (int day = 0; day < 365; day += 1) {
                    const DateParts d = DecodeDateTime(addDays(EncodeDate(2027, 1, 1), day));
                    const SunHours raw = ComputeSunHours(d.day, d.month, d.year, zone, lon, sign * lat);
                    if (std::isnan(raw.sunset)) continue;
                    const SunTimes t = ComputeSunTimes(d.day, d.month, d.year, zone, lon, sign * lat, 0);
                    const bool past = raw.sunset + 0.0001388888888889 >= 24;
                    ASSERT_EQ(isSunsetAfterMidnight(t), past) << sign * lat << " " << lon << " " << day;
                    if (!std::isnan(raw.sunrise)) {
                        ASSERT_LT(raw.sunrise, raw.sunset);
                    }
                    wrapped += past;
                    withoutSunrise += std::isnan(raw.sunrise);
                }
    EXPECT_GT(wrapped, 1000);
    EXPECT_GT(withoutSunrise, 100);
}

TEST(CalendarTimes, ATimeOfAnotherDayCannotBeMisread) {
    struct Case {
        double v;
        int dayOffset;
        int accuracy, twelve;
        const char* expected;
    };
    const Case cases[] = {
        {1.5359, 1, 0, 0, "24:01:32"},
        {1.5359, 1, 1, 0, "24:01"},
        {1.5359, 1, 0, 1, "12:01:32AM+1"},
        {2.5, 1, 1, 1, "12:02AM+1"},
        {-51.748713763875458, -1, 0, 0, "23:48:15\u22121"},
        {-51.748713763875458, -1, 1, 1, "11:48PM\u22121"},
        {548.038, 0, 0, 0, "05:48:02"},  // a time of the date itself stays as it was
        {30.2, 0, 1, 1, "12:30AM"},
    };
    for (const Case& c : cases) {
        std::optional<SunEventTime> t = sunEventTime(c.v);
        ASSERT_TRUE(t);
        t->dayOffset = c.dayOffset;
        EXPECT_EQ(sunEventText(c.v, t, c.accuracy, c.twelve), QString::fromUtf8(c.expected)) << c.v;
    }
    EXPECT_EQ(sunEventText(std::nan(""), std::nullopt, 0, 0), "--:--:--");
}

TEST(CalendarFileOfNothing, IsNotWrittenAndSaysWhy) {
    QTemporaryDir dir;
    const StringTables strings = StringTables::english();
    struct Case {
        int month;
        const char* period;
        const char* message;
    };
    const Case cases[] = {
        {6, "June 2027", "no sunrise or sunset at Tromsø in June 2027: the Sun does not set"},
        {12, "December 2027", "no sunrise or sunset at Tromsø in December 2027: the Sun does not rise"},
    };
    for (const Case& c : cases) {
        IcsRequest r;
        r.first = QDate(2027, c.month, 1);
        r.last = r.first.addMonths(1).addDays(-1);
        r.observer = Observer{69.65, 18.96, 2.0, 0};
        r.place = QStringLiteral("Tromsø");
        r.country = QStringLiteral("Norway");
        EXPECT_EQ(icsCalendar(r).events, 0);
        EXPECT_EQ(noCeremoniesMessage(r, strings, QString::fromUtf8(c.period)), QString::fromUtf8(c.message));
        const QString path = dir.filePath(QStringLiteral("empty.ics"));
        const IcsWriteResult result = writeIcsFile(r, path);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.events, 0);
        EXPECT_FALSE(QFile::exists(path)) << "no file without a ceremony";
    }
    // Below the equator the seasons turn round.
    IcsRequest south;
    south.first = QDate(2027, 6, 1);
    south.last = QDate(2027, 6, 30);
    south.observer = Observer{-75.0, 0.0, 0.0, 0};
    EXPECT_EQ(icsCalendar(south).events, 0);
    EXPECT_FALSE(sunStaysUpThrough(south));
}

}  // namespace kirevan
