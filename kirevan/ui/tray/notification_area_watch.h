// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace kirevan {

class Timer;
class TimerFactory;
class TrayIcon;

// Keeps the tray icon shown and watches whether the desktop has a
// notification area for it. A tray host may start a moment after us at
// login, so only a notification area still missing after a few polls counts
// as none; one that appears later (or goes away) is noticed at the next poll.
class NotificationAreaWatch {
public:
    // `missing` runs when the icon has nowhere to show, `present` when it has
    // a place again.
    NotificationAreaWatch(TrayIcon& tray, TimerFactory& timers, std::function<void()> missing,
                          std::function<void()> present);
    ~NotificationAreaWatch();

    void showIcon();

    static constexpr int kPollMs = 2000;
    static constexpr int kPollsBeforeMissing = 5;

private:
    void poll();

    TrayIcon& tray_;
    std::unique_ptr<Timer> timer_;
    std::function<void()> onMissing_;
    std::function<void()> onPresent_;
    bool present_ = true;
    int missingPolls_ = 0;
};

}  // namespace kirevan
