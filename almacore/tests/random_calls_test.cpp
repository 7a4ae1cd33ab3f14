// SPDX-License-Identifier: GPL-3.0-or-later
// The seven exports called with arguments drawn at random from what a caller passes on
// purpose and by mistake: values in range, at and just past the bounds, far out, not a
// number, infinite. Every call must return, with a value in its documented range or the
// export's error value. The draws are seeded, so a failure repeats; the fuzz target
// (almacore/fuzz) explores the same calls without a bound.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "almacore_library.h"
#include "captured_stdout.h"
#include "export_results.h"

namespace almacore {
namespace {

using test::AlmacoreLibrary;

class Draw {
public:
    explicit Draw(std::uint64_t seed) : rng_(seed) {}

    // A value around [low, high]: mostly inside, else at or just past a bound, far out,
    // or one of the values that broke the library before.
    double real(double low, double high) {
        const double span = high - low;
        switch (pick(10)) {
        case 0: return special();
        case 1: return std::nextafter(low, -INFINITY);
        case 2: return std::nextafter(high, INFINITY);
        case 3: return pick(2) ? low : high;
        case 4: return uniform(low - 10 * span, high + 10 * span);
        default: return uniform(low, high);
        }
    }

    // A value of [low, high], sometimes a bound.
    double inside(double low, double high) {
        return pick(8) == 0 ? (pick(2) ? low : high) : uniform(low, high);
    }

    int integer(int low, int high) {
        switch (pick(8)) {
        case 0: {
            const int specials[] = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX};
            return specials[pick(6)];
        }
        case 1: return low - 1;
        case 2: return high + 1;
        default: return static_cast<int>(low + pick(static_cast<unsigned>(high - low) + 1));
        }
    }

    unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }

private:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng_);
    }

    double special() {
        const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                   -std::numeric_limits<double>::quiet_NaN(),
                                   INFINITY,
                                   -INFINITY,
                                   0.0,
                                   -0.0,
                                   1e15,
                                   -1e15,
                                   1e300,
                                   -1e300,
                                   DBL_MAX,
                                   DBL_MIN,
                                   4.9e-324,
                                   2147483647.0};
        return specials[pick(sizeof specials / sizeof specials[0])];
    }

    std::mt19937_64 rng_;
};

class RandomCalls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lib_.loaded()) << lib_.error(); }

    // Every day number of the tables and a little beyond, with its events and window.
    void checkAllDays(const std::string& call) {
        for (int n = -40; n <= YEAR_DAYS + 10; ++n) {
            const DayRecord r = lib_.getbasic(n);
            const std::string fault = test::checkRecord(r);
            ASSERT_EQ(fault, "") << call << " day " << n;
            for (int position = 0; position <= r.eventCount + 1; ++position)
                ASSERT_EQ(test::checkEvent(r, position, lib_.getevent(n, position)), "")
                    << call << " day " << n << " position " << position;
            ASSERT_EQ(test::checkParan(lib_.getparan(n)), "") << call << " day " << n;
        }
    }

    static constexpr int YEAR_DAYS = 5 * 366 + 68;  // the last day number of the tables
    AlmacoreLibrary lib_;
};

TEST_F(RandomCalls, InstantExportsReturnARangedValueOrTheirErrorValue) {
    Draw draw(20240611);
    for (int i = 0; i < 400; ++i) {
        const double jd = draw.real(ALMACORE_FIRST_JD, ALMACORE_LAST_JD);
        const int kind = draw.integer(0, 4);
        const std::string call = "jd " + test::exact(jd) + " kind " + std::to_string(kind);
        ASSERT_EQ(test::checkPanchang(jd, kind, lib_.panchang(jd, kind)), "") << call;
        ASSERT_EQ(test::checkEndtime(jd, kind, lib_.endtimes(jd, kind)), "") << call;

        const double lat = draw.real(-90, 90), lon = draw.real(-180, 180);
        const int topocentric = draw.integer(0, 1), select = draw.integer(0, 3);
        double moon = 0, sun = 0;
        lib_.moonsun(jd, &moon, &sun, topocentric, select, lat, lon);
        ASSERT_EQ(test::checkMoonSun(jd, lat, lon, topocentric, select, moon, sun), "")
            << call << " lat " << test::exact(lat) << " lon " << test::exact(lon) << " topo "
            << topocentric << " select " << select;
    }
}

TEST_F(RandomCalls, ComputationsGiveRangedDaysOrNone) {
    Draw draw(7);
    for (int i = 0; i < 12; ++i) {
        // Every other computation has a place on the globe, so that half of them compute.
        const bool onTheGlobe = i % 2 == 0;
        auto real = [&](double low, double high) {
            return onTheGlobe ? draw.inside(low, high) : draw.real(low, high);
        };
        const int years = draw.integer(1, 5);
        const int year =
            onTheGlobe ? static_cast<int>(draw.inside(ALMACORE_FIRST_YEAR, ALMACORE_LAST_YEAR))
                       : draw.integer(ALMACORE_FIRST_YEAR, ALMACORE_LAST_YEAR);
        const double lat = real(-90, 90), lon = real(-180, 180);
        const double zone = real(-ALMACORE_MAX_ZONE_HOURS, ALMACORE_MAX_ZONE_HOURS);
        const int topocentric = draw.integer(0, 1), aya = draw.integer(0, 2),
                  muhurta = draw.integer(0, 1), dst = draw.integer(0, 12),
                  scheme = draw.integer(0, 2);
        const std::string call = test::calculationText(years, year, lat, lon, zone, topocentric,
                                                       aya, muhurta, dst, scheme);
        {
            test::CapturedStdout quiet;
            lib_.calculate(years, year, lat, lon, zone, topocentric, aya, muhurta, dst, scheme);
        }
        const bool accepted = test::isAcceptedCalculation(year, lat, lon, zone);
        // 1 January of the first year is day number 3: computed, or zeroed when refused.
        const DayRecord first = lib_.getbasic(3);
        EXPECT_EQ(test::isZeroed(first), !accepted) << call;
        test::CapturedStdout quiet;  // "Warning!!!" of an inverted window
        checkAllDays(call);
    }
}

}  // namespace
}  // namespace almacore
