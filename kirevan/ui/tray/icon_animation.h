// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>
#include <QVector>
#include <memory>

namespace kirevan {

class Timer;
class TimerFactory;
class TrayIcon;

// The tray icon's animation: eight frames in a loop while the program is not
// in office mode, the first frame standing still otherwise, and always on a
// StatusNotifierItem host.
class IconAnimation {
public:
    IconAnimation(TrayIcon& tray, TimerFactory& timers, const QString& frameFolder);
    ~IconAnimation();

    void run(bool on);
    bool isRunning() const;

    static constexpr int kFrames = 8;
    static constexpr int kFrameMs = 150;

private:
    void showFrame(int frame);

    TrayIcon& tray_;
    std::unique_ptr<Timer> timer_;
    QVector<QIcon> frames_;
    int frame_ = 0;
};

}  // namespace kirevan
