// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/time/date_time.h"
#include "core/text/string_tables.h"

namespace kirevan {

// Background colours of the countdown window as the ceremony comes near
// (colour numbers with red in the low byte).
constexpr unsigned kCountdownLightGreen = 8454016;
constexpr unsigned kCountdownLightYellow = 8454143;
constexpr unsigned kCountdownLightOrange = 10079487;
constexpr unsigned kCountdownRed = 255;

constexpr int kCountdownWideWidth = 450;    // with seconds
constexpr int kCountdownNarrowWidth = 320;  // minutes only
constexpr int kCountdownHeight = 220;

// What the countdown window shows: its width, colour and texts.
struct CountdownLook {
    int width = kCountdownWideWidth;
    unsigned colour = kCountdownLightGreen;
    QString header;
    QString message;
};

struct CountdownInput {
    DateTime now;
    DateTime NextCeremony;
    int ReminderInterval = 30;
    bool showSeconds = true;  // ShowSeconds ticked
    int TimeAccuracy = 0;
};

// One tick of the countdown window's timer.
struct CountdownStep {
    bool close = false;   // the ceremony has passed or the reminder window was left
    bool reshow = false;  // width or colour changed in a way that re-shows the window
    int CountdownSeconds = 0;
    CountdownLook look;  // the look after this tick
};

// The countdown window's tick: texts, then width and colour from the time
// left, starting from the look the window has now.
CountdownStep countdownStep(const CountdownInput& in, const CountdownLook& current, const StringTables& strings);

// "hh:mm:ss" or "hh:mm", 24-hour, two digits each.
QString countdownClockText(DateTime dt, int timeAccuracy);

}  // namespace kirevan
