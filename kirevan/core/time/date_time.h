// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's date-time: days since 1899-12-30 with the time of day as the
// fraction. Ceremony arithmetic (one-millisecond tolerance, whole seconds
// left) is defined on this number, so it is kept as the double itself.

#include <QDate>

namespace kirevan {

struct DateTime {
    double value = 0;  // 0 also stands for "not found"

    bool isNull() const { return value == 0; }
    friend bool operator==(DateTime a, DateTime b) { return a.value == b.value; }
};

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

constexpr double kOneMillisecond = 1.0 / 86400000.0;  // in days

// Valid for dates from 1899-12-30 on, the only ones the clock ever sees.
DateTime EncodeDateTime(const DateParts& p);
DateTime EncodeDate(int year, int month, int day);
// Rounds the fraction to the millisecond, as the platform type did.
DateParts DecodeDateTime(DateTime dt);

// The calendar date of a date-time.
QDate dateOf(DateTime dt);

inline DateTime addDays(DateTime dt, double days) { return {dt.value + days}; }

// The span from `from` to `to` in whole milliseconds. Instants are whole
// milliseconds, but near 40000 days a double difference is off by a few
// nanoseconds either way, which must not decide a one-millisecond test nor
// cost a whole second.
long long millisecondsBetween(DateTime from, DateTime to);

// True when `a` lies before `b` by more than one millisecond.
inline bool isBeforeByMoreThanAMillisecond(DateTime a, DateTime b) { return millisecondsBetween(a, b) > 1; }

// Whole seconds between two instants, truncated.
int wholeSecondsBetween(DateTime a, DateTime b);

}  // namespace kirevan
