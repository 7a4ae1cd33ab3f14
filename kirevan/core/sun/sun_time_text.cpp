// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/sun_time_text.h"

#include <cmath>

#include "core/sun/sun_times.h"

namespace kirevan {

QString sunTimeText(double v, int timeAccuracy, int twelveHourClock) {
    const bool seconds = timeAccuracy == 0;
    if (std::isnan(v) || v < 0) return seconds ? QStringLiteral("--:--:--") : QStringLiteral("--:--");
    const ClockTime t = decodeSunTime(v);
    if (twelveHourClock == 0) {
        return seconds ? QString::asprintf("%02d:%02d:%02d", t.hour, t.minute, t.second)
                       : QString::asprintf("%02d:%02d", t.hour, t.minute);
    }
    const int hour12 = (t.hour + 11) % 12 + 1;
    const char* half = t.hour <= 11 ? "AM" : "PM";
    return seconds ? QString::asprintf("%2d:%02d:%02d%s", hour12, t.minute, t.second, half)
                   : QString::asprintf("%2d:%02d%s", hour12, t.minute, half);
}

}  // namespace kirevan
