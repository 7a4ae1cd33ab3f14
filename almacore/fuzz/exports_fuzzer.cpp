// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the seven exports. The input picks a few calls and their
// arguments: values in range, at and past the bounds, far out, any bit pattern. Every
// call must return (libFuzzer's -timeout reports one that does not) with a value in its
// documented range or the export's error value; anything else aborts with the call.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "almacore.h"
#include "export_results.h"

namespace {

using namespace almacore::test;

// Feeds the library's exports with arguments built from fuzz input and aborts on the first result
// that breaks its documented range. Each input becomes a run of up to eight steps: a year
// computation, day queries or instant queries. Results go to checkers that answer with an empty
// text when all is well; check() turns any other text into an abort with the call spelled out. Day
// queries read the tables the last computation left, even one made for an earlier input.
[[noreturn]] void fail(const std::string& call, const std::string& fault) {
    std::fprintf(stderr, "%s: %s\n", call.c_str(), fault.c_str());
    std::abort();
}

void check(const std::string& call, const std::string& fault) {
    if (!fault.empty()) fail(call, fault);
}

// Draws one of eight equally likely cases. Four of them, the default, stay within low and high;
// the others give a raw bit pattern, a special value, a bound or its direct neighbour, and a value
// up to ten spans outside. For a latitude the span is 180, so that last case covers -1890 to 1890.
double real(FuzzedDataProvider& in, double low, double high) {
    const double span = high - low;
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
    case 1: {
        const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                   INFINITY,
                                   -INFINITY,
                                   0.0,
                                   -0.0,
                                   1e15,
                                   -1e15,
                                   DBL_MAX,
                                   -DBL_MAX,
                                   DBL_MIN,
                                   2147483647.0,
                                   -2147483648.0};
        return specials[in.ConsumeIntegralInRange<size_t>(0, std::size(specials) - 1)];
    }
    case 2: {
        const double bound = in.ConsumeBool() ? low : high;
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: return std::nextafter(bound, -INFINITY);
        case 1: return std::nextafter(bound, INFINITY);
        default: return bound;
        }
    }
    case 3: return in.ConsumeFloatingPointInRange(low - 10 * span, high + 10 * span);
    default: return in.ConsumeFloatingPointInRange(low, high);
    }
}

// One draw in eight takes any int; the rest stay in the range widened by one at each end, so the
// nearest refused values turn up often.
int integer(FuzzedDataProvider& in, int low, int high) {
    if (in.ConsumeIntegralInRange(0, 7) == 0) return in.ConsumeIntegral<int>();
    return in.ConsumeIntegralInRange(low - 1, high + 1);
}

void calculate(FuzzedDataProvider& in) {
    // Each argument is drawn into a variable of its own first. Drawing them inside the call would
    // leave their order to the compiler, and a saved input might then replay as a different call.
    const int years = integer(in, 1, 5);
    const int year = integer(in, ALMACORE_FIRST_YEAR, ALMACORE_LAST_YEAR);
    const double lat = real(in, -90, 90), lon = real(in, -180, 180);
    const double zone = real(in, -ALMACORE_MAX_ZONE_HOURS, ALMACORE_MAX_ZONE_HOURS);
    const int topocentric = integer(in, 0, 1), aya = integer(in, 0, 2), muhurta = integer(in, 0, 1),
              dst = integer(in, 0, 12), scheme = integer(in, 0, 2);
    const std::string call =
        calculationText(years, year, lat, lon, zone, topocentric, aya, muhurta, dst, scheme);
    cal_calculate(years, year, lat, lon, zone, topocentric, aya, muhurta, dst, scheme);

    const bool accepted = isAcceptedCalculation(year, lat, lon, zone);
    // A refused computation clears the tables, so day 3 has to read as all zero exactly when the
    // arguments were out of range; both mismatches abort.
    if (isZeroed(cal_getbasic(3)) == accepted)
        fail(call, accepted ? "not computed" : "not refused");
    // Runs from -40 to 1908, which takes in days before the first year and after a fifth one.
    // Positions go on to eventCount + 1, beyond the number of events listed.
    for (int n = -40; n <= 5 * 366 + 78; ++n) {
        const DayRecord r = cal_getbasic(n);
        const std::string day = call + " day " + std::to_string(n);
        check(day, checkRecord(r));
        for (int position = 0; position <= r.eventCount + 1; ++position)
            check(day, checkEvent(r, position, cal_getevent(n, position)));
        check(day, checkParan(cal_getparan(n)));
    }
}

void instantCalls(FuzzedDataProvider& in) {
    const double jd = real(in, ALMACORE_FIRST_JD, ALMACORE_LAST_JD);
    const int kind = integer(in, 0, 4);
    const std::string call = "jd " + exact(jd) + " kind " + std::to_string(kind);
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: check("cal_panchang " + call, checkPanchang(jd, kind, cal_panchang(jd, kind))); break;
    case 1: check("cal_endtimes " + call, checkEndtime(jd, kind, cal_endtimes(jd, kind))); break;
    default: {
        const double lat = real(in, -90, 90), lon = real(in, -180, 180);
        const int topocentric = integer(in, 0, 1), select = integer(in, 0, 3);
        double moon = 0, sun = 0;
        cal_moonsun(jd, &moon, &sun, topocentric, select, lat, lon);
        check("cal_moonsun " + call + " lat " + exact(lat) + " lon " + exact(lon) + " topo " +
                  std::to_string(topocentric) + " select " + std::to_string(select),
              checkMoonSun(jd, lat, lon, topocentric, select, moon, sun));
    }
    }
}

void dayCalls(FuzzedDataProvider& in) {
    const int n =
        in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(-50, 1950);
    const int position = integer(in, 0, 20);
    const DayRecord r = cal_getbasic(n);
    const std::string call = "day " + std::to_string(n);
    check(call, checkRecord(r));
    check(call + " position " + std::to_string(position),
          checkEvent(r, position, cal_getevent(n, position)));
    check(call, checkParan(cal_getparan(n)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The progress dots and warnings of the library; libFuzzer reports on standard error.
    const int devnull = open("/dev/null", O_WRONLY);
    // If the null device cannot be opened, standard output stays as it is and the run goes on.
    if (devnull >= 0) dup2(devnull, STDOUT_FILENO);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // At most one computation per input: it costs as much as thousands of the other calls.
    bool computed = false;
    for (int calls = 0; calls < 8 && in.remaining_bytes() > 0; ++calls) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            // A second draw of this case uses up one of the eight steps without computing
            // anything.
            if (!computed) calculate(in);
            computed = true;
            break;
        case 1: dayCalls(in); break;
        default: instantCalls(in); break;
        }
    }
    return 0;
}
