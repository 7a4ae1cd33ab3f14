// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar file kept up to date: what a real iCalendar parser (Debian's
// python3-icalendar, through read_ics.py) reads in it, the next day's file,
// and a new place written at once.

#include "core/calendar_sync/kept_calendar_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/time/clock.h"
#include "support/process_harness.h"
#include "support/test_printers.h"

namespace kirevan {
namespace {

using testing::runProcess;

struct Parsed {
    QStringList calendar;       // the calendar line's fields
    QList<QStringList> events;  // each event line's fields
    QString firstDay() const { return events.value(0).value(2).left(10); }
    QString lastDay() const { return events.value(events.size() - 1).value(2).left(10); }
};

Parsed parsed(const QString& file) {
    const testing::ProcessResult r =
        runProcess(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(KIREVAN_SOURCE_DIR "/kirevan/tests/process/read_ics.py"), file},
                   QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    Parsed p;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.first() == u"calendar") p.calendar = f;
        else p.events << f;
    }
    return p;
}

class KeptFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The place in UT, so that the events' dates in UT are its dates.
        SettingsStore store(settingsFile);
        store.writeInteger(QStringLiteral("SelectCustom"), 1);
        store.writeString(QStringLiteral("LocationName"), QStringLiteral("Accra"));
        store.writeString(QStringLiteral("CountryName"), QStringLiteral("Ghana"));
        store.writeInteger(QStringLiteral("LatMin"), 5);
        store.writeInteger(QStringLiteral("LatSec"), 33);
        store.commit();
        state.loadSettings();
    }

    QTemporaryDir dir;
    QString settingsFile = dir.filePath(QStringLiteral("Kirevan.ini"));
    QString file = dir.filePath(QStringLiteral("sync/Kirevan.ics"));
    ManualClock clock{EncodeDateTime({2027, 3, 10, 20, 0, 0, 0})};
    AppState state{clock, dir.path(), settingsFile, QTimeZone::utc()};
};

}  // namespace

TEST_F(KeptFile, HoldsFourHundredDaysWithAlarmsAndRenewsEachDay) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    KeptCalendarFile kept(state, clock);
    EXPECT_FALSE(kept.status().written.isValid());
    EXPECT_EQ(kept.setSettings({file, {}}), "");
    EXPECT_EQ(kept.settings().path, file);
    EXPECT_EQ(kept.status().written, QDateTime(QDate(2027, 3, 10), QTime(20, 0), Qt::LocalTime));

    const Parsed first = parsed(file);
    EXPECT_EQ(first.calendar.value(4), "Kirevan Accra");
    EXPECT_EQ(first.calendar.value(6), "DURATION P1D");
    EXPECT_EQ(first.calendar.value(7), "P1D");
    ASSERT_EQ(first.events.size(), 2 * kKeptFileDays);
    EXPECT_EQ(first.firstDay(), "2027-03-10");
    EXPECT_EQ(first.lastDay(), "2028-04-12");
    for (const QStringList& e : first.events) {
        EXPECT_EQ(e.value(3), "15");
        EXPECT_EQ(e.value(6), "DISPLAY -30") << "the tray's own reminder";
        EXPECT_EQ(e.value(7), e.value(1).contains("-sunrise-") ? "SUNRISE" : "SUNSET");
    }

    // Later the same day, and an option that changes nothing in the file:
    // not written again.
    clock.set(EncodeDateTime({2027, 3, 10, 23, 59, 0, 0}));
    kept.renewIfDue();
    state.announceSettingsChanged();
    EXPECT_EQ(kept.status().written.time(), QTime(20, 0));

    // The next day begins a day later; a fresh start knows when it wrote.
    clock.set(EncodeDateTime({2027, 3, 11, 0, 0, 30, 0}));
    kept.renewIfDue();
    EXPECT_EQ(kept.status().written, QDateTime(QDate(2027, 3, 11), QTime(0, 0, 30), Qt::LocalTime));
    const Parsed next = parsed(file);
    ASSERT_EQ(next.events.size(), 2 * kKeptFileDays);
    EXPECT_EQ(next.firstDay(), "2027-03-11");
    EXPECT_EQ(next.lastDay(), "2028-04-13");
    EXPECT_EQ(KeptCalendarFile(state, clock).status().written, kept.status().written);

    // Its own options: sunsets only, an hour ahead, no reminder of the tray's.
    IcsOptions options;
    options.alarmMinutes = 60;
    options.ceremonies = IcsCeremonies::Sunset;
    options.durationMinutes = 5;
    ASSERT_EQ(kept.setSettings({file, options}), "");
    const Parsed sunsets = parsed(file);
    ASSERT_EQ(sunsets.events.size(), kKeptFileDays);
    EXPECT_EQ(sunsets.events.first().value(3), "5");
    EXPECT_EQ(sunsets.events.first().value(6), "DISPLAY -60");
    EXPECT_EQ(kept.settings().options.alarmMinutes, 60);
    EXPECT_EQ(kept.settings().options.ceremonies, IcsCeremonies::Sunset);
}

TEST_F(KeptFile, ANewPlaceIsWrittenAtOnceAndAFailureIsToldAndTriedAgain) {
    KeptCalendarFile kept(state, clock);
    int told = 0;
    QObject::connect(&kept, &KeptCalendarFile::statusChanged, [&] { ++told; });

    // The folder is not there yet (a sync program has not made it).
    EXPECT_EQ(kept.setSettings({file, {}}), "");
    EXPECT_FALSE(kept.status().error.isEmpty());
    EXPECT_FALSE(kept.status().written.isValid());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_GE(told, 1);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    clock.set(EncodeDateTime({2027, 3, 10, 20, 5, 0, 0}));
    kept.renewIfDue();
    EXPECT_FALSE(QFile::exists(file)) << "not tried again within ten minutes";
    clock.set(EncodeDateTime({2027, 3, 10, 20, 11, 0, 0}));
    kept.renewIfDue();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(kept.status().error.isEmpty());
    EXPECT_TRUE(parsed(file).events.value(0).value(5).startsWith("Accra"));

    SettingsModel& m = state.settings();
    m.main.LocationName = QStringLiteral("Oslo");
    m.main.CountryName = QStringLiteral("Norway");
    m.main.Latitude = 59.9;
    m.main.Longitude = 10.75;
    state.announceLocationChanged();
    const Parsed oslo = parsed(file);
    EXPECT_EQ(oslo.calendar.value(4), "Kirevan Oslo");
    EXPECT_EQ(oslo.events.value(0).value(5), "Oslo, Norway");

    // No longer kept: the file stays as it was, and is not written again.
    ASSERT_EQ(kept.setSettings({}), "");
    ASSERT_TRUE(QFile::remove(file));
    clock.set(EncodeDateTime({2027, 3, 12, 8, 0, 0, 0}));
    kept.renewIfDue();
    state.announceLocationChanged();
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace kirevan
