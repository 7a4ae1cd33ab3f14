// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QTimeZone>

namespace kirevan {

struct StringTables;

// For the tool tips of "Daylight Saving from System Clock": whether the
// computer's zone gives the daylight saving of a location of standard zone
// `zoneHours` on `date`, and when not, why.
QString systemZoneNote(double zoneHours, const QTimeZone& system, const QDate& date, const StringTables& strings);

// An offset from UT as "+05:30", "-03:00", "+00:00".
QString utcOffsetText(int seconds);

}  // namespace kirevan
