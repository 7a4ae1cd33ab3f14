// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar_months.h"

#include "year_tables.h"

namespace almacore {
namespace {

constexpr int LEAP_MONTH = 13;

// The month tables of the calling thread's computation.
class Months {
public:
    explicit Months(int years) : y_(yearTables()), b_(years) {}

    void numberMonths();
    void markLeapMonths();

private:
    int t(int k) const { return y_.r_tithi[k]; }

    bool isNewMoonDay(int d) const {
        return (t(d) == 14 && t(d - 1) <= 13) || (t(d) == 13 && t(d + 1) == 15);
    }

    // The day after a full moon: the first day of a month.
    bool isMonthStart(int d) const {
        return (t(d) == 0 && t(d - 1) != 0) || (t(d - 1) == 29 && t(d) == 1);
    }

    YearTables& y_;
    const YearBounds b_;
    int* const r_masa = y_.r_masa;
    const int* const r_sankranti = y_.r_sankranti;
};

// A month runs from the day after a full moon through the following full-moon day and
// takes its number from the Sun's sign on its new-moon day.
void Months::numberMonths() {
    const YearBounds& b = b_;
    int d = 2;
    while (d <= b.N98) {
        if (!isNewMoonDay(d)) {
            ++d;
            continue;
        }
        const int M = r_sankranti[d] + 1;
        r_masa[d] = M;
        const int tithi = t(d);
        for (int j = d - 1; j > 1 && t(j) <= tithi; --j) r_masa[j] = M;
        int j = d + 1;
        for (; j < b.N98 && t(j) >= tithi; ++j) r_masa[j] = M;
        d = j;  // the day where the forward walk stopped is examined next
    }
}

void Months::markLeapMonths() {
    const YearBounds& b = b_;
    for (int d = 2; d <= b.N98; ++d) {
        if (!isMonthStart(d) || r_masa[d] == 0 || r_masa[d] != r_masa[d - 1]) continue;
        int e = d;
        while (e < b.N99 && r_masa[e] == r_masa[d]) ++e;
        const int step = r_masa[e] - r_masa[d];
        // The month that follows must continue the numbering: the next number, or 1
        // after 12 (-11). The written rule also accepts +11.
        if (r_masa[d] == LEAP_MONTH || (step != 1 && step != 11 && step != -11)) {
            // Not a leap month: this month takes the next number.
            int N = r_masa[d] + 1;
            if (N == 13) N = 1;
            const int repeated = r_masa[d - 1];
            for (int j = d; j < b.N66 && r_masa[j] == repeated; ++j) r_masa[j] = N;
        } else {
            // A leap month, reckoned from new moon to new moon.
            for (int j = d - 1; j > 1 && t(j) != 14 && !(t(j) == 13 && t(j + 1) == 15); --j)
                r_masa[j] = LEAP_MONTH;
            for (int j = d; j < b.N99 && t(j) != 15 && !(t(j - 1) == 14 && t(j) == 16); ++j)
                r_masa[j] = LEAP_MONTH;
        }
    }
}

}  // namespace

void assignLunarMonths(int years) {
    Months months(years);
    months.numberMonths();
    months.markLeapMonths();
}

}  // namespace almacore
