// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock/countdown_beeper.h"

namespace kirevan {

BeeperStep beeperStep(const BeeperInput& in, BeeperMemory& memory) {
    BeeperStep step;
    if (isBeforeByMoreThanAMillisecond(in.NextCeremony, in.now) || !in.beeperTicked) {
        step.disable = true;
        return step;
    }
    if (!(memory.ceremony == in.NextCeremony)) memory = {-1, in.NextCeremony};
    step.BeeperSeconds = wholeSecondsBetween(in.NextCeremony, in.now);
    // The latest whole minute reached: the minutes left, rounded up.
    const int mark = (step.BeeperSeconds + 59) / 60;
    // Reached since the last tick, or, at the first, this very second.
    const bool reached = memory.lastSeconds < 0 ? step.BeeperSeconds % 60 == 0 : 60 * mark < memory.lastSeconds;
    if (reached && mark >= 1 && mark < 9) {
        step.sound = in.beep ? QStringLiteral("beep.wav") : QStringLiteral("chimes.wav");
        step.plays = mark;
    }
    memory.lastSeconds = step.BeeperSeconds;
    return step;
}

}  // namespace kirevan
