// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/month_layout.h"

namespace kirevan {

// Builds the month grid from one number: monthOffset() turns the weekday of the 1st into its cell,
// and layoutMonth() dates every cell by its distance from that one.
int monthOffset(const QDate& firstOfMonth) {
    // Qt counts Monday = 1 .. Sunday = 7; the grid's rule counts Sunday = 1.
    const int d = firstOfMonth.dayOfWeek() % 7 + 1;
    // Monday gives d = 2 and o = 0, moved to 7; Sunday gives d = 1 and o = -1, moved to 6.
    int o = d - 2;
    if (o < 1) o += 7;
    return o;
}

MonthLayout layoutMonth(const QDate& month, const QDate& today) {
    MonthLayout layout;
    layout.first = QDate(month.year(), month.month(), 1);
    layout.offset = monthOffset(layout.first);
    layout.days = layout.first.daysInMonth();
    const bool currentMonth = today.year() == month.year() && today.month() == month.month();
    for (int c = 0; c < kGridCells; ++c) {
        MonthCell& cell = layout.cells[c];
        cell.date = layout.first.addDays(c - layout.offset);
        cell.inMonth = c >= layout.offset && c < layout.offset + layout.days;
        cell.weekend = isWeekendColumn(c % kGridColumns);
        cell.today = cell.inMonth && currentMonth && cell.date == today;
    }
    return layout;
}

}  // namespace kirevan
