// SPDX-License-Identifier: GPL-3.0-or-later
// What daylight saving from the computer's clock costs the tray's search, and
// the time to make a year's calendar file (730 events where the Sun rises
// and sets every day).

#include <benchmark/benchmark.h>

#include "core/calendar/ics_export.h"
#include "core/sun/next_ceremony.h"

using namespace kirevan;

namespace {

Observer berlin(bool fromSystem) {
    Observer o{52.5167, 13.4, 1, 0};
    if (fromSystem) o.systemDaylightSaving = SystemDaylightSaving{1, false, QTimeZone("Europe/Berlin")};
    return o;
}

void writeYear(benchmark::State& state, const Observer& observer) {
    IcsRequest r;
    r.first = QDate(2027, 1, 1);
    r.last = QDate(2027, 12, 31);
    r.observer = observer;
    r.place = QStringLiteral("Berlin");
    r.country = QStringLiteral("Germany");
    r.reminderMinutes = 30;
    r.stamp = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
    IcsCalendar ics;
    for (auto _ : state) {
        ics = icsCalendar(r);
        benchmark::DoNotOptimize(ics.text.data());
    }
    state.counters["events"] = ics.events;
    state.counters["bytes"] = static_cast<double>(ics.text.size());
}

}  // namespace

static void BM_NextCeremonyBerlin(benchmark::State& state) {
    const Observer o = berlin(state.range(0) != 0);
    const DateTime now = EncodeDateTime({2027, 3, 27, 19, 0, 0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(computeNextCeremony(now, o));
}
BENCHMARK(BM_NextCeremonyBerlin)->ArgName("fromSystemClock")->Arg(0)->Arg(1);

static void BM_IcsYearBerlin(benchmark::State& state) { writeYear(state, berlin(state.range(0) != 0)); }
BENCHMARK(BM_IcsYearBerlin)->ArgName("fromSystemClock")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
