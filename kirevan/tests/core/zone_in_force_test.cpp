// SPDX-License-Identifier: GPL-3.0-or-later
// Daylight saving from the computer's clock: the zone in force per date, and
// what uses it (the next-ceremony search, the calendar's days, the export's
// footer). The computer's zone is put in as a QTimeZone; the processes that
// really run under TZ are in the process tests.

#include "core/sun/zone_in_force.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstring>

#include "core/almanac/almanac_library.h"
#include "core/calendar/calendar_day.h"
#include "core/calendar/calendar_export.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "core/sun/next_ceremony.h"
#include "core/sun/system_zone_note.h"
#include "core/text/string_tables.h"
#include "support/test_printers.h"

namespace kirevan {
namespace {

QTimeZone zone(const char* id) {
    QTimeZone z{QByteArray(id)};
    EXPECT_TRUE(z.isValid()) << id;
    return z;
}

// A place of the Custom tab, in force, with the setting as given.
SettingsModel place(const char* name, int latDegrees, int latMinutes, int lonDegrees, int lonMinutes, double zoneHours,
                    bool dst, bool automatic, const char* systemZone, bool south = false) {
    SettingsModel m;
    LocationRecord r;
    r.name = QLatin1String(name);
    r.country = QStringLiteral("Any");
    r.latDegrees = latDegrees;
    r.latMinutes = latMinutes;
    r.latHemisphere = south ? 1 : 0;
    r.lonDegrees = lonDegrees;
    r.lonMinutes = lonMinutes;
    r.zoneHours = zoneHours;
    r.dstActive = dst;
    m.CustomRecord = r;
    m.selectedTab = CustomTab;
    m.main.TimeAccuracy = 0;
    ApplyLocation(m);
    m.ticks.set(Item::AutoDaylightSaving1, automatic);
    m.systemZone = systemZone ? zone(systemZone) : QTimeZone();
    return m;
}

SettingsModel berlin(bool automatic, const char* systemZone = "Europe/Berlin") {
    return place("Berlin", 52, 31, 13, 24, 1, false, automatic, systemZone);
}

DateTime at(int y, int mo, int d, int h, int mi, int s = 0) { return EncodeDateTime({y, mo, d, h, mi, s, 0}); }

QString text(DateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

}  // namespace

TEST(ZoneInForce, FollowsTheComputersZoneDatabaseWhereTheStandardZoneFits) {
    struct Case {
        double zoneHours;
        bool dst;
        const char* system;  // null: the computer's zone is unknown
        QDate date;
        double expected;
    } const cases[] = {
        // Berlin: spring change in the night to 28 March 2027, autumn to 31 October.
        {1, false, "Europe/Berlin", {2027, 3, 27}, 1},
        {1, false, "Europe/Berlin", {2027, 3, 28}, 2},
        {1, false, "Europe/Berlin", {2027, 10, 30}, 2},
        {1, false, "Europe/Berlin", {2027, 10, 31}, 1},
        {1, true, "Europe/Berlin", {2027, 1, 15}, 1},  // a box left ticked in winter no longer matters
        // Sydney: summer in January, the change back in the night to 4 April 2027.
        {10, false, "Australia/Sydney", {2027, 1, 15}, 11},
        {10, false, "Australia/Sydney", {2027, 4, 3}, 11},
        {10, false, "Australia/Sydney", {2027, 4, 4}, 10},
        {10, false, "Australia/Sydney", {2027, 10, 3}, 11},
        // Half an hour of daylight saving, and none at all.
        {10.5, false, "Australia/Lord_Howe", {2027, 1, 15}, 11},
        {10.5, false, "Australia/Lord_Howe", {2027, 7, 1}, 10.5},
        {5.5, true, "Asia/Kolkata", {2027, 7, 1}, 5.5},
        // Dublin keeps summer time as standard and winter as a negative saving.
        {0, false, "Europe/Dublin", {2027, 1, 15}, 0},
        {0, false, "Europe/Dublin", {2027, 7, 1}, 1},
        // Another zone than the computer's, or none known: the box applies.
        {5.5, false, "Europe/Berlin", {2027, 7, 1}, 5.5},
        {5.5, true, "Europe/Berlin", {2027, 7, 1}, 6.5},
        {2, false, "Europe/Berlin", {2027, 7, 1}, 2},  // Helsinki's standard zone on a Berlin computer
        {1, true, nullptr, {2027, 7, 1}, 2},
        {1, false, nullptr, {2027, 7, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(c.zoneHours)
                         .arg(c.dst)
                         .arg(QLatin1String(c.system ? c.system : "unknown"), c.date.toString(Qt::ISODate))
                         .toStdString());
        const QTimeZone system = c.system ? zone(c.system) : QTimeZone();
        EXPECT_EQ(zoneInForce(c.zoneHours, c.dst, true, system, c.date), c.expected);
        // Off, the box decides whatever the computer says.
        EXPECT_EQ(zoneInForce(c.zoneHours, c.dst, false, system, c.date), c.zoneHours + (c.dst ? 1 : 0));
    }
}

TEST(ZoneInForce, WithTheSettingOffEveryZoneIsBitForBitTheLocationsTimeZone) {
    const QTimeZone system = zone("Europe/Berlin");
    for (double hours = -12; hours <= 12; hours += 0.25) {
        for (bool dst : {false, true}) {
            SettingsModel m = place("P", 10, 0, 10, 0, hours, dst, false, "Europe/Berlin");
            for (const QDate& d : {QDate(2027, 1, 1), QDate(2027, 3, 28), QDate(2027, 7, 1)}) {
                const double a = m.zoneOn(d), b = m.main.TimeZone;
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << hours << " " << dst;
                const double c = zoneInForce(hours, dst, false, system, d);
                ASSERT_EQ(std::memcmp(&c, &b, sizeof c), 0) << hours << " " << dst;
            }
            EXPECT_FALSE(m.observer().systemDaylightSaving);
        }
    }
}

TEST(ZoneInForce, TheToolTipSaysWhetherAndWhyNot) {
    const StringTables strings = StringTables::english();
    const QDate d(2027, 7, 1);
    EXPECT_EQ(systemZoneNote(1, zone("Europe/Berlin"), d, strings),
              "Daylight saving follows this computer's time zone, Europe/Berlin.");
    EXPECT_EQ(systemZoneNote(5.5, zone("Europe/Berlin"), d, strings),
              "Not in use for this location: its time zone (UTC+05:30) is not this computer's "
              "(Europe/Berlin, UTC+01:00). The location's DST box applies.");
    EXPECT_EQ(systemZoneNote(-3.5, zone("America/St_Johns"), d, strings),
              "Daylight saving follows this computer's time zone, America/St_Johns.");
    EXPECT_EQ(systemZoneNote(-5, zone("America/St_Johns"), d, strings),
              "Not in use for this location: its time zone (UTC-05:00) is not this computer's "
              "(America/St_Johns, UTC-03:30). The location's DST box applies.");
    EXPECT_EQ(systemZoneNote(1, QTimeZone(), d, strings),
              "Not in use: this computer's time zone is unknown. The location's DST box applies.");
}

// The tray's search on both sides of Berlin's spring change: each date has
// its own zone, and the time left is the time that really passes.
TEST(ZoneInForce, TheNextCeremonyAroundBerlinsSpringChange) {
    const SettingsModel on = berlin(true), off = berlin(false);
    struct Step {
        DateTime now;
        double nowZone;  // the clock's zone then
        const char* next;
        bool sunrise;
        double nextZone;
    } const steps[] = {
        {at(2027, 3, 27, 12, 0), 1, "2027-03-27 18:25:54", false, 1},  // Saturday noon
        {at(2027, 3, 27, 19, 0), 1, "2027-03-28 06:56:31", true, 2},   // Saturday evening: Sunday is in summer time
        {at(2027, 3, 28, 1, 30), 1, "2027-03-28 06:56:31", true, 2},   // before the clocks go forward at 2:00
        {at(2027, 3, 28, 7, 0), 2, "2027-03-28 19:27:39", false, 2},   // Sunday morning
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(text(s.now).toStdString());
        const NextCeremonyState got = computeNextCeremony(s.now, on.observer());
        EXPECT_EQ(text(got.NextCeremony), s.next);
        EXPECT_EQ(got.NextIsSunrise, s.sunrise);
        // The span between the two instants in UT.
        EXPECT_EQ(got.SecondsToNext,
                  wholeSecondsBetween(got.NextCeremony, s.now) - static_cast<int>((s.nextZone - s.nowZone) * 3600));
    }
    // Off, the box's zone throughout, as always: an hour earlier on Sunday.
    const NextCeremonyState saturday = computeNextCeremony(at(2027, 3, 27, 19, 0), off.observer());
    EXPECT_EQ(text(saturday.NextCeremony), "2027-03-28 05:56:31");
    EXPECT_EQ(saturday.SecondsToNext, wholeSecondsBetween(saturday.NextCeremony, at(2027, 3, 27, 19, 0)));
}

TEST(ZoneInForce, TheAutumnChangeAndTheSouthernSummer) {
    // Berlin, Saturday 30 October 2027 in the evening: Sunday's sunrise is in winter time again.
    const NextCeremonyState autumn = computeNextCeremony(at(2027, 10, 30, 20, 0), berlin(true).observer());
    Observer winter = berlin(false).observer();
    const NextCeremonyState fixed = computeNextCeremony(at(2027, 10, 30, 20, 0), winter);
    EXPECT_EQ(text(autumn.NextCeremony), text(fixed.NextCeremony));
    EXPECT_EQ(autumn.SecondsToNext, fixed.SecondsToNext + 3600);

    // Sydney, 33° 52' S 151° 12' E, zone 10, box unticked: January is summer.
    const SettingsModel sydney = place("Sydney", 33, 52, 151, 12, 10, false, true, "Australia/Sydney", true);
    Observer summer = sydney.observer();
    summer.systemDaylightSaving.reset();
    summer.timeZone = 11;
    const NextCeremonyState january = computeNextCeremony(at(2027, 1, 15, 3, 0), sydney.observer());
    EXPECT_EQ(text(january.NextCeremony), text(computeNextCeremony(at(2027, 1, 15, 3, 0), summer).NextCeremony));
    EXPECT_TRUE(january.NextIsSunrise);
    EXPECT_EQ(text(january.NextCeremony).left(13), "2027-01-15 06");  // not five, as standard time has it
}

TEST(ZoneInForce, AnotherZoneThanTheComputersKeepsTheBox) {
    // Kathmandu (zone 5.75) on a Berlin computer: the box, ticked or not.
    for (bool dst : {false, true}) {
        const SettingsModel m = place("Kathmandu", 27, 42, 85, 19, 5.75, dst, true, "Europe/Berlin");
        Observer fixed = m.observer();
        fixed.systemDaylightSaving.reset();
        for (DateTime now : {at(2027, 1, 10, 12, 0), at(2027, 7, 10, 12, 0)}) {
            const NextCeremonyState a = computeNextCeremony(now, m.observer()), b = computeNextCeremony(now, fixed);
            EXPECT_EQ(a.NextCeremony, b.NextCeremony);
            EXPECT_EQ(a.SecondsToNext, b.SecondsToNext);
        }
    }
}

// The calendar's days of the change week, and the export's footer zone.
class DaylightSavingCalendarTest : public ::testing::Test {
protected:
    CalendarSources sources(const SettingsModel& m) {
        return {m.main, strings, cache, false, false, m.systemDaylightSaving()};
    }
    QString times(const SettingsModel& m, const QDate& d) {
        const CalendarDay day = calendarDay(d, sources(m));
        return day.sunrise + QLatin1Char('/') + day.sunset;
    }

    StringTables strings = StringTables::english();
    AlmanacLibrary library;  // not loaded: times only
    SettingsInForce unused;
    YearDataCache cache{library, unused};
};

TEST_F(DaylightSavingCalendarTest, TheChangeWeekShowsSummerTimeFromSundayOn) {
    const SettingsModel on = berlin(true), off = berlin(false);
    SettingsModel summer = berlin(false);
    summer.main.TimeZone = 2;
    for (int day = 25; day <= 31; ++day) {
        const QDate d(2027, 3, day);
        SCOPED_TRACE(day);
        EXPECT_EQ(times(on, d), times(day < 28 ? off : summer, d));
    }
    EXPECT_EQ(times(on, QDate(2027, 3, 27)), "05:58:52/18:25:54");
    EXPECT_EQ(times(on, QDate(2027, 3, 28)), "06:56:31/19:27:39");
    EXPECT_EQ(times(off, QDate(2027, 3, 28)), "05:56:31/18:27:39");
}

TEST_F(DaylightSavingCalendarTest, TheFooterZoneIsThatOfEachMonthsFirstDay) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const auto zones = [&](const SettingsModel& m) {
        const QString page = QString::fromUtf8(
            calendarPage({QDate(2027, 1, 1), true, true, QStringLiteral("https://x"), english}, sources(m)));
        QStringList out;
        static const QRegularExpression tmz(QStringLiteral("TMZ:(-?[0-9.]+)"));
        for (auto it = tmz.globalMatch(page); it.hasNext();) out << it.next().captured(1);
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(zones(berlin(true)), "1.00 1.00 1.00 2.00 2.00 2.00 2.00 2.00 2.00 2.00 1.00 1.00");
    EXPECT_EQ(zones(berlin(false)), "1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00");
}

}  // namespace kirevan
