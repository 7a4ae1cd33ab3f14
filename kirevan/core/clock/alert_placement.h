// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace kirevan {

// The corner the alert windows stack in. They keep to the right-hand side,
// on the half of the screen away from the notification area, since the
// balloons come next to its icon.
enum class AlertCorner { TopRight, BottomRight };

// The corner for a notification area whose icon is at `trayIcon` on
// `screen`; top right (the design's) when the icon's place is unknown.
AlertCorner alertCorner(const QRect& screen, const QRect& trayIcon);

// Room kept between an alert and the screen's edge, and between windows.
inline constexpr int kAlertMargin = 30;
inline constexpr int kAlertGap = 10;

// Where an alert of `size` goes on `screen` (the room windows may take),
// clear of every rectangle of `taken` (alerts already showing, the mantras
// window): the free place nearest its corner, so alerts shown one after
// another stack down (or up) from the corner, and beside a window in the
// way. Where no place on the screen is free, the one that covers the least
// of the others.
QRect placeAlert(const QRect& screen, AlertCorner corner, const QSize& size, const QList<QRect>& taken);

}  // namespace kirevan
