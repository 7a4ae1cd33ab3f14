// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/busy_balloon.h"

#include "platform/timer.h"
#include "platform/tray_icon.h"

namespace kirevan {

// Delays a balloon so that short work shows none: started() arms the timer, its timeout shows the
// balloon and sets shown_, and ended() disarms the timer and hides the balloon only while shown_
// still holds.
BusyBalloon::BusyBalloon(TrayIcon& tray, TimerFactory& timers, std::function<QString()> title,
                         std::function<QString()> text, QObject* parent)
    : QObject(parent),
      tray_(tray),
      delay_(timers.create(QStringLiteral("BusyBalloon"))),
      title_(std::move(title)),
      text_(std::move(text)) {
    delay_->onTimeout = [this] {
        delay_->stop();
        tray_.showBalloon(title_(), text_(), kShownMs);
        // Set after the call, so a balloonShown emitted during showBalloon cannot leave our own
        // balloon marked as replaced.
        shown_ = true;
    };
    // Another balloon replaced ours: that one is not withdrawn at the end.
    connect(&tray_, &TrayIcon::balloonShown, this, [this] { shown_ = false; });
}

BusyBalloon::~BusyBalloon() = default;

void BusyBalloon::started() {
    // A repeated call neither restarts the running delay nor shows a second balloon.
    if (!delay_->isActive() && !shown_) delay_->start(kDelayMs);
}

void BusyBalloon::ended() {
    delay_->stop();
    if (!shown_) return;
    shown_ = false;
    tray_.hideBalloon();
}

}  // namespace kirevan
