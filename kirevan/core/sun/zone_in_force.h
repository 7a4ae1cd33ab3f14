// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QTimeZone>

#include "core/time/date_time.h"

namespace kirevan {

// Whether this computer's time zone can tell a location's daylight saving.
enum class SystemZoneFit {
    Applies,    // the location's standard zone is the computer's
    Unknown,    // the computer's zone is not known
    OtherZone,  // the location keeps another zone than the computer
};

// Judged on `date` at noon of the location's standard time. The computer's
// zone fits when its standard offset is `zoneHours`, or, for a zone whose
// winter time counts as a negative daylight saving (Europe/Dublin keeps
// summer time as its standard), when that winter offset is.
SystemZoneFit systemZoneFit(double zoneHours, const QTimeZone& system, const QDate& date);

// The zone in force on `date` in hours east of UT: the location's standard
// zone `zoneHours` plus the daylight saving that applies. With `automatic`
// (the AutoDaylightSaving setting) and the computer's zone fitting, that is
// the computer's clock at noon of that date: the clocks change at night, and
// a date's ceremonies come after its night. Otherwise the location's box
// decides, and the result is exactly zoneHours + (dst ? 1 : 0), the zone
// the program has always computed with.
double zoneInForce(double zoneHours, bool dst, bool automatic, const QTimeZone& system, const QDate& date);

// A location's zone with the AutoDaylightSaving setting on.
struct SystemDaylightSaving {
    double zoneHours = 0;  // the location's standard zone
    bool dst = false;      // its daylight-saving box, for when the computer's zone does not fit
    QTimeZone system;      // the computer's zone

    double zoneOn(const QDate& date) const { return zoneInForce(zoneHours, dst, true, system, date); }
    // The clock's offset at a wall-clock instant (hours east of UT), which
    // differs from zoneOn() in the night of a change: spans across it are
    // an hour shorter or longer than the wall clock says.
    double offsetAt(DateTime wallClock) const;
};

}  // namespace kirevan
