// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/sun_time_text.h"

#include <cmath>

#include "core/sun/sun_times.h"

namespace kirevan {
namespace {

// Turns encoded sun times into display text on a 24-hour or 12-hour clock. sunEventText handles
// times of another calendar day and passes the rest to sunTimeText, which prints dashes for NaN or
// negative values; both format through clockText.
QString clockText(const ClockTime& t, bool seconds, int twelveHourClock) {
    if (twelveHourClock == 0) {
        return seconds ? QString::asprintf("%02d:%02d:%02d", t.hour, t.minute, t.second)
                       : QString::asprintf("%02d:%02d", t.hour, t.minute);
    }
    // Maps 0 to 12 and 13 to 1, while 12 stays 12; a plain % 12 would print noon and midnight as
    // 0.
    const int hour12 = (t.hour + 11) % 12 + 1;
    const char* half = t.hour <= 11 ? "AM" : "PM";
    return seconds ? QString::asprintf("%2d:%02d:%02d%s", hour12, t.minute, t.second, half)
                   : QString::asprintf("%2d:%02d%s", hour12, t.minute, half);
}

}  // namespace

QString sunTimeText(double v, int timeAccuracy, int twelveHourClock) {
    const bool seconds = timeAccuracy == 0;
    if (std::isnan(v) || v < 0) return seconds ? QStringLiteral("--:--:--") : QStringLiteral("--:--");
    return clockText(decodeSunTime(v), seconds, twelveHourClock);
}

QString sunEventText(double v, const std::optional<SunEventTime>& t, int timeAccuracy, int twelveHourClock) {
    if (!isOtherDay(t)) return sunTimeText(v, timeAccuracy, twelveHourClock);
    const bool seconds = timeAccuracy == 0;
    // Hour 0 of the next day becomes 24, so no "+1" is needed here.
    if (t->dayOffset > 0 && twelveHourClock == 0)
        return clockText({t->time.hour + 24, t->time.minute, t->time.second}, seconds, 0);
    return clockText(t->time, seconds, twelveHourClock) +
           (t->dayOffset > 0 ? QStringLiteral("+1") : QStringLiteral("\u22121"));
}

}  // namespace kirevan
