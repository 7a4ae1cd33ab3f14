// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/time/date_time.h"

#include <cmath>
#include <cstdlib>

namespace kirevan {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: April 1 gives (153 * 1 + 2) / 5 + 1 - 1 = 31. For m > 2 the -3 wraps as
    // unsigned, and the sum wraps back.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of daysFromCivil; both must keep the same March-based year and the same 719468 shift.
void civilFromDays(long long z, int* y, int* m, int* d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (*m <= 2));
}

// daysFromCivil(1899, 12, 30) is -25569, so adding this makes that date day 0.
constexpr long long kEpochOffset = 25569;  // 1970-01-01 as a day count since 1899-12-30
constexpr double kMsPerDay = 86400000.0;

}  // namespace

DateTime EncodeDate(int year, int month, int day) {
    return {static_cast<double>(daysFromCivil(year, month, day) + kEpochOffset)};
}

DateTime EncodeDateTime(const DateParts& p) {
    // The time of day becomes a fraction of a day: 06:00 is 21600000 ms, or 0.25.
    const double time = (p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 + p.millisecond) / kMsPerDay;
    return {EncodeDate(p.year, p.month, p.day).value + time};
}

DateParts DecodeDateTime(DateTime dt) {
    double days = std::floor(dt.value);
    // Rounding matters because the fraction is inexact; truncating could turn 12:00:00.000 into
    // 11:59:59.999.
    long long ms = std::llround((dt.value - days) * kMsPerDay);
    // A fraction within half a millisecond of midnight rounds up to a full day. Without this carry
    // the hour would come out as 24.
    if (ms >= 86400000LL) {
        ms -= 86400000LL;
        days += 1;
    }
    DateParts p;
    civilFromDays(static_cast<long long>(days) - kEpochOffset, &p.year, &p.month, &p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

QDate dateOf(DateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    return QDate(p.year, p.month, p.day);
}

// Negative when `to` is earlier than `from`.
long long millisecondsBetween(DateTime from, DateTime to) { return std::llround((to.value - from.value) * kMsPerDay); }

int wholeSecondsBetween(DateTime a, DateTime b) {
    // The order of the arguments doesn't matter, and 1999 ms counts as 1 second.
    return static_cast<int>(std::llabs(millisecondsBetween(a, b)) / 1000);
}

}  // namespace kirevan
