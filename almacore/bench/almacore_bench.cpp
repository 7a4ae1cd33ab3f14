// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the year computation and of the astronomy it is built from.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "almanac_elements.h"
#include "almanac_globals.h"
#include "ecliptics.h"
#include "element_search.h"
#include "rise_set.h"
#include "year_computation.h"

namespace almacore {
namespace {

constexpr double START = 2460676.5;  // 2025-01-01

// Successive calls move through the year so that nothing is served from a kept value.
double nextInstant(double& jd, double step) {
    jd += step;
    if (jd > START + 366) jd -= 366;
    return jd;
}

void BM_Ecliptics(benchmark::State& state) {
    const int topocentric = static_cast<int>(state.range(0));
    almanacGlobals().glat = 23.42;
    almanacGlobals().glon = 88.39;
    double jd = START;
    for (auto _ : state) {
        double moon, sun;
        ecliptics(nextInstant(jd, 0.3719), &moon, &sun, topocentric);
        benchmark::DoNotOptimize(moon);
        benchmark::DoNotOptimize(sun);
    }
}
BENCHMARK(BM_Ecliptics)->ArgName("topo")->Arg(0)->Arg(1);

void BM_GetTimes(benchmark::State& state) {
    const RSType type = static_cast<RSType>(state.range(0));
    const ObsInfo observer(88.39, 23.42, 0);
    double jd = START - 88.39 / 360;
    for (auto _ : state) {
        TimePair times;
        RiseSet::getTimes(times, type, nextInstant(jd, 1.0), observer);
        benchmark::DoNotOptimize(times);
    }
}
BENCHMARK(BM_GetTimes)->ArgName("rsType")->Arg(RS_SUN)->Arg(RS_MOON)->Unit(benchmark::kMicrosecond);

void BM_TithiEnd(benchmark::State& state) {
    almanacGlobals().FLAG_TOPO = static_cast<int>(state.range(0));
    almanacGlobals().glat = 23.42;
    almanacGlobals().glon = 88.39;
    double jd = START;
    for (auto _ : state) benchmark::DoNotOptimize(tithi_end(nextInstant(jd, 0.7919)));
    almanacGlobals().FLAG_TOPO = 0;
}
BENCHMARK(BM_TithiEnd)->ArgName("topo")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One cal_calculate year with the tray program's arguments (Mayapur), on one thread and
// on as many as the library uses (at most two). Its progress dots go to /dev/null.
void BM_CalculateYear(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    std::fflush(stdout);
    const int saved = dup(1);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    for (auto _ : state) calculateYear(1, 2027, 23.42, 88.39, 5.5, 0, 1, 0, 0, 1, threads);
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(devnull);
}
BENCHMARK(BM_CalculateYear)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace almacore
