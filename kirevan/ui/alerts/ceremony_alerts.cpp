// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/alerts/ceremony_alerts.h"

#include "core/clock/alert_placement.h"
#include "core/media/mantra_media.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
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

#include <algorithm>

namespace kirevan {
namespace {

// The reminder alert as it was designed: 500 x 200, shown for 30 s, the
// message large in a rounded bold hand, on white to light orange. Its place
// is chosen as it comes up.
void designReminderAlert(AlertWindow& alert) {
    alert.setHeaderFont(AlertWindow::boldFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 16));
    alert.setMessageFont(AlertWindow::boldFont(
        {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")}, 40));
    alert.setColourTo(windowsColour(10079487));
    alert.setFixedSize(500, 200);
    alert.setDisplayTime(30000);
}

}  // namespace

CeremonyAlerts::CeremonyAlerts(const Services& services, AppState& app, QObject* parent)
    : QObject(parent),
      services_(services),
      app_(app),
      reminder_(std::make_unique<AlertWindow>(*services.timers, QStringLiteral("JvDesktopAlert1"))),
      countdown_(std::make_unique<CountdownWindow>(*services.timers)),
      countdownTimer_(services.timers->create(QStringLiteral("JvCountdownTimer"))),
      beeperTimer_(services.timers->create(QStringLiteral("JvCountdownBeeperTimer"))) {
    designReminderAlert(*reminder_);
    retranslate();
    connect(&app_, &AppState::languageChanged, this, &CeremonyAlerts::retranslate);
    connect(&app_, &AppState::locationChanged, this, [this] { clockTick_.forgetWatched(); });
    // Closing the reminder, by hand or by its time, stops its sound.
    connect(reminder_.get(), &AlertWindow::closed, this, [this] { services_.player->stop(); });
    connect(countdown_.get(), &AlertWindow::closed, this, &CeremonyAlerts::countdownClosed);
    countdownTimer_->onTimeout = [this] { countdownTick(); };
    beeperTimer_->onTimeout = [this] { beeperTick(); };
}

CeremonyAlerts::~CeremonyAlerts() = default;

void CeremonyAlerts::retranslate() {
    applyCaptions(app_.captions(), QStringLiteral("MainForm"), {reminder_.get(), countdown_.get()});
}

ClockOptions CeremonyAlerts::options(bool videoPlays) const {
    return ClockOptions::from(app_.settings().ticks, app_.settings().main.ReminderInterval, videoPlays);
}

bool CeremonyAlerts::mayPlayMovie() const {
    // Whether the movie player works matters only at a ceremony in training
    // mode (or with no mode); asking costs a media back-end query.
    const MenuTicks& ticks = app_.settings().ticks;
    return !ticks.ticked(Item::Normal1) && !ticks.ticked(Item::Office1);
}

ClockTickResult CeremonyAlerts::tick(const std::function<bool()>& videoPlays) {
    const NextCeremonyState& state = app_.ceremony();
    const DateTime now = services_.clock->now();
    const bool askPlayer = mayPlayMovie() && clockTick_.ceremonyDue(state, now);
    ClockTickResult r = clockTick_.decide(state, now, options(askPlayer && videoPlays()), app_.strings());
    if (r.kind == ClockTickResult::Kind::Overdue) {
        const int next = r.nextIntervalMs;
        r = catchUp({r.overdueSince, now});
        r.nextIntervalMs = next;
        return r;
    }
    carryOut(r, true);
    return r;
}

ClockTickResult CeremonyAlerts::timeJumped(const ClockJump& jump) { return catchUp(jump); }

ClockTickResult CeremonyAlerts::catchUp(const ClockJump& span) {
    const std::optional<MissedCeremony> missed =
        missedCeremony(span, app_.settings().observer(), clockTick_.lastAnnounced());
    if (!missed) return {};
    const ClockTickResult r =
        clockTick_.passed(*missed, span.to, options(mayPlayMovie() && services_.videoPlays()), app_.strings());
    carryOut(r, true);
    return r;
}

void CeremonyAlerts::announceAsNormal(bool sunrise) {
    // The user's recording may be what would not play: the shipped sound,
    // which plays everywhere, marks the ceremony instead.
    ClockTickResult r = ClockTick::normalAnnouncement(sunrise, options(false), app_.strings());
    r.ceremony = lastAnnouncement_.ceremony;
    r.ceremony.sunrise = sunrise;
    r.lateMs = lastAnnouncement_.lateMs;
    carryOut(r, false);
}

void CeremonyAlerts::carryOut(const ClockTickResult& tickResult, bool ownSound) {
    ClockTickResult r = tickResult;
    const bool sunrise = r.ceremony.sunrise;
    if (r.kind == ClockTickResult::Kind::ExactTime) lastAnnouncement_ = r;
    if (r.kind == ClockTickResult::Kind::Missed) {
        const SettingsModel& model = app_.settings();
        services_.tray->showBalloon(
            app_.strings().text(Text::BalloonTitle),
            missedCeremonyNote(r.ceremony, app_.strings(), model.main.TimeAccuracy, *services_.locale),
            ClockTick::kBalloonMs);
        return;
    }
    // The user's own recording of the mantra is the ceremony's sound too.
    if (ownSound && r.kind == ClockTickResult::Kind::ExactTime && !r.sound.isEmpty()) {
        const MantraMedium sound = ceremonySound(*app_.openStore(), app_.programFolder(), sunrise);
        if (sound.userChosen) r.sound = sound.file;
    }
    if (r.balloon) services_.tray->showBalloon(QString(), r.balloonText, r.balloonMs);
    if (!r.alertMessage.isEmpty()) reminder_->setMessageText(r.alertMessage);
    if (!r.sound.isEmpty()) services_.player->play(r.sound);
    if (r.showAlert) {
        if (!reminder_->isVisible()) place(*reminder_);
        reminder_->showAlert();
        reminder_->announce(reminder_->headerText() + QStringLiteral(": ") + reminder_->messageText());
    }
    if (r.showCountdown) showCountdown();
    if (r.beeper == ClockTickResult::Beeper::Enable && !beeperTimer_->isActive()) {
        beeper_ = {};  // minutes passed while it was off are not sounded late
        beeperTimer_->start(kTickMs);
    } else if (r.beeper == ClockTickResult::Beeper::Disable) beeperTimer_->stop();
    if (r.kind == ClockTickResult::Kind::ExactTime && !r.startMantra)
        emit announced(sunrise,
                       r.balloon     ? QStringLiteral("balloon")
                       : r.showAlert ? QStringLiteral("alert")
                                     : QStringLiteral("sound"),
                       r.ceremony.at, r.lateMs);
}

void CeremonyAlerts::closeCountdown() {
    countdown_->closeAlert();
    countdownTimer_->stop();
}

void CeremonyAlerts::stopBeeper() { beeperTimer_->stop(); }

void CeremonyAlerts::closeReminder() {
    if (reminder_->isVisible()) reminder_->closeAlert();
}

QList<AlertWindow*> CeremonyAlerts::alertWindows() const { return {reminder_.get(), countdown_.get()}; }

void CeremonyAlerts::place(AlertWindow& alert) {
    // The windows of this program on top that show already: a new alert
    // never covers them, nor they it. The compositor of a Wayland session
    // places windows itself and lets this pass.
    QList<QRect> taken = keepClearOf ? keepClearOf() : QList<QRect>();
    for (AlertWindow* other : alertWindows())
        if (other != &alert && other->isVisible()) taken << other->frameGeometry();
    const QRect screen = *services_.screen;
    alert.move(placeAlert(screen, alertCorner(screen, services_.tray->geometry()), alert.size(), taken).topLeft());
}

void CeremonyAlerts::makeRoom() {
    const QList<QRect> windows = keepClearOf ? keepClearOf() : QList<QRect>();
    for (AlertWindow* alert : alertWindows()) {
        if (!alert->isVisible()) continue;
        const QRect frame = alert->frameGeometry();
        if (std::any_of(windows.begin(), windows.end(), [&frame](const QRect& w) { return w.intersects(frame); }))
            place(*alert);
    }
}

CountdownInput CeremonyAlerts::countdownInput() const {
    const SettingsModel& model = app_.settings();
    return {services_.clock->now(), app_.ceremony().NextCeremony, model.main.ReminderInterval,
            model.ticks.ticked(Item::ShowSeconds), model.main.TimeAccuracy};
}

void CeremonyAlerts::showCountdown() {
    // The window comes up with the look of this moment, never with the
    // colour it had at the last ceremony.
    const CountdownStep step = countdownStep(countdownInput(), countdown_->look(), app_.strings());
    countdown_->applyLook(step.look);
    // Covers the whole reminder interval, also when that is one hour.
    countdown_->setDisplayTime((app_.settings().main.ReminderInterval + 2) * 60 * 1000);
    if (!countdown_->isVisible()) place(*countdown_);
    countdown_->showAlert();
    announceCountdown(step.CountdownSeconds);
    lastMinuteAnnounced_ = step.CountdownSeconds <= 60;
    if (!countdownTimer_->isActive()) countdownTimer_->start(kTickMs);
}

void CeremonyAlerts::announceCountdown(int secondsLeft) {
    const StringTables& s = app_.strings();
    const int minutes = qMax(1, secondsLeft / 60);
    countdown_->announce(s.text(Text::BalloonTitle) + QStringLiteral(": ") +
                         s.text(app_.ceremony().NextIsSunrise ? Text::SunriseWillBeIn : Text::SunsetWillBeIn) +
                         QString::number(minutes) + s.text(Text::MinutesAfterNumber));
}

void CeremonyAlerts::countdownTick() {
    const CountdownStep step = countdownStep(countdownInput(), countdown_->look(), app_.strings());
    countdown_->setHeaderText(step.look.header);
    if (step.close) {
        closeCountdown();
        return;
    }
    countdown_->applyLook(step.look);
    if (step.reshow && countdown_->isVisible()) {
        reshowing_ = true;
        countdown_->closeAlert();
        countdown_->showAlert();
        reshowing_ = false;
    }
    // Not every tick: once as the last minute begins.
    if (!lastMinuteAnnounced_ && step.CountdownSeconds <= 60 && countdown_->isVisible()) {
        lastMinuteAnnounced_ = true;
        announceCountdown(step.CountdownSeconds);
    }
}

void CeremonyAlerts::countdownClosed() {
    // Closed by hand: no more countdown for this ceremony.
    if (!reshowing_) countdownTimer_->stop();
}

void CeremonyAlerts::beeperTick() {
    const MenuTicks& ticks = app_.settings().ticks;
    const BeeperStep step = beeperStep({services_.clock->now(), app_.ceremony().NextCeremony,
                                        ticks.ticked(Item::CountdownBeeper), ticks.ticked(Item::Beep1)},
                                       beeper_);
    if (step.disable) {
        beeperTimer_->stop();
        return;
    }
    // Queued on the player, so the menu and the countdown go on meanwhile.
    if (step.plays > 0) services_.player->playRepeated(step.sound, step.plays);
}

}  // namespace kirevan
