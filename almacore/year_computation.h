// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// The body of cal_calculate once its arguments are accepted: the calling thread's
// globals and observer, the day loop, the lunar months, the fasting days and the event
// lists, for `years` years from 1 January of `year`, into the calling thread's tables.
// `years` outside 1 ... 5 is brought into that range, so the tables always suffice.
// `threads` is passed to the day loop (0: as the machine allows).
void calculateYear(int years, int year, double latitude, double longitude, double zoneHours,
                   int topocentric, int ayanamsaKind, int muhurtaRule, int dstRule, int eventScheme,
                   int threads = 0);

}  // namespace almacore
