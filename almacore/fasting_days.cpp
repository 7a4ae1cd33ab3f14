// SPDX-License-Identifier: GPL-3.0-or-later
#include "fasting_days.h"

#include <cmath>

#include "almanac_elements.h"
#include "year_tables.h"

namespace almacore {
namespace {

// Eleventh and twelfth lunar days of the two halves of the month.
bool isEleventh(int tithi) {
    return tithi == 10 || tithi == 25;
}
bool isTwelfth(int tithi) {
    return tithi == 11 || tithi == 26;
}

void markDay(YearTables& y, int i) {
    const auto t = [&y](int k) { return y.r_tithi[k]; };
    double* const r_sunrise = y.r_sunrise;
    double* const r_sunset = y.r_sunset;
    int* const r_fast = y.r_fast;
    const int* const r_tithi_muhurta = y.r_tithi_muhurta;
    const int* const r_naksatra = y.r_naksatra;

    // Sunrise and sunset positive for the mid-day tests; signs restored at the end.
    const bool riseNegative = r_sunrise[i] < 0;
    const bool setNegative = r_sunset[i] < 0;
    r_sunrise[i] = std::fabs(r_sunrise[i]);
    r_sunset[i] = std::fabs(r_sunset[i]);

    // 2. The eleventh day prevailed at no sunrise.
    if ((t(i - 1) == 9 && t(i) == 11) || (t(i - 1) == 24 && t(i) == 26)) r_fast[i] = 1;

    // 3. Eleventh day at sunrise; if it had not begun at the pre-dawn instant, the fast
    //    moves to the next day.
    if (isEleventh(t(i))) {
        r_fast[i] = 1;
        if (r_tithi_muhurta[i] != t(i)) {
            r_fast[i] = 0;
            r_fast[i + 1] = 1;
        }
    }

    // 4. Eleventh day at two sunrises.
    if (isEleventh(t(i - 1)) && r_fast[i] == 1 && isEleventh(t(i))) {
        r_fast[i - 1] = 0;
        r_fast[i] = 2;
    }

    // 5. Twelfth day at two sunrises.
    if (isEleventh(t(i - 1)) &&
        ((t(i) == 11 && t(i + 1) == 11) || (t(i) == 26 && t(i + 1) == 26))) {
        r_fast[i - 1] = 0;
        r_fast[i] = 3;
    }

    // 6. Twelfth day skipped.
    if ((t(i - 1) == 10 && t(i) == 12) || (t(i - 1) == 25 && t(i) == 27)) r_fast[i - 1] = 4;

    // 7. New-moon or full-moon day at two sunrises: the twelfth day before it.
    if ((t(i) == 14 && t(i + 1) == 14) || (t(i) == 29 && t(i + 1) == 29)) {
        for (int j = i - 1; j >= i - 4 && j > 1; --j) {
            if (isTwelfth(t(j))) {
                if (r_fast[j - 1] == 1) r_fast[j - 1] = 0;
                r_fast[j] = 5;
            }
        }
    }

    // 8. Twelfth bright day with a mansion at two sunrises.
    if (t(i) == 26 && r_naksatra[i] == r_naksatra[i + 1]) {
        int kind = 0;
        switch (r_naksatra[i]) {
        case 6:
            if (ttithi(r_sunset[i]) == 26) kind = 6;
            break;
        case 3:
            if (ttithi(r_sunset[i]) == 26) kind = 7;
            break;
        case 7:
            if (ttithi(r_sunset[i]) == 26) kind = 8;
            break;
        case 21:
            if (ttithi(r_sunrise[i] + (r_sunset[i] - r_sunrise[i]) / 2) == 26) kind = 9;
            break;
        default: break;
        }
        if (kind != 0) {
            if (r_fast[i - 1] > 0) r_fast[i - 1] = 0;
            r_fast[i] = kind;
        }
    }

    // 9.
    if (riseNegative) r_sunrise[i] = -r_sunrise[i];
    if (setNegative) r_sunset[i] = -r_sunset[i];
}

}  // namespace

void markFastingDays(int years) {
    const YearBounds b(years);
    YearTables& y = yearTables();
    for (int k = 1; k <= b.N40; ++k) markDay(y, k + 15);
}

}  // namespace almacore
