// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace kirevan {

// A repeating timer of the main form or a window (the clock, the countdown's
// 100 ms timers, the alerts' display times). Behind an interface so that
// tests can drive them through simulated time.
class Timer {
public:
    virtual ~Timer() = default;
    // Starts, or restarts, with this interval from now.
    virtual void start(int msec) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

    std::function<void()> onTimeout;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    // `name` identifies the timer (ClockTimer, JvCountdownTimer, ...).
    virtual std::unique_ptr<Timer> create(const QString& name) = 0;
};

// Qt's timers, precise to the millisecond: a coarse timer may fire seconds
// late on a long interval and miss the ceremony's second.
class QtTimerFactory : public TimerFactory {
public:
    std::unique_ptr<Timer> create(const QString& name) override;
};

}  // namespace kirevan
