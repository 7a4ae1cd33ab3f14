// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Times for scripts and people. A wall-clock time of a zone `zoneHours` east
// of UT: "+05:45" (the offset, to the minute), "2026-12-15T06:36:27+05:45"
// (ISO 8601 local), "2026-12-15T00:51:27Z" (the instant in UTC).

#include <QString>

#include "core/time/date_time.h"

namespace kirevan::cli {

QString offsetText(double zoneHours);
QString isoLocal(DateTime wallClock, double zoneHours);
QString isoUtc(DateTime wallClock, double zoneHours);
// "2026-12-15 06:36:27"
QString plainDateTime(DateTime wallClock);

// ISO 8601 writes years of four digits: whether the local time or its
// instant in UTC falls after the year 9999.
bool pastYear9999(DateTime wallClock, double zoneHours);

}  // namespace kirevan::cli
