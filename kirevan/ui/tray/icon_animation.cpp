// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/icon_animation.h"

#include <QDir>

#include "platform/timer.h"
#include "platform/tray_icon.h"

namespace kirevan {

IconAnimation::IconAnimation(TrayIcon& tray, TimerFactory& timers, const QString& frameFolder)
    : tray_(tray), timer_(timers.create(QStringLiteral("TrayAnimation"))) {
    for (int i = 0; i < kFrames; ++i) {
        QIcon icon;
        for (int size : {16, 22, 32})
            icon.addFile(QDir(frameFolder).absoluteFilePath(QStringLiteral("tray-%1-frame%2.png").arg(size).arg(i)));
        frames_ << icon;
    }
    timer_->onTimeout = [this] {
        // A StatusNotifierItem host re-reads the whole picture over D-Bus at
        // every frame (several per cent of a core for a panel); there the
        // icon stands still on its first frame.
        if (tray_.isStatusNotifierItem()) {
            if (frame_ != 0) showFrame(0);
            return;
        }
        showFrame((frame_ + 1) % kFrames);
    };
    tray_.setIcon(frames_.value(0));
}

IconAnimation::~IconAnimation() = default;

void IconAnimation::run(bool on) {
    if (on) {
        if (!timer_->isActive()) timer_->start(kFrameMs);
    } else {
        timer_->stop();
        showFrame(0);
    }
}

bool IconAnimation::isRunning() const { return timer_->isActive(); }

void IconAnimation::showFrame(int frame) {
    frame_ = frame;
    tray_.setIcon(frames_.value(frame_));
}

}  // namespace kirevan
