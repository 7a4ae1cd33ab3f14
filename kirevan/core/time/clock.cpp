// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/time/clock.h"

#include <QDateTime>

namespace kirevan {

// Reads the system clock once and splits that single QDateTime, so the date and time cannot
// straddle midnight between two reads.
DateTime SystemClock::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime tm = t.time();
    return EncodeDateTime({d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(), tm.msec()});
}

}  // namespace kirevan
