// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

#include "core/time/clock.h"

namespace kirevan {

// The clock's wall-clock time as a local QDateTime, to the second: when a
// calendar was last written or synchronised.
inline QDateTime localNow(const Clock& clock) {
    const DateParts p = DecodeDateTime(clock.now());
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second), Qt::LocalTime);
}

}  // namespace kirevan
