// SPDX-License-Identifier: GPL-3.0-or-later
// A year of clock ticks at four places, each tick at the interval the clock
// itself chose (plus a little timer lateness), checking that every ceremony
// with a usable time is announced exactly once, at its second, in the
// place's mode, and that each reminder comes once. At Vorkuta the sunrises of
// late May and July fall before local midnight, on the evening before their
// date.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <unordered_map>
#include <vector>

#include "core/clock/clock_tick.h"
#include "core/sun/next_ceremony.h"
#include "core/sun/sun_times.h"

using namespace kirevan;

namespace {

constexpr long long kMsPerDay = 86400000LL;
constexpr long long kHourMs = 3600000LL;

enum class Mode { Normal, Office, TrainingWithPlayer };

struct Place {
    const char* name;
    double latitude, longitude;
    int timeAccuracy;
    int reminderInterval;
    Mode mode;
    int eveningSunrises;  // sunrises of 2024 that fall on the evening before their date
    // The machine's clock (local wall time) and the stored zone, both in
    // hours east of UT, at a given UT instant (ms since the year's start in UT).
    double (*zoneAt)(long long utMs);
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

double auroville(long long) { return 5.5; }
double tromso(long long) { return 1.0; }
double vorkuta(long long) { return 3.0; }
// New York in 2024: daylight saving from 10 March 07:00 UT to 3 November
// 06:00 UT (2:00 local each time). The user ticks or unticks the location's
// daylight-saving box as the machine's clock changes.
double newYork(long long utMs) {
    const long long start = (EncodeDate(2024, 3, 10).value - EncodeDate(2024, 1, 1).value) * kMsPerDay + 7 * kHourMs;
    const long long end = (EncodeDate(2024, 11, 3).value - EncodeDate(2024, 1, 1).value) * kMsPerDay + 6 * kHourMs;
    return utMs >= start && utMs < end ? -4.0 : -5.0;
}

// A year of ticks asks the engine about the same few dates a million times
// (sixty of them per tick in a polar night): a memo of its own answers lets
// the year play in seconds.
SunTimes memoizedSunTimes(int day, int month, int year, double timeZone, double longitude, double latitude,
                          int timeAccuracy) {
    struct Entry {
        bool filled = false;
        double timeZone = 0, longitude = 0, latitude = 0;
        int timeAccuracy = 0;
        SunTimes times{};
    };
    static std::unordered_map<int, Entry> memo;  // by date; another place replaces the entry
    Entry& e = memo[year * 10000 + month * 100 + day];
    if (!e.filled || e.timeZone != timeZone || e.longitude != longitude || e.latitude != latitude ||
        e.timeAccuracy != timeAccuracy)
        e = {true,     timeZone,     longitude,
             latitude, timeAccuracy, ComputeSunTimes(day, month, year, timeZone, longitude, latitude, timeAccuracy)};
    return e.times;
}

long long zoneMs(double hours) { return static_cast<long long>(hours * kHourMs); }

struct Ceremony {
    DateTime at;
    bool sunrise;
    bool eveningBefore = false;  // falls before its engine date's midnight
    bool operator<(const Ceremony& o) const { return at.value < o.at.value; }
};

// The event an engine value of local date `date` stands for, worked out in
// whole seconds from that date's midnight. The engine floors the hours, so
// -51.75 is -1 h + 48.25 min: 11 min 45 s before midnight. A sunset it
// brought back from 24 h or more (`nextDay`) is one of the next day.
std::optional<Ceremony> eventOf(double date, double v, int timeAccuracy, bool sunrise, bool nextDay = false) {
    if (std::isnan(v) || v >= 2400) return std::nullopt;
    const double hours = std::floor(v / 100);
    const double minutes = v - 100 * hours;
    if (hours < -24 || minutes >= 60) return std::nullopt;
    long long seconds =
        static_cast<long long>(hours) * 3600 + static_cast<long long>(std::floor(minutes * 60)) + (nextDay ? 86400 : 0);
    if (timeAccuracy == 1) seconds -= ((seconds % 60) + 60) % 60;
    const long long dayOffset = seconds < 0 ? -1 : seconds >= 86400 ? 1 : 0;
    const long long ofDay = seconds - dayOffset * 86400;
    const DateParts on = DecodeDateTime({date + static_cast<double>(dayOffset)});
    const DateTime at = EncodeDateTime({on.year, on.month, on.day, static_cast<int>(ofDay / 3600),
                                        static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60), 0});
    return Ceremony{at, sunrise, seconds < 0};
}

// Every usable sunrise and sunset that falls on the local dates [first, last]
// (the next date's may fall on the evening of the last), with the zone in
// force at its date's noon.
std::vector<Ceremony> expectedCeremonies(const Place& p, DateTime first, DateTime last) {
    std::vector<Ceremony> out;
    const DateTime utStart = EncodeDate(2024, 1, 1);
    for (double d = first.value - 1; d <= last.value + 1; d += 1) {
        const DateParts day = DecodeDateTime({d});
        const long long noonUt = static_cast<long long>((d - utStart.value) * kMsPerDay) + 12 * kHourMs;
        const double zone = p.zoneAt(noonUt - zoneMs(p.zoneAt(noonUt)));
        const SunTimes t = ComputeSunTimes(day.day, day.month, day.year, zone, p.longitude, p.latitude, p.timeAccuracy);
        // The sunset comes after the sunrise: a smaller value was brought back
        // from past midnight (without a sunrise, the pass starts at 18:00).
        const bool sunsetNextDay = std::isnan(t.sunrise) ? t.sunset >= 0 && t.sunset < 600 : t.sunset < t.sunrise;
        for (bool sunrise : {true, false}) {
            const std::optional<Ceremony> c =
                eventOf(d, sunrise ? t.sunrise : t.sunset, p.timeAccuracy, sunrise, !sunrise && sunsetNextDay);
            if (c && c->at.value >= first.value && c->at.value < last.value + 1) out.push_back(*c);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

QString text(DateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day, p.hour, p.minute, p.second,
                             p.millisecond);
}

class ClockSoak : public ::testing::TestWithParam<Place> {};

TEST_P(ClockSoak, AYearOfTicks) {
    const Place& p = GetParam();
    const auto started = std::chrono::steady_clock::now();
    const StringTables strings = StringTables::english();

    MenuTicks ticks;
    ticks.tick(p.reminderInterval == 60 ? Item::N1hour1 : Item::N30minutes1);
    ticks.tick(p.mode == Mode::Office ? Item::Office1 : p.mode == Mode::Normal ? Item::Normal1 : Item::Training1);
    const ClockOptions options = ClockOptions::from(ticks, p.reminderInterval, p.mode == Mode::TrainingWithPlayer);

    // The machine's wall clock runs from 2024-01-01 00:00 local time.
    const DateTime wallBase = EncodeDate(2024, 1, 1);
    const long long utStart = -zoneMs(p.zoneAt(0));
    const long long utEnd = utStart + 366 * kMsPerDay;
    std::mt19937 lateness(20240101);  // timers fire up to 20 ms late
    std::uniform_int_distribution<int> lateMs(0, 20);

    ClockTick clock;
    long long ut = utStart;
    int interval = ClockTick::kFirstIntervalMs;
    long long tickCount = 0;
    std::vector<Ceremony> announced;
    std::map<double, int> reminders;  // ceremony instant -> reminders given
    std::map<double, int> officeReminderBalloons;
    int lateReminders = 0;
    int mantras = 0;
    DateTime previousCeremony;

    while (ut < utEnd) {
        ut += interval + lateMs(lateness);
        const double zone = p.zoneAt(ut);
        const Observer observer{p.latitude, p.longitude, zone, p.timeAccuracy};
        const long long wallMs = ut + zoneMs(zone);
        const DateTime now{wallBase.value + static_cast<double>(wallMs) / kMsPerDay};

        const NextCeremonyState state = computeNextCeremony(now, observer, memoizedSunTimes);
        ASSERT_TRUE(state.found()) << p.name << " at " << text(now).toStdString();
        const ClockTickResult r = clock.decide(state, now, options, strings);
        ++tickCount;

        if (r.kind == ClockTickResult::Kind::ExactTime) {
            // At its second: not yet passed, less than a second ahead.
            const long long ahead = millisecondsBetween(now, state.NextCeremony);
            ASSERT_GE(ahead, -1) << text(now).toStdString();
            ASSERT_LT(ahead, 1000) << text(now).toStdString();
            announced.push_back({state.NextCeremony, state.NextIsSunrise});
            const QString mantra = state.NextIsSunrise ? "sunrisemantra.wav" : "sunsetmantra.wav";
            switch (p.mode) {
                case Mode::Normal:
                    EXPECT_EQ(r.sound, mantra);
                    EXPECT_TRUE(r.showAlert);
                    EXPECT_EQ(r.alertMessage, "Kirevan is going to start now!");
                    break;
                case Mode::Office:
                    EXPECT_TRUE(r.balloon);
                    EXPECT_EQ(r.balloonText,
                              state.NextIsSunrise ? "Exact sunrise is starting now" : "Exact sunset is starting now");
                    EXPECT_FALSE(r.showAlert);
                    EXPECT_TRUE(r.sound.isEmpty());
                    break;
                case Mode::TrainingWithPlayer:
                    EXPECT_TRUE(r.startMantra);
                    EXPECT_FALSE(r.showAlert);
                    EXPECT_TRUE(r.sound.isEmpty());
                    ++mantras;
                    break;
            }
        } else if (r.kind == ClockTickResult::Kind::Reminder) {
            const int m = state.SecondsToNext / 60;
            EXPECT_LE(m, p.reminderInterval);
            if (p.mode == Mode::Office) {
                ++officeReminderBalloons[state.NextCeremony.value];
            } else {
                ++reminders[state.NextCeremony.value];
                EXPECT_EQ(r.alertMessage, QString("Kirevan is going to start in %1 minutes").arg(m));
                EXPECT_EQ(r.sound, "kirevan.wav");
                // Late only when the ceremony before was too close to remind earlier.
                if (m < p.reminderInterval - 1) {
                    ++lateReminders;
                    EXPECT_LT(millisecondsBetween(previousCeremony, state.NextCeremony),
                              (p.reminderInterval + 1) * 60000LL)
                        << text(state.NextCeremony).toStdString();
                }
            }
        }
        if (!(previousCeremony == state.NextCeremony)) previousCeremony = state.NextCeremony;
        interval = r.nextIntervalMs;
    }

    // Every ceremony from a minute after the start to the end of the year,
    // in order, each once.
    const DateTime from{wallBase.value + 60000.0 / kMsPerDay};
    const DateTime to = EncodeDate(2024, 12, 31);
    std::vector<Ceremony> expected;
    for (const Ceremony& c : expectedCeremonies(p, wallBase, to))
        if (c.at.value >= from.value) expected.push_back(c);
    std::vector<Ceremony> seen;
    for (const Ceremony& c : announced)
        if (c.at.value >= from.value && c.at.value < to.value + 1) seen.push_back(c);
    ASSERT_EQ(seen.size(), expected.size()) << p.name;
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(text(seen[i].at), text(expected[i].at)) << p.name << " ceremony " << i;
        ASSERT_EQ(seen[i].sunrise, expected[i].sunrise) << text(seen[i].at).toStdString();
    }

    int reminderTotal = 0;
    for (const Ceremony& c : expected) {
        if (p.mode == Mode::Office) {
            EXPECT_GE(officeReminderBalloons[c.at.value], 1) << text(c.at).toStdString();
            continue;
        }
        EXPECT_EQ(reminders[c.at.value], 1) << p.name << " reminder for " << text(c.at).toStdString();
        reminderTotal += reminders[c.at.value];
    }
    int balloonTotal = 0;
    for (const auto& [at, n] : officeReminderBalloons) balloonTotal += n;

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int sunrises = 0, eveningSunrises = 0;
    for (const Ceremony& c : seen) sunrises += c.sunrise;
    for (const Ceremony& c : expected) eveningSunrises += c.sunrise && c.eveningBefore;
    EXPECT_EQ(eveningSunrises, p.eveningSunrises) << p.name;
    std::printf(
        "[ soak ] %-9s %lld ticks, %zu ceremonies announced once each (%d sunrises, %d of them "
        "the evening before their date, %zu sunsets), "
        "%d reminders (%d later than %d min: ceremony close before), %d office reminder balloons, "
        "%d mantras, %.2f s\n",
        p.name, tickCount, seen.size(), sunrises, eveningSunrises, seen.size() - sunrises, reminderTotal, lateReminders,
        p.reminderInterval - 1, balloonTotal, mantras, seconds);
}

INSTANTIATE_TEST_SUITE_P(ThreePlaces, ClockSoak,
                         ::testing::Values(Place{"Auroville", 12.0, 79.8, 0, 30, Mode::Normal, 0, auroville},
                                           Place{"NewYork", 40.71, -74.01, 1, 30, Mode::Office, 0, newYork},
                                           Place{"Tromso", 69.65, 18.96, 0, 60, Mode::TrainingWithPlayer, 0, tromso}),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

// 67° 30' N, 64° E, zone 3: solar midnight near 22:45 on the clock; the
// sunrises of 27 May to 4 June and of 8 to 14 July fall before midnight.
INSTANTIATE_TEST_SUITE_P(SunriseBeforeMidnight, ClockSoak,
                         ::testing::Values(Place{"Vorkuta", 67.5, 64.0, 0, 30, Mode::Normal, 16, vorkuta}),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace
