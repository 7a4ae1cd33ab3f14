// SPDX-License-Identifier: GPL-3.0-or-later
// Whole computations at real dates that show one rule each. The dates were found by
// scanning years with the library itself; each fixture checks the situation it stands
// for (the lunar days around it) before the rule's result.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "almacore.h"
#include "astro.h"
#include "captured_stdout.h"
#include "test_data.h"
#include "year_computation.h"
#include "year_tables.h"

namespace almacore {
namespace {

// Tray-program arguments except the place: one year, geocentric, ayanamsa kind 1,
// muhurta rule 0, no daylight saving.
struct Place {
    double lat, lon, zone;
};
constexpr Place MAYAPUR{23.42, 88.39, 5.5};
constexpr Place BERLIN{52.52, 13.4, 1.0};
constexpr Place TROMSO{69.65, 18.96, 1.0};

class YearComputation : public ::testing::Test {
protected:
    void compute(int year, Place p, int dstRule = 0, int scheme = 1, int threads = 0,
                 int years = 1) {
        test::CapturedStdout quiet;
        calculateYear(years, year, p.lat, p.lon, p.zone, 0, 1, 0, dstRule, scheme, threads);
    }
    static int index(int n) { return n + DAY_NUMBER_OFFSET; }
    int tithi(int n) const { return r_tithi[index(n)]; }
    static std::vector<int> events(int n) {
        std::vector<int> codes;
        for (int p = 1; p <= cal_getbasic(n).eventCount; ++p) codes.push_back(cal_getevent(n, p));
        return codes;
    }

    test::GlobalsGuard guard_;

