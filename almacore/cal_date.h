// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Local standard date and time of jd (UT) for the zone in tz, packed as
// day * 1000000 + month * 10000 + year + hours / 100 + minutes / 10000
// (15 March 2009 06:42 is 15032009.0642). Minutes are rounded; a rounded 60 minutes
// becomes the next hour without carrying into the day, so hour 24 can occur.
double calDate(double jd);

}  // namespace almacore
