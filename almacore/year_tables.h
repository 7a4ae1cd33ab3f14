// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list2.h"

// The per-day tables of one computation. Index k stands for the civil date
// JDN(1 January of the year) + k - 34.
namespace almacore {

constexpr int MAX_YEARS = 5;
constexpr int YEAR_TABLE_SIZE = MAX_YEARS * 366 + 100;  // 1930: indices 0 ... 1929
constexpr int FIRST_DAY_OFFSET = 34;                    // index of 1 January
constexpr int DAY_NUMBER_OFFSET = 31;                   // index = public day number + 31

struct YearTables {
    double r_sunrise[YEAR_TABLE_SIZE]{};   // negated start of day when the Sun does not rise
    double r_sunset[YEAR_TABLE_SIZE]{};    // likewise
    double r_moonrise[YEAR_TABLE_SIZE]{};  // -1.0 when the Moon does not rise
    double r_moonset[YEAR_TABLE_SIZE]{};   // -1.0 when it does not set
    double r_muhurta[YEAR_TABLE_SIZE]{};   // start of the pre-dawn interval
    double dstAdj[YEAR_TABLE_SIZE]{};      // 0 or 1/24 day
    double r_moonlon[YEAR_TABLE_SIZE]{};   // at sunrise, degrees, tropical
    double r_sunlon[YEAR_TABLE_SIZE]{};
    int r_tithi[YEAR_TABLE_SIZE]{};
    int r_tithi_muhurta[YEAR_TABLE_SIZE]{};
    int r_naksatra[YEAR_TABLE_SIZE]{};
    int r_yoga[YEAR_TABLE_SIZE]{};
    int r_sankranti[YEAR_TABLE_SIZE]{};
    int r_masa[YEAR_TABLE_SIZE]{};     // 1 ... 12, 13 for a leap month, 0 unassigned
    int r_weekday[YEAR_TABLE_SIZE]{};  // 0 = Sunday
    int r_fast[YEAR_TABLE_SIZE]{};     // fast kind of the fasting-day analysis
    int r_faste[YEAR_TABLE_SIZE]{};    // fast kind attached by the event rules
    List2 r_special[YEAR_TABLE_SIZE];

    // Back to the state at load: every value zero, every list empty.
    void clear();
};

// Those of the calling thread.
YearTables& yearTables();

inline bool isTableIndex(long k) {
    return k >= 0 && k < YEAR_TABLE_SIZE;
}

// The bounds of a computation of `years` years (1 ... 5).
struct YearBounds {
    int N99;  // last computed day
    int N98;
    int N66;
    int N55;  // last day of the fasting and event passes
    int N40;  // their count: days 16 ... N55

    explicit constexpr YearBounds(int years)
        : N99(366 * years + 99),
          N98(366 * years + 98),
          N66(366 * years + 66),
          N55(366 * years + 55),
          N40(366 * years + 40) {}
};

}  // namespace almacore
