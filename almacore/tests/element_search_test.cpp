// SPDX-License-Identifier: GPL-3.0-or-later
// End and begin searches of the lunar day, mansion, yoga and karana.
#include <gtest/gtest.h>

#include <cmath>

#include "almanac_elements.h"
#include "almanac_globals.h"
#include "element_search.h"
#include "test_data.h"

namespace almacore {
namespace {

struct Search {
    const char* name;
    double (*find)(double);
    int (*element)(double);
    bool forward;
    double longest;  // days the element can last
};

const Search SEARCHES[] = {
    {"tithi_end", tithi_end, ttithi, true, 1.2},
    {"naksatra_end", naksatra_end, tnaksatra, true, 1.4},
    {"yoga_end", yoga_end, tyoga, true, 1.2},
    {"karana_end", karana_end, tkarana, true, 0.7},
    {"tithi_begin", tithi_begin, ttithi, false, 1.2},
};

// Checks that x is the boundary of the element in force at jd, with no other boundary
// between jd and x.
void expectBoundary(const Search& s, double jd, double x) {
    const int v0 = s.element(jd);
    const double dir = s.forward ? 1 : -1;
    const double inside = x - dir * 1e-7;
    const double outside = x + dir * 1e-7;
    EXPECT_EQ(s.element(inside), v0) << s.name << " from " << jd;
    EXPECT_NE(s.element(outside), v0) << s.name << " from " << jd;
    EXPECT_GT(dir * (x - jd), 0) << s.name;
    EXPECT_LT(dir * (x - jd), s.longest) << s.name;
    for (double t = jd; dir * (inside - t) > 0; t += dir / 48)
        ASSERT_EQ(s.element(t), v0) << s.name << " skipped a boundary from " << jd << " at " << t;
}

class ElementSearch : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        almanacGlobals().FLAG_TOPO = GetParam();
        almanacGlobals().FLAG_AYA = 1;
        almanacGlobals().glat = 23.42;
        almanacGlobals().glon = 88.39;
    }
    test::GlobalsGuard guard_;
};

TEST_P(ElementSearch, FindsTheBoundaryOfTheStartingElement) {
    for (double jd : {2454905.3, 2451545.0, 2460000.77, 2420000.1})
        for (const Search& s : SEARCHES) expectBoundary(s, jd, s.find(jd));
}

TEST_P(ElementSearch, LunarDayShorterThanTheFirstStep) {
    // Walk a few lunar months boundary to boundary; each lunar day shorter than a day is
    // searched again from just after its start, where the first step of 1 day overshoots
    // the whole of the next lunar day's start.
    double start = tithi_end(2454905.3);
    int shortDays = 0;
    for (int i = 0; i < 60; ++i) {
        const double end = tithi_end(start + 1e-6);
        if (end - start < 1.0) {
            ++shortDays;
            const double from = start + 0.02;
            EXPECT_NEAR(tithi_end(from), end, 1e-7);
            EXPECT_NEAR(tithi_begin(end - 0.02), start, 1e-7);
            expectBoundary(SEARCHES[0], from, tithi_end(from));
        }
        start = end;
    }
    EXPECT_GT(shortDays, 10);
}

TEST_P(ElementSearch, NewAndFullMoonTurns) {
    // From a day in lunar day 14, its end is new moon; from 29, full moon.
    double jd = 2454905.3;
    while (ttithi(jd) != 14) jd += 0.5;
    const double newMoon = tithi_end(jd);
    EXPECT_EQ(ttithi(newMoon - 1e-7), 14);
    EXPECT_EQ(ttithi(newMoon + 1e-7), 15);
    EXPECT_EQ(tkarana(newMoon - 1e-7), 9);  // last of the fixed karanas 7, 8, 9
    EXPECT_EQ(tkarana(newMoon + 1e-7), 10);
    EXPECT_EQ(tkarana(newMoon - 0.75), 8);
    while (ttithi(jd) != 29) jd += 0.5;
    const double fullMoon = tithi_end(jd);
    EXPECT_EQ(ttithi(fullMoon - 1e-7), 29);
    EXPECT_EQ(ttithi(fullMoon + 1e-7), 0);
}

INSTANTIATE_TEST_SUITE_P(GeocentricAndTopocentric, ElementSearch, ::testing::Values(0, 1));

}  // namespace
}  // namespace almacore
