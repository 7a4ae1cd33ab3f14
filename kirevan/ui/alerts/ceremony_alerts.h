// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>
#include <memory>

#include "core/clock/clock_tick.h"
#include "core/clock/countdown.h"

namespace kirevan {

class AlertWindow;
class CaptionTable;
class CountdownWindow;
class Timer;
struct Services;
struct SettingsModel;
struct StringTables;
struct NextCeremonyState;

// What the clock decides at a tick, carried out: the balloon, the reminder
// alert and its sound, the countdown window with its 100 ms timer, and the
// minute beeper with its own.
class CeremonyAlerts : public QObject {
    Q_OBJECT
public:
    CeremonyAlerts(const Services& services, const SettingsModel& model, const StringTables& strings,
                   const NextCeremonyState& state, const CaptionTable& captions, QObject* parent = nullptr);
    ~CeremonyAlerts() override;

    // Everything of one clock tick's result but the mantras window.
    void carryOut(const ClockTickResult& r);
    // The countdown window closes and its timer stops (the item was unticked
    // or the reminder interval shortened).
    void closeCountdown();
    void stopBeeper();
    // Exit closes a reminder on screen before it asks.
    void closeReminder();

    AlertWindow* JvDesktopAlert1() const { return reminder_.get(); }
    CountdownWindow* JvCountdownAlert() const { return countdown_.get(); }
    Timer* JvCountdownTimer() const { return countdownTimer_.get(); }
    Timer* JvCountdownBeeperTimer() const { return beeperTimer_.get(); }

    static constexpr int kTickMs = 100;

    // Countdown and beeper state.
    int CountdownSeconds = 0;
    int BeeperSeconds = 0;
    bool MinuteBeeped = false;

private:
    void showCountdown();
    void JvCountdownTimerTimer();
    void JvCountdownBeeperTimerTimer();
    void JvCountdownAlertClose();
    CountdownInput countdownInput() const;

    const Services& services_;
    const SettingsModel& model_;
    const StringTables& strings_;
    const NextCeremonyState& state_;
    std::unique_ptr<AlertWindow> reminder_;
    std::unique_ptr<CountdownWindow> countdown_;
    std::unique_ptr<Timer> countdownTimer_;
    std::unique_ptr<Timer> beeperTimer_;
    bool reshowing_ = false;
};

}  // namespace kirevan
