// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

namespace kirevan {

class MessageBoxes;
class Timer;
class TimerFactory;
class TrayIcon;

// Shows the tray icon; when the desktop has no notification area yet, waits
// for one (a tray host may start after us at login) and, when it is slow to
// come, tells the user with a notice that closes once the icon docks.
class NotificationAreaWait {
public:
    NotificationAreaWait(TrayIcon& tray, MessageBoxes& boxes, TimerFactory& timers);
    ~NotificationAreaWait();

    void showIcon(const QString& notice);

    static constexpr int kPollMs = 2000;
    static constexpr int kPollsBeforeNotice = 5;

private:
    TrayIcon& tray_;
    MessageBoxes& boxes_;
    std::unique_ptr<Timer> timer_;
    QString notice_;
    int polls_ = 0;
};

}  // namespace kirevan
