// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "core/sun/sun_event_instant.h"

namespace kirevan {

// An encoded sun time as the calendar shows it: "05:48:02", " 6:15PM",
// dashes when there is no such event.
QString sunTimeText(double v, int timeAccuracy, int twelveHourClock);

// The same for an engine value read with its date (sunEventTimes), so that a
// time on another calendar day cannot be taken for one of the shown date:
// the next day's 00:02 is "24:02" on the 24-hour clock and "12:02AM+1" on
// the 12-hour one; the day before's 23:48 is "23:48\u22121" and
// "11:48PM\u22121". A time of the date itself is sunTimeText's.
QString sunEventText(double v, const std::optional<SunEventTime>& t, int timeAccuracy, int twelveHourClock);

// Whether sunEventText marks the time as one of another day.
inline bool isOtherDay(const std::optional<SunEventTime>& t) { return t && t->dayOffset != 0; }

}  // namespace kirevan
