// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/system_zone_note.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>

#include "core/sun/zone_in_force.h"
#include "core/text/string_tables.h"

namespace kirevan {

// Explains in words whether the computer's zone suits a location, printing both offsets when it
// does not.
QString utcOffsetText(int seconds) {
    // The sign is printed separately: -1800 gives 30 minutes and "-00:30", where a signed hour of
    // 0 would lose the minus.
    const int minutes = std::abs(seconds) / 60;
    return QString::asprintf("%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

QString systemZoneNote(double zoneHours, const QTimeZone& system, const QDate& date, const StringTables& strings) {
    const QString id = QString::fromUtf8(system.id());
    switch (systemZoneFit(zoneHours, system, date)) {
        case SystemZoneFit::Applies: return strings.text(Text::SystemZoneApplies).arg(id);
        case SystemZoneFit::Unknown: return strings.text(Text::SystemZoneUnknown);
        case SystemZoneFit::OtherZone: break;
    }
    // A zone that is not finite also arrives here as OtherZone; rounding it has no defined result,
    // so 0 stands in.
    const int zone = std::isfinite(zoneHours) ? static_cast<int>(std::lround(zoneHours * 3600)) : 0;
    const QDateTime noon(date, QTime(12, 0), Qt::OffsetFromUTC, zone);
    return strings.text(Text::SystemZoneOther)
        .arg(utcOffsetText(zone), id, utcOffsetText(system.standardTimeOffset(noon)));
}

}  // namespace kirevan
