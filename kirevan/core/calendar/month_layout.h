// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <array>

namespace kirevan {

// The month grid: 6 rows of 7 cells, Monday first. Cell c sits in column
// c % 7 (5 and 6 are Saturday and Sunday) and row c / 7.
constexpr int kGridColumns = 7;
constexpr int kGridRows = 6;
constexpr int kGridCells = kGridColumns * kGridRows;

inline bool isWeekendColumn(int column) { return column >= 5; }

// The column of the month's first day, counted so that a month never starts
// in column 0 of the first row: Tuesday..Sunday give 1..6, Monday gives 7 (the
// whole first row then shows the end of the month before). Always 1..7.
int monthOffset(const QDate& firstOfMonth);

struct MonthCell {
    QDate date;            // the day the cell shows
    bool inMonth = false;  // false: a grey day of the month before or after
    bool weekend = false;  // Saturday or Sunday column
    bool today = false;    // marked: only in the current month
};

struct MonthLayout {
    QDate first;     // the 1st of the month shown
    int offset = 0;  // cell of the 1st
    int days = 0;    // days in the month
    std::array<MonthCell, kGridCells> cells;
};

// The grid of the month that contains `month`; `today` gets the today mark
// when it lies in that month.
MonthLayout layoutMonth(const QDate& month, const QDate& today);

}  // namespace kirevan
