// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QLocale>
#include <QString>
#include <optional>

#include "core/clock/clock_tick.h"
#include "core/sun/next_ceremony.h"
#include "core/text/string_tables.h"
#include "core/time/date_time.h"

namespace kirevan {

// A clock that only runs while the computer runs: never set, never stepped,
// standing still while the computer sleeps. Against it a step of the wall
// clock, or a sleep, shows.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual long long elapsedMs() const = 0;
};

// The kernel's monotonic clock (CLOCK_MONOTONIC, which stops in suspend).
class SteadyClock : public MonotonicClock {
public:
    SteadyClock() { timer_.start(); }
    long long elapsedMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

// The wall clock moved by more than the time that passed: a sleep, or the
// clock set forward or back (by hand or by a time server's step).
struct ClockJump {
    DateTime from;  // where the wall clock would stand had it only run
    DateTime to;    // where it stands
    long long ms() const { return millisecondsBetween(from, to); }
    bool forward() const { return ms() > 0; }
};

// Why the times are recomputed out of turn.
struct TimeMove {
    std::optional<ClockJump> jump;  // the wall clock jumped
    bool resumed = false;           // the computer woke from sleep
    bool zoneChanged = false;       // the computer's time zone changed
};

// Looks at the wall clock and the monotonic clock now and then; between two
// looks the wall clock should have moved as far as the monotonic one, give
// or take the slack. A change of the computer's UTC offset (a zone change,
// or daylight saving starting or ending) moves the wall clock by design and
// is no jump.
class ClockJumpWatch {
public:
    // Timers and rounding never differ by this much; a time server that
    // slews instead of stepping moves the clock far more slowly.
    static constexpr long long kSlackMs = 2000;

    std::optional<ClockJump> look(DateTime wall, long long monotonicMs, int utcOffsetSeconds);
    // The next look starts afresh.
    void forget() { seen_ = false; }

private:
    bool seen_ = false;
    DateTime wall_;
    long long monotonicMs_ = 0;
    int utcOffsetSeconds_ = 0;
};

// A ceremony that passed while the clock jumped over it.
using MissedCeremony = CeremonyAt;

// The one ceremony worth a note after a forward jump: the latest that passed
// in the span the clock skipped, if it passed within the last hour and is
// not the one announced (or noted) last. Also what a tick that came long
// after a ceremony's second looks for, over the time since the tick before. A sleep over a whole night passes several;
// being told of long-gone ones, or of each, is noise, while a ceremony
// just missed explains why no alert came. A backward jump misses nothing.
std::optional<MissedCeremony> missedCeremony(const ClockJump& jump, const Observer& observer,
                                             const std::optional<CeremonyId>& announced,
                                             SunTimesEngine engine = ComputeSunTimes);

// The note's text: "The sunset at 18:12:04 (Sep 6) passed while …".
QString missedCeremonyNote(const MissedCeremony& missed, const StringTables& strings, int timeAccuracy,
                           const QLocale& locale);

}  // namespace kirevan
