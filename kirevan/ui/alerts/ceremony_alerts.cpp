// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/alerts/ceremony_alerts.h"

#include "core/clock/countdown_beeper.h"
#include "core/settings/settings_model.h"
#include "core/text/captions.h"
#include "core/time/clock.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"
#include "platform/wave_player.h"
#include "ui/alerts/alert_window.h"
#include "ui/alerts/countdown_window.h"
#include "ui/colours.h"
#include "ui/services.h"
#include "ui/text/caption_applier.h"

namespace kirevan {
namespace {

// The reminder alert as it was designed: 500 x 200 at (390, 397), shown
// for 30 s, the message large in a rounded bold hand, on white to light
// orange.
void designReminderAlert(AlertWindow& alert) {
    alert.setHeaderFont(AlertWindow::boldFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 16));
    alert.setMessageFont(AlertWindow::boldFont(
        {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")}, 40));
    alert.setColourTo(windowsColour(10079487));
    alert.setFixedSize(500, 200);
    alert.move(390, 397);
    alert.setDisplayTime(30000);
}

}  // namespace

CeremonyAlerts::CeremonyAlerts(const Services& services, const SettingsModel& model, const StringTables& strings,
                               const NextCeremonyState& state, const CaptionTable& captions, QObject* parent)
    : QObject(parent),
      services_(services),
      model_(model),
      strings_(strings),
      state_(state),
      reminder_(std::make_unique<AlertWindow>(*services.timers, QStringLiteral("JvDesktopAlert1"))),
      countdown_(std::make_unique<CountdownWindow>(*services.timers)),
      countdownTimer_(services.timers->create(QStringLiteral("JvCountdownTimer"))),
      beeperTimer_(services.timers->create(QStringLiteral("JvCountdownBeeperTimer"))) {
    designReminderAlert(*reminder_);
    applyCaptions(captions, QStringLiteral("MainForm"), {reminder_.get(), countdown_.get()});
    // Closing the reminder, by hand or by its time, stops its sound.
    connect(reminder_.get(), &AlertWindow::closed, this, [this] { services_.player->stop(); });
    connect(countdown_.get(), &AlertWindow::closed, this, &CeremonyAlerts::JvCountdownAlertClose);
    countdown_->move(services.screen->width() - 480, 30);
    countdownTimer_->onTimeout = [this] { JvCountdownTimerTimer(); };
    beeperTimer_->onTimeout = [this] { JvCountdownBeeperTimerTimer(); };
}

CeremonyAlerts::~CeremonyAlerts() = default;

void CeremonyAlerts::carryOut(const ClockTickResult& r) {
    if (r.balloon) services_.tray->showBalloon(QString(), r.balloonText, r.balloonMs);
    if (!r.alertMessage.isEmpty()) reminder_->setMessageText(r.alertMessage);
    if (!r.sound.isEmpty()) services_.player->play(r.sound);
    if (r.showAlert) reminder_->showAlert();
    if (r.showCountdown) showCountdown();
    if (r.beeper == ClockTickResult::Beeper::Enable && !beeperTimer_->isActive())
        beeperTimer_->start(kTickMs);
    else if (r.beeper == ClockTickResult::Beeper::Disable)
        beeperTimer_->stop();
}

void CeremonyAlerts::closeCountdown() {
    countdown_->closeAlert();
    countdownTimer_->stop();
}

void CeremonyAlerts::stopBeeper() { beeperTimer_->stop(); }

void CeremonyAlerts::closeReminder() {
    if (reminder_->isVisible()) reminder_->closeAlert();
}

CountdownInput CeremonyAlerts::countdownInput() const {
    return {services_.clock->now(), state_.NextCeremony, model_.main.ReminderInterval,
            model_.ticks.ticked(Item::ShowSeconds), model_.main.TimeAccuracy};
}

void CeremonyAlerts::showCountdown() {
    // The window comes up with the look of this moment, never with the
    // colour it had at the last ceremony.
    const CountdownStep step = countdownStep(countdownInput(), countdown_->look(), strings_);
    countdown_->applyLook(step.look);
    // Covers the whole reminder interval, also when that is one hour.
    countdown_->setDisplayTime((model_.main.ReminderInterval + 2) * 60 * 1000);
    countdown_->showAlert();
    if (!countdownTimer_->isActive()) countdownTimer_->start(kTickMs);
}

void CeremonyAlerts::JvCountdownTimerTimer() {
    const CountdownStep step = countdownStep(countdownInput(), countdown_->look(), strings_);
    countdown_->setHeaderText(step.look.header);
    if (step.close) {
        closeCountdown();
        return;
    }
    CountdownSeconds = step.CountdownSeconds;
    countdown_->applyLook(step.look);
    if (step.reshow && countdown_->isVisible()) {
        reshowing_ = true;
        countdown_->closeAlert();
        countdown_->showAlert();
        reshowing_ = false;
    }
}

void CeremonyAlerts::JvCountdownAlertClose() {
    // Closed by hand: no more countdown for this ceremony.
    if (!reshowing_) countdownTimer_->stop();
}

void CeremonyAlerts::JvCountdownBeeperTimerTimer() {
    const BeeperStep step = beeperStep({services_.clock->now(), state_.NextCeremony,
                                        model_.ticks.ticked(Item::CountdownBeeper), model_.ticks.ticked(Item::Beep1)},
                                       MinuteBeeped);
    BeeperSeconds = step.BeeperSeconds;
    if (step.disable) {
        beeperTimer_->stop();
        return;
    }
    // Queued on the player, so the menu and the countdown go on meanwhile.
    if (step.plays > 0) services_.player->playRepeated(step.sound, step.plays);
}

}  // namespace kirevan
