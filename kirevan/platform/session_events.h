// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/session/clock_jump.h"

namespace kirevan {

class Clock;
class Timer;
class TimerFactory;

// What the desktop does to time under the program: the computer sleeps and
// wakes (logind's PrepareForSleep on the system bus), the wall clock is set
// or stepped, the computer's time zone changes. Each arrives as one
// timeMoved(), at once on waking and otherwise at the next look, at most
// a clock tick later.
class SessionEvents : public QObject {
    Q_OBJECT
public:
    struct Context {
        const Clock& clock;  // the wall clock the program's times follow
        const MonotonicClock& monotonic;
        TimerFactory& timers;
        // The computer's zone and its offset from UTC now; default: the machine's.
        std::function<QByteArray()> zoneId;
        std::function<int()> utcOffsetSeconds;
        // The bus logind speaks on: empty for the system bus, or the
        // address of another (a test's own).
        QString logindBus;
    };

    // How often the clocks and the zone are looked at: the clock tick's interval.
    static constexpr int kLookMs = 30000;

    explicit SessionEvents(Context context, QObject* parent = nullptr);
    ~SessionEvents() override;

    // Whether logind's sleep signal is listened to.
    bool watchesSleep() const { return watchesSleep_; }

    // Looks at the clocks and the zone now; timeMoved() if either moved.
    void look();

public slots:
    // logind: true before the computer sleeps, false once it woke up.
    void prepareForSleep(bool sleeping);

signals:
    void timeMoved(const kirevan::TimeMove& move);
    // The computer is about to sleep.
    void aboutToSleep();

private:
    void lookNow(bool resumed);

    Context ctx_;
    ClockJumpWatch jumps_;
    QByteArray zone_;
    std::unique_ptr<Timer> lookTimer_;
    bool watchesSleep_ = false;
    QString busName_;
};

}  // namespace kirevan
