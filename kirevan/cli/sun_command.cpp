// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli sun: the sun timing engine's answer for one date and place.

#include <QDate>
#include <cmath>
#include <optional>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/sun/sun_event_instant.h"
#include "core/sun/sun_time_text.h"
#include "core/sun/sun_times.h"

namespace kirevan::cli {
namespace {

QString encoded(double v) {
    return std::isnan(v) ? QStringLiteral("nan") : QString::asprintf("%.17g", v);
}

// The decoded time, read with the date's other value: a negative sunrise is
// one of the evening before, a sunset brought back from past midnight one of
// the day after.
QString shown(double v, const std::optional<SunEventTime>& t, int accuracy) {
    if (!t || t->dayOffset == 0) return sunTimeText(v, accuracy, 0);
    const QString time = accuracy == 0
                             ? QString::asprintf("%02d:%02d:%02d", t->time.hour, t->time.minute, t->time.second)
                             : QString::asprintf("%02d:%02d", t->time.hour, t->time.minute);
    return time + (t->dayOffset < 0 ? QStringLiteral(" (the day before)") : QStringLiteral(" (the day after)"));
}

}  // namespace

int sunCommand(const QStringList& args) {
    if (args.size() != 4 && args.size() != 5)
        return usageError(QStringLiteral("sun takes DATE LAT LON TZ [ACCURACY], not %1 arguments")
                              .arg(args.size()));
    const QDate date = QDate::fromString(args[0], QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return usageError(QStringLiteral("date '%1' is not a valid date (YYYY-MM-DD)").arg(args[0]));
    const auto lat = latitude(args[1]);
    if (!lat) return kUsageError;
    const auto lon = longitude(args[2]);
    if (!lon) return kUsageError;
    const auto zone = cli::zone(args[3]);
    if (!zone) return kUsageError;
    int accuracy = 0;
    if (args.size() == 5) {
        if (args[4] != QLatin1String("0") && args[4] != QLatin1String("1"))
            return usageError(QStringLiteral("accuracy '%1' is neither 0 nor 1").arg(args[4]));
        accuracy = args[4].toInt();
    }

    const SunTimes t = ComputeSunTimes(date.day(), date.month(), date.year(), *zone, *lon, *lat, accuracy);
    const SunEventTimes at = sunEventTimes(t);
    print(QStringLiteral("sunrise=%1 sunset=%2").arg(encoded(t.sunrise), encoded(t.sunset)));
    print(QStringLiteral("sunrise %1 sunset %2")
              .arg(shown(t.sunrise, at.sunrise, accuracy), shown(t.sunset, at.sunset, accuracy)));
    return 0;
}

}  // namespace kirevan::cli
