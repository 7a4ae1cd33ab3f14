// Costs of the astronomy the year computation is built from.
#include <benchmark/benchmark.h>

#include "almanac_elements.h"
#include "almanac_globals.h"
#include "ecliptics.h"
#include "element_search.h"
#include "rise_set.h"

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
    glat = 23.42;
    glon = 88.39;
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
    FLAG_TOPO = static_cast<int>(state.range(0));
    glat = 23.42;
    glon = 88.39;
    double jd = START;
    for (auto _ : state) benchmark::DoNotOptimize(tithi_end(nextInstant(jd, 0.7919)));
    FLAG_TOPO = 0;
}
BENCHMARK(BM_TithiEnd)->ArgName("topo")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace almacore
