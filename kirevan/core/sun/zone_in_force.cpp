// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/zone_in_force.h"

#include <QDateTime>
#include <cmath>

namespace kirevan {
namespace {

int zoneSeconds(double zoneHours) { return static_cast<int>(std::lround(zoneHours * 3600)); }

// The instant a wall-clock time of the location's standard time stands for.
QDateTime atStandardTime(const QDate& date, const QTime& time, int zone) {
    return QDateTime(date, time, Qt::OffsetFromUTC, zone);
}

}  // namespace

SystemZoneFit systemZoneFit(double zoneHours, const QTimeZone& system, const QDate& date) {
    if (!system.isValid() || !date.isValid()) return SystemZoneFit::Unknown;
    if (!std::isfinite(zoneHours)) return SystemZoneFit::OtherZone;
    const int zone = zoneSeconds(zoneHours);
    const QDateTime noon = atStandardTime(date, QTime(12, 0), zone);
    if (system.standardTimeOffset(noon) == zone) return SystemZoneFit::Applies;
    // Winter time as a negative saving: in force now, or from the next change.
    if (system.daylightTimeOffset(noon) < 0 && system.offsetFromUtc(noon) == zone) return SystemZoneFit::Applies;
    if (system.hasTransitions()) {
        const QTimeZone::OffsetData next = system.nextTransition(noon);
        if (next.atUtc.isValid() && next.atUtc < noon.addDays(366) && next.daylightTimeOffset < 0 &&
            next.offsetFromUtc == zone)
            return SystemZoneFit::Applies;
    }
    return SystemZoneFit::OtherZone;
}

double zoneInForce(double zoneHours, bool dst, bool automatic, const QTimeZone& system, const QDate& date) {
    if (!automatic || systemZoneFit(zoneHours, system, date) != SystemZoneFit::Applies)
        return zoneHours + (dst ? 1.0 : 0.0);
    const int zone = zoneSeconds(zoneHours);
    const int saving = system.offsetFromUtc(atStandardTime(date, QTime(12, 0), zone)) - zone;
    return zoneHours + saving / 3600.0;
}

double SystemDaylightSaving::offsetAt(DateTime wallClock) const {
    const QDate date = dateOf(wallClock);
    if (systemZoneFit(zoneHours, system, date) != SystemZoneFit::Applies) return zoneOn(date);
    const DateParts p = DecodeDateTime(wallClock);
    // Read as standard time the instant is right on either side of a change;
    // in the hour an autumn night has twice it is the second of the two.
    const int zone = zoneSeconds(zoneHours);
    const QDateTime instant = atStandardTime(date, QTime(p.hour, p.minute, p.second, p.millisecond), zone);
    return zoneHours + (system.offsetFromUtc(instant) - zone) / 3600.0;
}

}  // namespace kirevan
