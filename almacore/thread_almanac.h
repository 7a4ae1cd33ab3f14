// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "almanac_globals.h"
#include "year_tables.h"

namespace almacore {

// Everything a computation leaves for the calls that follow it: the observer and
// switches, and the tables. Each thread that calls the library has its own, made on its
// first use and freed when the thread ends or the library is unloaded, so threads that
// compute at the same time never share tables and each reads what it computed.
struct ThreadAlmanac {
    AlmanacGlobals globals;
    YearTables tables;
};

// The current thread's almanac: its own, or the one a ThreadAlmanacScope lends it.
ThreadAlmanac& threadAlmanac();

// How many threads' almanacs exist now.
int threadAlmanacCount();

// While it lives, the current thread works on `almanac` instead of its own: the day
// loop's helper threads read the caller's switches and fill the caller's tables.
class ThreadAlmanacScope {
public:
    explicit ThreadAlmanacScope(ThreadAlmanac& almanac);
    ~ThreadAlmanacScope();
    ThreadAlmanacScope(const ThreadAlmanacScope&) = delete;
    ThreadAlmanacScope& operator=(const ThreadAlmanacScope&) = delete;

private:
    ThreadAlmanac* previous_;
};

}  // namespace almacore
