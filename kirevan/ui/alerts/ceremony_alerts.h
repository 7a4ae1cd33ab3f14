// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

#include "core/clock/clock_tick.h"
#include "core/clock/countdown.h"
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
    // The wall clock jumped (a sleep, a clock step): a ceremony skipped a
    // moment ago gets one short balloon, never a late announcement.
    void noteMissed(const ClockJump& jump);
    // The countdown window closes and its timer stops (the item was unticked
    // or the reminder interval shortened).
    void closeCountdown();
    void stopBeeper();
    // Exit closes a reminder on screen before it asks.
    void closeReminder();

    AlertWindow* reminderWindow() const { return reminder_.get(); }
    CountdownWindow* countdownWindow() const { return countdown_.get(); }
    Timer* countdownTimer() const { return countdownTimer_.get(); }
    Timer* beeperTimer() const { return beeperTimer_.get(); }

    static constexpr int kTickMs = 100;

signals:
    // A ceremony's exact second was announced, and how ("alert", "balloon",
    // "sound"); for the program's trace.
    void announced(bool sunrise, const QString& how);

private:
    // `ownSound`: the ceremony's sound is the user's own recording where there is one.
    void carryOut(const ClockTickResult& r, bool sunrise, bool ownSound);
    void showCountdown();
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
    bool minuteBeeped_ = false;  // this minute's beeps are queued
    bool lastMinuteAnnounced_ = false;
};

}  // namespace kirevan
