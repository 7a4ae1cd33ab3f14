// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/notification_area_watch.h"

#include "platform/timer.h"
#include "platform/tray_icon.h"

namespace kirevan {

// Polls for a notification area from showIcon() on, without stopping, and runs a callback only
// when the state flips. The state starts as present, so a tray host that is there from the start
// reports nothing.
NotificationAreaWatch::NotificationAreaWatch(TrayIcon& tray, TimerFactory& timers, std::function<void()> missing,
                                             std::function<void()> present)
    : tray_(tray),
      timer_(timers.create(QStringLiteral("TrayWatch"))),
      onMissing_(std::move(missing)),
      onPresent_(std::move(present)) {
    timer_->onTimeout = [this] { poll(); };
}

NotificationAreaWatch::~NotificationAreaWatch() = default;

void NotificationAreaWatch::showIcon() {
    tray_.show();
    missingPolls_ = 0;
    timer_->start(kPollMs);
}

void NotificationAreaWatch::poll() {
    if (tray_.isAvailable()) {
        missingPolls_ = 0;
        if (!present_) {
            present_ = true;
            tray_.show();  // docks now that there is a place
            onPresent_();
        }
        return;
    }
    // Once absence is reported, present_ is false and the count stops, so onMissing_ runs once per
    // absence. A single successful poll sets the count back to 0.
    if (present_ && ++missingPolls_ >= kPollsBeforeMissing) {
        present_ = false;
        onMissing_();
    }
}

}  // namespace kirevan
