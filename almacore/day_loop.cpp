// SPDX-License-Identifier: GPL-3.0-or-later
#include "day_loop.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include "almanac_elements.h"
#include "almanac_globals.h"
#include "astro.h"
#include "ayanamsa.h"
#include "date_ops.h"
#include "daylight_saving.h"
#include "ecliptics.h"
#include "rise_set.h"
#include "thread_almanac.h"

namespace almacore {
namespace {

constexpr int MAX_THREADS = 2;
// Days handed to a thread at a time. Each chunk's first day cannot reuse the day before,
// which costs one Sun search; smaller chunks balance the two threads better.
constexpr int CHUNK_DAYS = 24;

// The instants of a day, fixed before the astronomy runs.
struct DayFrame {
    double h;      // daylight-saving offset
    double noon;   // UT instant of local standard noon
    double start;  // local midnight in clock time
};

// What one day leaves for the next in the same thread. The next day's pre-dawn search is
// this day's Sun search, and its first hourly samples are this day's last ones, whenever
// the start instants agree bit for bit (they do except across a daylight-saving switch).
struct Carry {
    bool valid = false;
    double start = 0;
    TimePair sun;
    double moonLastSample = 0;
    double sunLastSample = 0;
};

// Hourly samples of the body from `start`, reusing the previous day's last sample when it
// was taken at the same instant, then the crossings.
void search(TimePair& times, double samples[RiseSet::SAMPLE_COUNT], RSType type, double start,
            const ObsInfo& observer, const Carry& carry, double carriedSample) {
    int first = 0;
    if (carry.valid && carry.start + (RiseSet::SAMPLE_COUNT - 1) / Astro::HOURS_PER_DAY ==
                           start + 0 / Astro::HOURS_PER_DAY) {
        samples[0] = carriedSample;
        first = 1;
    }
    for (int i = first; i < RiseSet::SAMPLE_COUNT; ++i)
        samples[i] = RiseSet::altitudeDifference(type, start + i / Astro::HOURS_PER_DAY, observer);
    RiseSet::findCrossings(times, type, start, observer, samples);
}

void computeDay(int k, const DayFrame& f, const DayLoopSettings& s, Carry& carry,
                ThreadAlmanac& almanac) {
    const double start = f.start;
    YearTables& y = almanac.tables;

    double moonSamples[RiseSet::SAMPLE_COUNT];
    TimePair moon;
    search(moon, moonSamples, RS_MOON, start, s.observer, carry, carry.moonLastSample);
    y.r_moonrise[k] = moon.rise < 0 ? -1.0 : start + moon.rise;
    y.r_moonset[k] = moon.set < 0 ? -1.0 : start + moon.set;

    double sunSamples[RiseSet::SAMPLE_COUNT];
    TimePair sun;
    search(sun, sunSamples, RS_SUN, start, s.observer, carry, carry.sunLastSample);
    y.r_sunrise[k] = sun.rise < 0 ? -start : start + sun.rise;
    y.r_sunset[k] = sun.set < 0 ? -start : start + sun.set;

    // Pre-dawn interval: from the previous day's Sun search.
    const double previousStart = f.noon - 1.5 - f.h;
    TimePair previous;
    if (carry.valid && carry.start == previousStart) previous = carry.sun;
    else RiseSet::getTimes(previous, RS_SUN, previousStart, s.observer);
    const double length = s.muhurtaRule == 0 ? ((1 - previous.set) + sun.rise) / 7.5
                                             : ((1 - previous.rise) + sun.rise) / 15;
    y.r_muhurta[k] = y.r_sunrise[k] - length;

    // The lunar elements at sunrise, from one pair of longitudes; on a day
    // without sunrise (polar day or night) at local clock noon, not at the
    // negated start the sunrise field keeps as its mark.
    const double sr = sun.rise < 0 ? start + 0.5 : y.r_sunrise[k];
    double moonLon, sunLon;
    ecliptics(sr, &moonLon, &sunLon, almanac.globals.FLAG_TOPO);
    const double ayanamsa = calcayan(sr, almanac.globals.FLAG_AYA);
    y.r_moonlon[k] = moonLon;
    y.r_sunlon[k] = sunLon;
    y.r_tithi[k] = tithiFromLongitudes(moonLon, sunLon);
    y.r_tithi_muhurta[k] = ttithi(y.r_muhurta[k]);
    y.r_naksatra[k] = naksatraFromLongitude(moonLon, ayanamsa);
    y.r_yoga[k] = yogaFromLongitudes(moonLon, sunLon, ayanamsa);
    y.r_sankranti[k] = static_cast<int>(std::floor(fix360(ayanamsa + sunLon) / 30));

    carry.valid = true;
    carry.start = start;
    carry.sun = sun;
    carry.moonLastSample = moonSamples[RiseSet::SAMPLE_COUNT - 1];
    carry.sunLastSample = sunSamples[RiseSet::SAMPLE_COUNT - 1];

    std::fputs(".", stdout);
    std::fflush(stdout);
}

int threadCount(int requested) {
    if (requested > 0) return std::min(requested, MAX_THREADS);
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 2 ? MAX_THREADS : 1;
}

}  // namespace

void runDayLoop(const DayLoopSettings& s, int threads) {
    const int last = YearBounds(s.years).N99;
    // The calling thread's: the helpers below work on it too, not on almanacs of their own.
    ThreadAlmanac& almanac = threadAlmanac();
    YearTables& y = almanac.tables;

    // Dates and offsets first, in order: rule 11 carries its switch days from day to day.
    std::vector<DayFrame> frames(last + 1);
    DstSwitchDays switchDays;
    for (int k = 1; k <= last; ++k) {
        int d, m;
        long yr;
        DateOps::dayToDmy(s.firstDay + k - FIRST_DAY_OFFSET, d, m, yr, DateOps::GREGORIAN);
        const long D = DateOps::dmyToDay(d, m, yr, DateOps::GREGORIAN);
        y.r_masa[k] = 0;
        y.r_fast[k] = 0;
        y.r_faste[k] = 0;
        updateDstSwitchDays(switchDays, s.dstRule, yr);
        const double h = dstOffset(switchDays, D);
        y.dstAdj[k] = h;
        const double noon = D + 12 / Astro::HOURS_PER_DAY + almanac.globals.tz - 0.5;
        y.r_weekday[k] = weekday(noon);
        frames[k] = {h, noon, noon - 0.5 - h};
    }

    // Then the astronomy, chunk by chunk, on up to two threads.
    const int chunks = (last + CHUNK_DAYS - 1) / CHUNK_DAYS;
    std::atomic<int> nextChunk{0};
    auto work = [&] {
        Carry carry;
        int previousDay = 0;
        for (int c; (c = nextChunk.fetch_add(1)) < chunks;) {
            const int first = 1 + c * CHUNK_DAYS;
            const int end = std::min(last, first + CHUNK_DAYS - 1);
            if (first != previousDay + 1) carry.valid = false;
            for (int k = first; k <= end; ++k) computeDay(k, frames[k], s, carry, almanac);
            previousDay = end;
        }
    };

    std::vector<std::thread> helpers;
    for (int t = 1; t < threadCount(threads); ++t) {
        try {
            helpers.emplace_back([&] {
                // The elements computed deep inside (ttithi) read the caller's switches.
                const ThreadAlmanacScope caller(almanac);
                work();
            });
        } catch (const std::system_error&) {
            break;  // no thread to spare: this one does all the days
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
}

}  // namespace almacore
