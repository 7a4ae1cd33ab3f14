// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// An encoded sun time as the calendar shows it: "05:48:02", " 6:15PM",
// dashes when there is no such event.
QString sunTimeText(double v, int timeAccuracy, int twelveHourClock);

}  // namespace kirevan
