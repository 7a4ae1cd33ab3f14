// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock/countdown_beeper.h"

namespace kirevan {

BeeperStep beeperStep(const BeeperInput& in, bool& MinuteBeeped) {
    BeeperStep step;
    if (isBeforeByMoreThanAMillisecond(in.NextCeremony, in.now) || !in.beeperTicked) {
        step.disable = true;
        return step;
    }
    step.BeeperSeconds = wholeSecondsBetween(in.NextCeremony, in.now);
    const int m = step.BeeperSeconds / 60;
    if (step.BeeperSeconds % 60 == 0 && m < 9 && !MinuteBeeped) {
        step.sound = in.beep ? QStringLiteral("beep.wav") : QStringLiteral("chimes.wav");
        step.plays = m;
        MinuteBeeped = true;
    }
    if (step.BeeperSeconds % 60 != 0) MinuteBeeped = false;
    return step;
}

}  // namespace kirevan
