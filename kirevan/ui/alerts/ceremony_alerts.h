// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

#include "core/clock/clock_tick.h"
#include "core/clock/countdown.h"
#include "core/clock/countdown_beeper.h"
#include "core/session/clock_jump.h"

namespace kirevan {

class AlertWindow;
class AppState;
class CountdownWindow;
class Timer;
struct Services;

// What the clock decides at a tick, carried out: the balloon, the reminder
// alert and its sound, the countdown window with its 100 ms timer, and the
// minute beeper with its own. The ceremony's exact second is announced here
// unless the mantras window plays it (training mode).
class CeremonyAlerts : public QObject {
    Q_OBJECT
public:
    CeremonyAlerts(const Services& services, AppState& app, QObject* parent = nullptr);
    ~CeremonyAlerts() override;

    // One clock tick after the next ceremony was recomputed: decides and
    // carries out everything but the mantras window, whose start the result
    // asks for with startMantra. `videoPlays` is asked only at a ceremony
    // where training mode may need the movie player.
    ClockTickResult tick(const std::function<bool()>& videoPlays);
    // Normal mode's announcement of the exact second: also what training
    // mode gives when the mantra's movie cannot begin.
    void announceAsNormal(bool sunrise);
    // Interval commands and the reminder switch let the reminder come again.
    void resetReminder() { clockTick_.resetReminder(); }
    bool reminderShown() const { return clockTick_.ReminderShown; }
    // The wall clock jumped (a sleep, a clock step): the latest ceremony it
    // skipped is announced when its second passed less than a minute ago,
    // otherwise it gets one short balloon if it passed within the hour.
    // Like tick(), a mantras window to start is left to the caller.
    ClockTickResult timeJumped(const ClockJump& jump);
    // The countdown window closes and its timer stops (the item was unticked
    // or the reminder interval shortened).
    void closeCountdown();
    void stopBeeper();
    // Exit closes a reminder on screen before it asks.
    void closeReminder();
    // The frames of the windows the alerts keep clear of (the mantras
    // window while it shows); none: only each other.
    std::function<QList<QRect>()> keepClearOf;
    // Such a window came up: the alerts in its way move aside.
    void makeRoom();

    AlertWindow* reminderWindow() const { return reminder_.get(); }
    CountdownWindow* countdownWindow() const { return countdown_.get(); }
    Timer* countdownTimer() const { return countdownTimer_.get(); }
    Timer* beeperTimer() const { return beeperTimer_.get(); }

    static constexpr int kTickMs = 100;

signals:
    // A ceremony's exact second was announced, and how ("alert", "balloon",
    // "sound"), with the ceremony's second and how long after it (0 when
    // on time); for the program's trace.
    void announced(bool sunrise, const QString& how, kirevan::DateTime at, qint64 lateMs);

private:
    // The latest ceremony passed unannounced in `span`, announced or noted.
    ClockTickResult catchUp(const ClockJump& span);
    ClockOptions options(bool videoPlays) const;
    // The mode may want the mantra's movie at a ceremony.
    bool mayPlayMovie() const;
    // `ownSound`: the ceremony's sound is the user's own recording where there is one.
    void carryOut(const ClockTickResult& r, bool ownSound);
    void showCountdown();
    // An alert about to come up takes the free place nearest its corner.
    void place(AlertWindow& alert);
    QList<AlertWindow*> alertWindows() const;
    void countdownTick();
    void beeperTick();
    void countdownClosed();
    // The countdown speaks at its start and once in the last minute.
    void announceCountdown(int secondsLeft);
    void retranslate();
    CountdownInput countdownInput() const;

    const Services& services_;
    AppState& app_;
    ClockTick clockTick_;
    std::unique_ptr<AlertWindow> reminder_;
    std::unique_ptr<CountdownWindow> countdown_;
    std::unique_ptr<Timer> countdownTimer_;
    std::unique_ptr<Timer> beeperTimer_;
    bool reshowing_ = false;
    BeeperMemory beeper_;
    ClockTickResult lastAnnouncement_;  // what announceAsNormal stands in for
    bool lastMinuteAnnounced_ = false;
};

}  // namespace kirevan
