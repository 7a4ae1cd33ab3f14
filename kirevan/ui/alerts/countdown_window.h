// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock/countdown.h"
#include "ui/alerts/alert_window.h"

class QAction;
class QMenu;

namespace kirevan {

// The countdown window: the current time, the ceremony time and the time
// left in large digits, on a colour that warms as the ceremony comes near.
// Its drop-down menu (PopupMenu1) chooses between minutes with or without
// seconds; the main form owns the ticks of those items.
class CountdownWindow : public AlertWindow {
    Q_OBJECT
public:
    CountdownWindow(TimerFactory& timers, QWidget* parent = nullptr);

    QAction* ShowSeconds() const { return showSeconds_; }
    QAction* ShowNoSeconds() const { return showNoSeconds_; }

    // The width, colour and texts of `look`; shown at once.
    void applyLook(const CountdownLook& look);
    CountdownLook look() const;

private:
    QMenu* menu_;
    QAction* showSeconds_;
    QAction* showNoSeconds_;
    unsigned colour_ = kCountdownLightGreen;
};

}  // namespace kirevan
