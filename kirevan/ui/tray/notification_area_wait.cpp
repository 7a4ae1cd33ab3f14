// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/notification_area_wait.h"

#include "platform/message_boxes.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"

namespace kirevan {

// Shows the icon at once and, when no notification area is available, polls until there is one,
// then hides the notice and shows the icon again so that it can dock.
NotificationAreaWait::NotificationAreaWait(TrayIcon& tray, MessageBoxes& boxes, TimerFactory& timers)
    : tray_(tray), boxes_(boxes), timer_(timers.create(QStringLiteral("TrayWait"))) {
    timer_->onTimeout = [this] {
        if (tray_.isAvailable()) {
            timer_->stop();
            boxes_.hideNotice();
            tray_.show();
            return;
        }
        // The equality test shows the notice once per wait, at the fifth 2000 ms poll, about 10
        // seconds after showIcon().
        if (++polls_ == kPollsBeforeNotice) boxes_.showNotice(notice_);
    };
}

NotificationAreaWait::~NotificationAreaWait() = default;

void NotificationAreaWait::showIcon(const QString& notice) {
    tray_.show();
    if (tray_.isAvailable()) return;
    notice_ = notice;
    polls_ = 0;
    timer_->start(kPollMs);
}

}  // namespace kirevan
