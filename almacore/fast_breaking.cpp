// SPDX-License-Identifier: GPL-3.0-or-later
#include "fast_breaking.h"

#include <cmath>
#include <cstdio>

#include "cal_date.h"
#include "element_search.h"
#include "year_tables.h"

namespace almacore {
namespace {

bool isTwelfth(int tithi) {
    return tithi == 11 || tithi == 26;
}

// hours * 100 + minutes of the local clock time of jd.
int clockTime(double jd) {
    const double v = calDate(jd);
    return static_cast<int>(std::round((v - std::floor(v)) * 10000));
}

}  // namespace

int fastBreakingWindow(int i) {
    if (i < 1 || i >= YEAR_TABLE_SIZE) return 0;
    const YearTables& y = yearTables();
    const int kind = y.r_fast[i - 1];
    if (kind <= 0) return 0;

    // The first third of the daytime.
    const double s0 = y.r_sunrise[i];
    double s = s0;
    double e = s0 + (y.r_sunset[i] - s0) / 3;

    const bool twelfth = isTwelfth(y.r_tithi[i]);
    double tithiEnd = 0;
    if (twelfth) {
        // Not before the first quarter of the twelfth lunar day is over, and not after
        // its end.
        const double begin = tithi_begin(s0);
        tithiEnd = tithi_end(s0);
        const double q = begin + (tithiEnd - begin) / 4;
        if (q > s && q < e) s = q;
        if (e > tithiEnd) e = tithiEnd;
    }
    if (kind > 5) {
        // Fasts kept for a lunar mansion end with it.
        const double naksatraEnd = naksatra_end(s0);
        if (twelfth && naksatraEnd < tithiEnd) {
            s = naksatraEnd;
        } else if (kind == 6 || kind == 8) {
            s = naksatraEnd;
        } else if (kind == 7 || kind == 9) {
            e = naksatraEnd;
        }
    }
    if (s > e) {
        std::fputs("Warning!!!", stdout);
        std::fflush(stdout);
    }
    const int start = clockTime(s + y.dstAdj[i]);
    const int end = clockTime(e + y.dstAdj[i]);
    return start * 10000 + end;
}

}  // namespace almacore
