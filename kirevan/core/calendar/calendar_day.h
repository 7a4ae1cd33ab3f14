// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

#include "core/calendar/special_days.h"
#include "core/sun/zone_in_force.h"

namespace kirevan {

struct SettingsInForce;
struct SettingsModel;
struct StringTables;
class YearDataCache;

// What the month view and the export read: the settings in force, the
// program's texts, the year data and the two display options.
struct CalendarSources {
    CalendarSources(const SettingsInForce& settings, const StringTables& strings, const YearDataCache& cache,
                    bool showTithis = true, bool showSpecialDates = true,
                    std::optional<SystemDaylightSaving> systemDaylightSaving = std::nullopt)
        : settings(settings),
          strings(strings),
          cache(cache),
          showTithis(showTithis),
          showSpecialDates(showSpecialDates),
          systemDaylightSaving(std::move(systemDaylightSaving)) {}

    const SettingsInForce& settings;
    const StringTables& strings;
    const YearDataCache& cache;
    bool showTithis = true;
    bool showSpecialDates = true;
    // Daylight saving from the computer's clock (SettingsModel's); none: every
    // date is in the settings' TimeZone.
    std::optional<SystemDaylightSaving> systemDaylightSaving;

    // The zone the times of `date` are in.
    double zoneOn(const QDate& date) const;
};

// What the calendar window and kirevan-cli export read for the settings in
// force: the place and time format, Show Tithis, Show Special Dates and
// daylight saving from the computer's clock.
CalendarSources calendarSources(const SettingsModel& model, const StringTables& strings, const YearDataCache& cache);

// One day of the shown month as the calendar writes it.
struct CalendarDay {
    QString sunrise;  // time text, dashes when the sun does not rise
    QString sunset;
    // A time falls on the next day ("24:02", "12:02AM+1") or the day before
    // ("23:48−1"): the view explains the mark.
    bool otherDayTime = false;
    SpecialDay special = SpecialDay::None;  // None unless special dates are shown
    QString specialName;
    QString tithi;  // lunar day at sunrise; empty unless shown and known
};

// The ceremony times come from the sun engine for the place in force, in
// the zone in force on that date; the
// lunar data from the year cache, when it holds the date's year (without
// the almanac library it holds none, and no lunar data is shown).
CalendarDay calendarDay(const QDate& date, const CalendarSources& sources);

}  // namespace kirevan
