// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock/countdown.h"

namespace kirevan {

// Works out one tick of the countdown window as plain data: countdownStep copies the current look,
// writes both clock times into the header, then derives message, width and colour from the time
// left. Whether to re-show is found by comparing with the look passed in, so that must be the one
// now on screen.
QString countdownClockText(DateTime dt, int timeAccuracy) {
    const DateParts p = DecodeDateTime(dt);
    return timeAccuracy == 0 ? QString::asprintf("%.2d:%.2d:%.2d", p.hour, p.minute, p.second)
                             : QString::asprintf("%.2d:%.2d", p.hour, p.minute);
}

CountdownStep countdownStep(const CountdownInput& in, const CountdownLook& current, const StringTables& strings) {
    CountdownStep step;
    step.look = current;
    step.look.header = strings.text(Text::CurrentTime) + countdownClockText(in.now, in.TimeAccuracy) +
                       QLatin1Char('\n') + strings.text(Text::CeremonyTime) +
                       countdownClockText(in.NextCeremony, in.TimeAccuracy) + QLatin1Char('\n') +
                       strings.text(Text::TimeUntil);

    // Both closing returns carry the new header but leave message, width and colour as they were.
    if (isBeforeByMoreThanAMillisecond(in.NextCeremony, in.now)) {
        step.close = true;
        return step;
    }
    step.CountdownSeconds = wholeSecondsBetween(in.NextCeremony, in.now);
    const int m = step.CountdownSeconds / 60;
    const int s = step.CountdownSeconds % 60;
    // Minutes are rounded down: with an interval of 30, 1859 s (30:59) stays open and 1860 s
    // closes.
    if (m > in.ReminderInterval) {
        step.close = true;
        return step;
    }

    if (in.showSeconds) {
        if (step.look.width == kCountdownNarrowWidth) {
            step.look.width = kCountdownWideWidth;
            step.reshow = true;
        }
        step.look.message = QString::asprintf("%.2d:%.2d", m, s);
    } else {
        if (step.look.width == kCountdownWideWidth) {
            step.look.width = kCountdownNarrowWidth;
            step.reshow = true;
        }
        step.look.message = QString::asprintf("%.2dm", m);
    }

    // 960 s left gives m = 16, green; 959 s gives 15, yellow; 539 s gives 8, orange; 119 s gives
    // 1, red.
    unsigned colour = kCountdownRed;
    if (m > 15) colour = kCountdownLightGreen;
    else if (m >= 9) colour = kCountdownLightYellow;
    else if (m >= 2) colour = kCountdownLightOrange;
    // Light green comes back without a re-show; the window still repaints.
    if (colour != step.look.colour && colour != kCountdownLightGreen) step.reshow = true;
    step.look.colour = colour;
    return step;
}

}  // namespace kirevan