    // This thread's tables, under the names the computation gives them.
    YearTables& y_ = yearTables();
    double (&r_sunrise)[YEAR_TABLE_SIZE] = y_.r_sunrise;
    double (&r_sunset)[YEAR_TABLE_SIZE] = y_.r_sunset;
    double (&r_moonrise)[YEAR_TABLE_SIZE] = y_.r_moonrise;
    double (&r_moonset)[YEAR_TABLE_SIZE] = y_.r_moonset;
    double (&r_muhurta)[YEAR_TABLE_SIZE] = y_.r_muhurta;
    double (&r_moonlon)[YEAR_TABLE_SIZE] = y_.r_moonlon;
    double (&r_sunlon)[YEAR_TABLE_SIZE] = y_.r_sunlon;
    double (&dstAdj)[YEAR_TABLE_SIZE] = y_.dstAdj;
    int (&r_tithi)[YEAR_TABLE_SIZE] = y_.r_tithi;
    int (&r_tithi_muhurta)[YEAR_TABLE_SIZE] = y_.r_tithi_muhurta;
    int (&r_masa)[YEAR_TABLE_SIZE] = y_.r_masa;
    int (&r_sankranti)[YEAR_TABLE_SIZE] = y_.r_sankranti;
    int (&r_fast)[YEAR_TABLE_SIZE] = y_.r_fast;
};

using Codes = std::vector<int>;

TEST_F(YearComputation, SkippedEleventhLunarDayMarksTheNextDay) {
    compute(2006, MAYAPUR);
    // Lunar day 10 began after the sunrise of day 86 and ended before the next one.
    ASSERT_EQ(tithi(86), 9);
    ASSERT_EQ(tithi(87), 11);
    EXPECT_EQ(cal_getbasic(86).fast, 0);
    EXPECT_EQ(cal_getbasic(87).fast, 1);
}

TEST_F(YearComputation, EleventhDayBegunAfterThePreDawnInstantMovesTheFast) {
    compute(2007, MAYAPUR);
    const int i = index(46);
    ASSERT_EQ(r_tithi[i], 10);         // the eleventh lunar day at sunrise,
    ASSERT_EQ(r_tithi_muhurta[i], 9);  // not yet at the start of the pre-dawn interval
    EXPECT_EQ(cal_getbasic(46).fast, 0);
    EXPECT_EQ(cal_getbasic(47).fast, 1);
    EXPECT_NE(cal_getparan(48), 0);  // the fast is broken on the day after
}

TEST_F(YearComputation, IngressCodeThenFirstDayCodeReadBackByPosition) {
    compute(2018, MAYAPUR);
    // The Sun entered the sign 0 (44) on the day that holds lunar day 14 of month 1 (29).
    EXPECT_EQ(events(108), (Codes{29, 44}));
    EXPECT_EQ(cal_getevent(108, 3), 0);
}

TEST_F(YearComputation, CodeSixOnLunarDay23WhenDay22PrevailsAtNoSunrise) {
    compute(2005, MAYAPUR);
    ASSERT_EQ(r_masa[index(257)], 5);
    ASSERT_EQ(tithi(256), 21);
    ASSERT_EQ(tithi(257), 23);
    EXPECT_EQ(events(257), (Codes{6}));
    EXPECT_EQ(cal_getbasic(257).faste, 0);  // fast kind 4 only in catalogue 0
    compute(2005, MAYAPUR, 0, 0);
    EXPECT_EQ(cal_getbasic(257).faste, 4);
}

TEST_F(YearComputation, FullMoonPrevailingAtNoSunriseMarksTheDayAfter) {
    compute(2010, MAYAPUR);
    ASSERT_EQ(r_masa[index(149)], 1);
    ASSERT_EQ(tithi(149), 28);
    ASSERT_EQ(tithi(150), 0);
    // Month 1's full-moon codes in their order, then month 2's first(29) on the same day.
    EXPECT_EQ(events(150), (Codes{51, 50, 38, 41, 40, 160, 39, 37}));
    for (int code : events(149)) EXPECT_FALSE(code == 37 || code == 160) << code;
}

TEST_F(YearComputation, KrsnastamiFollowsTheMansionAtMidnight) {
    struct Case {
        const char* what;
        int year;
        Place place;
        int n;  // d: lunar day 7 at the sunrises of d - 1 and d
        Codes before, on, after;
    } cases[] = {
        // The mansion 3 begins only at the following sunrise: both move tests move the
        // code, so d holds it twice.
        {"moved twice", 2028, MAYAPUR, 229, {}, {1, 1}, {166, 80}},
        // The mansion 3 prevails at d's midnight but not at the one before: moved once.
        {"moved", 1943, BERLIN, 237, {}, {1}, {166, 80}},
        // The mansion 3 prevails at both midnights: the code stays.
        {"kept", 2040, MAYAPUR, 245, {1}, {166, 80}, {}},
    };
    for (const Case& c : cases) {
        compute(c.year, c.place);
        ASSERT_EQ(r_masa[index(c.n)], 5) << c.what;
        ASSERT_EQ(tithi(c.n - 1), 7) << c.what;
        ASSERT_EQ(tithi(c.n), 7) << c.what;
        EXPECT_EQ(events(c.n - 1), c.before) << c.what;
        EXPECT_EQ(events(c.n), c.on) << c.what;
        EXPECT_EQ(events(c.n + 1), c.after) << c.what;
        // The fast kind goes with the code.
        EXPECT_EQ(cal_getbasic(c.n - 1).faste, c.before.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(cal_getbasic(c.n).faste, c.before.empty() ? 1 : 0) << c.what;
    }
}

TEST_F(YearComputation, LeapMonthDaysGetOnlyIngressCodes) {
    compute(2018, MAYAPUR);
    int leapDays = 0;
    for (int n = -15; n <= 366 + 24; ++n) {
        if (r_masa[index(n)] != 13) continue;
        ++leapDays;
        for (int code : events(n))
            EXPECT_TRUE(code == 43 || code == 44 || code == 185 || code == 137)
                << n << ": " << code;
        EXPECT_EQ(cal_getbasic(n).faste, 0) << n;
    }
    EXPECT_GE(leapDays, 29);
    EXPECT_EQ(events(137), (Codes{43}));  // the Sun's ingress still counts
}

TEST_F(YearComputation, SchemeTwoGivesOnlyIngressCodes) {
    compute(2018, MAYAPUR, 0, 2);
    std::set<int> seen;
    for (int n = -15; n <= 366 + 24; ++n) {
        const Codes codes = events(n);
        seen.insert(codes.begin(), codes.end());
        if (!codes.empty() && codes.back() == 185) {
            EXPECT_EQ(codes.front(), 137) << n;  // 137 added right after 185
        }
        EXPECT_EQ(cal_getbasic(n).faste, 0) << n;
    }
    EXPECT_EQ(seen, (std::set<int>{43, 44, 137, 185}));
}

// Two new moons with the Sun in the sign 11 make month 12 repeat, and the month after is
// 1. Taken literally ("neither 1 nor 11") the second 12 would be renumbered 1 and the
// leap month put between two months 1; the difference from 12 to 1 is -11.
TEST_F(YearComputation, RepeatedMonthTwelveBeforeMonthOneIsALeapMonth) {
    compute(1972, MAYAPUR);
    ASSERT_EQ(r_sankranti[index(77)], 11);  // new moon, lunar day 14
    ASSERT_EQ(tithi(77), 14);
    ASSERT_EQ(r_sankranti[index(106)], 11);  // the next one, lunar day 14 skipped
    ASSERT_EQ(tithi(106), 13);
    ASSERT_EQ(tithi(107), 15);
    std::vector<std::pair<int, int>> starts;  // (first day, month)
    for (int n = 60; n <= 130; ++n)
        if (r_masa[index(n)] != r_masa[index(n - 1)]) starts.emplace_back(n, r_masa[index(n)]);
    EXPECT_EQ(starts, (std::vector<std::pair<int, int>>{{63, 12}, {78, 13}, {107, 12}, {122, 1}}));
}

// At Tromso in 2027: midnight sun in June under rule 1, polar night in December under
// rule 10 (daylight saving from October to March), both with the offset in force.
TEST_F(YearComputation, PolarDaysGiveNegatedStartsAndMissingMoonEventsWithTheOffset) {
    struct Case {
        const char* what;
        int dstRule;
        int n;
        bool moonrise, moonset;  // whether the Moon rises, sets
    } cases[] = {
        {"midnight sun", 1, 155, true, false},
        {"midnight sun", 1, 156, false, false},
        {"polar night", 10, 355, false, true},  // 21 December
        {"polar night", 10, 333, false, false},
    };
    const double hour = Astro::toDays(1);
    for (const Case& c : cases) {
        compute(2027, TROMSO, c.dstRule);
        const int k = index(c.n);
        ASSERT_EQ(dstAdj[k], hour) << c.what << " " << c.n;
        // The searches started at local midnight in clock time; the Sun never crossed.
        const double day = 2461407 + (c.n - 3);  // 1 January 2027 is day number 2461407
        const double noon = day + 0.5 + TROMSO.zone / -24 - 0.5;
        const double start = noon - 0.5 - hour;
        EXPECT_EQ(r_sunrise[k], -start) << c.what << " " << c.n;
        EXPECT_EQ(r_sunset[k], -start) << c.what << " " << c.n;
        const DayRecord r = cal_getbasic(c.n);
        EXPECT_EQ(r.sunrise, -start + hour) << c.what << " " << c.n;
        EXPECT_EQ(r.sunset, -start + hour) << c.what << " " << c.n;
        if (c.moonrise) EXPECT_GT(r.moonrise, start) << c.what << " " << c.n;
        else EXPECT_EQ(r.moonrise, -1.0 + hour) << c.what << " " << c.n;
        if (c.moonset) EXPECT_GT(r.moonset, start) << c.what << " " << c.n;
        else EXPECT_EQ(r.moonset, -1.0 + hour) << c.what << " " << c.n;
    }
}

TEST_F(YearComputation, DaylightSavingShiftsTheHandedOutInstantsOnly) {
    compute(2010, BERLIN, 0);
    std::vector<double> plain(r_sunrise, r_sunrise + YEAR_TABLE_SIZE);
    compute(2010, BERLIN, 1);
    const double hour = Astro::toDays(1);
    struct Case {
        int n;
        double offset;
    } cases[] = {{88, 0}, {89, hour}, {305, hour}, {306, 0}, {3, 0}};  // 27, 28 Mar; 30, 31 Oct
    for (const Case& c : cases) {
        EXPECT_EQ(dstAdj[index(c.n)], c.offset) << c.n;
        // The search starts an hour earlier and finds the same sunrise.
        EXPECT_NEAR(r_sunrise[index(c.n)], plain[index(c.n)], 1e-6) << c.n;
        EXPECT_EQ(cal_getbasic(c.n).sunrise, r_sunrise[index(c.n)] + c.offset) << c.n;
    }
}

template <typename T, size_t N>
bool sameBits(const T (&a)[N], const std::vector<T>& b) {
    return std::memcmp(a, b.data(), sizeof a) == 0;
}

// The days are shared out to threads; what a day gets must not depend on which thread
// computed it or on what that thread computed before. A polar, topocentric place with
// daylight saving takes every path of the day loop (no rise, no set, the switch days).
TEST_F(YearComputation, ResultsDoNotDependOnTheNumberOfThreads) {
    auto run = [&](int threads) {
        test::CapturedStdout quiet;
        calculateYear(2, 2027, TROMSO.lat, TROMSO.lon, TROMSO.zone, 1, 0, 1, 1, 0, threads);
    };
    run(1);
    const std::vector<double> sunrise(r_sunrise, r_sunrise + YEAR_TABLE_SIZE),
        sunset(r_sunset, r_sunset + YEAR_TABLE_SIZE),
        moonrise(r_moonrise, r_moonrise + YEAR_TABLE_SIZE),
        moonset(r_moonset, r_moonset + YEAR_TABLE_SIZE),
        muhurta(r_muhurta, r_muhurta + YEAR_TABLE_SIZE),
        moonlon(r_moonlon, r_moonlon + YEAR_TABLE_SIZE),
        sunlon(r_sunlon, r_sunlon + YEAR_TABLE_SIZE);
    const std::vector<int> tithis(r_tithi, r_tithi + YEAR_TABLE_SIZE),
        tithiMuhurta(r_tithi_muhurta, r_tithi_muhurta + YEAR_TABLE_SIZE),
        masa(r_masa, r_masa + YEAR_TABLE_SIZE), fast(r_fast, r_fast + YEAR_TABLE_SIZE);
    std::vector<Codes> codes;
    for (int n = -30; n <= 2 * 366 + 68; ++n) codes.push_back(events(n));

    run(2);
    EXPECT_TRUE(sameBits(r_sunrise, sunrise));
    EXPECT_TRUE(sameBits(r_sunset, sunset));
    EXPECT_TRUE(sameBits(r_moonrise, moonrise));
    EXPECT_TRUE(sameBits(r_moonset, moonset));
    EXPECT_TRUE(sameBits(r_muhurta, muhurta));
    EXPECT_TRUE(sameBits(r_moonlon, moonlon));
    EXPECT_TRUE(sameBits(r_sunlon, sunlon));
    EXPECT_TRUE(sameBits(r_tithi, tithis));
    EXPECT_TRUE(sameBits(r_tithi_muhurta, tithiMuhurta));
    EXPECT_TRUE(sameBits(r_masa, masa));
    EXPECT_TRUE(sameBits(r_fast, fast));
    for (int n = -30; n <= 2 * 366 + 68; ++n) EXPECT_EQ(events(n), codes[n + 30]) << n;
}

// years outside 1 ... 5 would run past the tables; they are brought into range.
TEST_F(YearComputation, YearsOutsideOneToFiveAreBroughtIntoRange) {
    compute(2024, MAYAPUR, 0, 1, 0, 1);
    const DayRecord lastOfOne = cal_getbasic(366 + 68);
    compute(2024, MAYAPUR, 0, 1, 0, 0);
    const DayRecord lastOfZero = cal_getbasic(366 + 68);
    EXPECT_EQ(std::memcmp(&lastOfOne, &lastOfZero, sizeof(DayRecord)), 0);
    compute(2024, MAYAPUR, 0, 1, 0, 9);
    EXPECT_NE(cal_getbasic(5 * 366 + 68).sunrise, 0.0);  // index 1929, the last one
}

}  // namespace
}  // namespace almacore
