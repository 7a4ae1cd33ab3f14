// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include "core/calendar/special_days.h"

namespace kirevan {

struct SettingsInForce;
struct StringTables;
class YearDataCache;

// What the month view and the export read: the settings in force, the
// program's texts, the year data and the two display options.
struct CalendarSources {
    const SettingsInForce& settings;
    const StringTables& strings;
    const YearDataCache& cache;
    bool showTithis = true;
    bool showSpecialDates = true;
};

// One day of the shown month as the calendar writes it.
struct CalendarDay {
    QString sunrise;  // time text, dashes when the sun does not rise
    QString sunset;
    SpecialDay special = SpecialDay::None;  // None unless special dates are shown
    QString specialName;
    QString tithi;  // lunar day at sunrise; empty unless shown and known
};

// The ceremony times come from the sun engine for the place in force; the
// lunar data from the year cache, when it holds the date's year (without
// the almanac library it holds none, and no lunar data is shown).
CalendarDay calendarDay(const QDate& date, const CalendarSources& sources);

}  // namespace kirevan
