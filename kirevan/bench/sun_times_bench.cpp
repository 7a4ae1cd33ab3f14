// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the ceremony computations that run on every clock tick and every
// opening of the tray menu.

#include <benchmark/benchmark.h>

#include "core/sun/next_ceremony.h"
#include "core/sun/sun_times.h"

using namespace kirevan;

static void BM_ComputeSunTimes(benchmark::State& state) {
    int day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeSunTimes(day, 9, 2010, 5.75, 85.4333, 27.6667, 0));
        day = day % 28 + 1;
    }
}
BENCHMARK(BM_ComputeSunTimes);

// One UpdateDailyTimes at an ordinary place: two searches, usually two or
// three engine calls in all.
static void BM_NextCeremony(benchmark::State& state) {
    const Observer o{12.0, 79.8, 5.5, 0};
    const DateTime now = EncodeDateTime({2026, 12, 15, 10, 0, 0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(computeNextCeremony(now, o));
}
BENCHMARK(BM_NextCeremony);

// The worst case: deep in the polar night the sunrise search walks ahead
// day by day.
static void BM_NextCeremonyPolarNight(benchmark::State& state) {
    const Observer o{69.65, 18.96, 1, 0};
    const DateTime now = EncodeDateTime({2026, 11, 28, 12, 0, 0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(computeNextCeremony(now, o));
}
BENCHMARK(BM_NextCeremonyPolarNight);

BENCHMARK_MAIN();
