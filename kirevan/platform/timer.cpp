// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timer.h"

#include <QTimer>

namespace kirevan {
namespace {

// Implements the timer interface over a repeating QTimer, passing each timeout on to the callback
// its user sets.
class QtTimer : public Timer {
public:
    explicit QtTimer(const QString& name) {
        timer_.setObjectName(name);
        timer_.setTimerType(Qt::PreciseTimer);
        // onTimeout is looked up at each tick, so it may be set or replaced after creation; while
        // it is empty a tick does nothing.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTimeout) onTimeout();
        });
    }
    void start(int msec) override { timer_.start(msec); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> QtTimerFactory::create(const QString& name) { return std::make_unique<QtTimer>(name); }

}  // namespace kirevan
