// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/time/date_time.h"

namespace kirevan {

// "Now" as the machine's local wall-clock time. Injected so that tests can
// play any instant, or a whole year of ticks, without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    DateTime now() const override;
};

// A clock that stands wherever a test puts it.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start = {}) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    void advanceMs(double ms) { now_.value += ms * kOneMillisecond; }

private:
    DateTime now_;
};

}  // namespace kirevan
