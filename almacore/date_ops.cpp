// SPDX-License-Identifier: GPL-3.0-or-later
#include "date_ops.h"

namespace almacore {

void DateOps::getJulGregYearData(long year, long& firstDay, int months[13], bool julian) {
    const long y = year;
    long n;
    // Integer division truncates toward zero; the negative branch shifts the operands so
    // both branches count leap days as a floor would.
    if (y >= 0) {
        n = 365 * y + y / 4;
        if (!julian) n = n - y / 100 + y / 400;
    } else {
        n = 365 * y + (y - 3) / 4;
        if (!julian) n = n + (99 - y) / 100 + (y - 399) / 400;
    }
    if (julian) n -= 2;
    for (int i = 0; i < 13; ++i) months[i] = MONTH_DAYS[i];
    if (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0 || julian)) {
        months[1] = 29;
        n -= 1;
    }
    firstDay = n + 1721061;
}

int DateOps::getCalendarData(long year, long days[2], int months[13], int calType) {
    for (int i = 0; i < 13; ++i) months[i] = 0;
    if (calType != GREGORIAN && calType != JULIAN) return -1;
    getJulGregYearData(year, days[0], months, calType == JULIAN);
    long length = 0;
    for (int i = 0; i < 13; ++i) length += months[i];
    days[1] = days[0] + length;
    return 0;
}

long DateOps::dmyToDay(int day, int month, long year, int calType) {
    long days[2];
    int months[13];
    if (getCalendarData(year, days, months, calType) != 0) return 0;
    long n = days[0];
    // The walk stops at the end of the table, so a month beyond 13 cannot read past it.
    for (int i = 0; i < month - 1 && i < 13; ++i) n += months[i];
    return n + day - 1;
}

void DateOps::dayToDmy(long n, int& day, int& month, long& year, int calType) {
    long days[2];
    int months[13];
    long y = (n - 1721060) / 365;
    for (;;) {
        if (getCalendarData(y, days, months, calType) != 0) {
            day = -1;
            return;
        }
        if (days[0] > n) {
            --y;
        } else if (days[1] <= n) {
            ++y;
        } else {
            break;
        }
    }
    long rest = n - days[0];
    int m = 0;
    while (months[m] <= rest) {
        rest -= months[m];
        ++m;
    }
    day = static_cast<int>(rest) + 1;
    month = m + 1;
    year = y;
}

}  // namespace almacore
