// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kirevan {

class Timer;
class TimerFactory;
class TrayIcon;

// The "please wait" balloon of a long computation: it comes only once the
// computation has run for a second, so a quick one (the year at every start)
// shows nothing, and it is withdrawn at the end only if it is still the
// balloon on screen.
class BusyBalloon : public QObject {
    Q_OBJECT
public:
    // `title` and `text` are read when the balloon comes (the language may change meanwhile).
    BusyBalloon(TrayIcon& tray, TimerFactory& timers, std::function<QString()> title, std::function<QString()> text,
                QObject* parent = nullptr);
    ~BusyBalloon() override;

    void started();
    void ended();

    static constexpr int kDelayMs = 1000;
    static constexpr int kShownMs = 30000;

private:
    TrayIcon& tray_;
    std::unique_ptr<Timer> delay_;
    std::function<QString()> title_, text_;
    bool shown_ = false;  // ours is the balloon on screen
};

}  // namespace kirevan
