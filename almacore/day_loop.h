// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "obs_info.h"

namespace almacore {

// What the day loop of a computation needs besides the calling thread's globals (tz,
// FLAG_TOPO, FLAG_AYA, glat, glon), which must be set before it runs.
struct DayLoopSettings {
    int years = 1;      // 1 ... 5
    long firstDay = 0;  // day number of 1 January of the first year
    ObsInfo observer;
    int muhurtaRule = 0;  // 0: the night / 7.5; otherwise sunrise to sunrise / 15
    int dstRule = 0;
};

// Fills the calling thread's per-day tables for k = 1 ... N99: date, zeroed month and fast kinds,
// daylight-saving offset, weekday, Moon and Sun rise and set, pre-dawn instant and the
// lunar elements at sunrise; prints "." per day. The days are independent, so they are
// shared out to `threads` threads (0: one per core, at most two); the results do not
// depend on it.
void runDayLoop(const DayLoopSettings& settings, int threads = 0);

}  // namespace almacore
