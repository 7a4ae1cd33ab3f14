// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Timers that fire in simulated time, with the clock following them, so a
// test can play minutes or days of the main form's timers at once.

#include <algorithm>
#include <vector>

#include "core/time/clock.h"
#include "platform/timer.h"

namespace kirevan::testing {

class SimulatedTime : public TimerFactory {
public:
    explicit SimulatedTime(ManualClock& clock) : clock_(clock), base_(clock.now()) {}

    std::unique_ptr<Timer> create(const QString& name) override {
        auto t = std::make_unique<SimTimer>(*this, name);
        timers_.push_back(t.get());
        return t;
    }

    // Plays `ms` milliseconds: every timer due meanwhile fires at its time.
    void advance(long long ms) {
        const long long end = now_ + ms;
        while (SimTimer* t = nextDue(end)) {
            setNow(t->due);
            t->due += t->interval_;  // repeating, unless the handler restarts or stops it
            if (t->onTimeout) t->onTimeout();
        }
        setNow(end);
    }

    // `ms` pass with no timer firing, as for a process stopped (SIGSTOP) or
    // starved: then every timer due meanwhile fires once, late, and goes on
    // from there.
    void stall(long long ms) {
        setNow(now_ + ms);
        while (SimTimer* t = nextDue(now_)) {
            t->due = now_ + t->interval_;
            if (t->onTimeout) t->onTimeout();
        }
    }

    // Sets the machine's clock without any time passing for the timers.
    void setClock(DateTime wallTime) {
        base_ = {wallTime.value - static_cast<double>(now_) / 86400000.0};
        clock_.set(wallTime);
    }

    // Plays until the clock reads `wallTime`.
    void advanceTo(DateTime wallTime) { advance(millisecondsBetween(clock_.now(), wallTime)); }

    // The time the timers have played: the machine's monotonic clock.
    long long elapsedMs() const { return now_; }

    Timer* timer(const QString& name) const {
        for (SimTimer* t : timers_)
            if (t->name == name) return t;
        return nullptr;
    }

private:
    struct SimTimer : Timer {
        SimTimer(SimulatedTime& owner, QString n) : owner(owner), name(std::move(n)) {}
        ~SimTimer() override { std::erase(owner.timers_, this); }
        void start(int msec) override {
            interval_ = std::max(msec, 1);
            due = owner.now_ + interval_;
            active = true;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
        int interval() const override { return interval_; }

        SimulatedTime& owner;
        QString name;
        long long due = 0;
        int interval_ = 0;
        bool active = false;
    };

    SimTimer* nextDue(long long end) const {
        SimTimer* next = nullptr;
        for (SimTimer* t : timers_)
            if (t->active && t->due <= end && (!next || t->due < next->due)) next = t;
        return next;
    }

    void setNow(long long ms) {
        now_ = ms;
        clock_.set({base_.value + static_cast<double>(now_) / 86400000.0});
    }

    ManualClock& clock_;
    DateTime base_;
    long long now_ = 0;
    std::vector<SimTimer*> timers_;
};

}  // namespace kirevan::testing
