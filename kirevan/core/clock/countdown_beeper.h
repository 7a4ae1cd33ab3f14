// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/time/date_time.h"

namespace kirevan {

struct BeeperInput {
    DateTime now;
    DateTime NextCeremony;
    bool beeperTicked = true;  // CountdownBeeper
    bool beep = true;          // Beep1 ticked, else Chimes1
};

// What the beeper remembers between its ticks: the whole seconds left at
// the last one, and the ceremony they were counted to.
struct BeeperMemory {
    int lastSeconds = -1;  // -1: no tick yet for this ceremony
    DateTime ceremony;
};

// One tick of the countdown beeper's timer.
struct BeeperStep {
    bool disable = false;  // the ceremony has passed or the beeper was switched off
    int BeeperSeconds = 0;
    int plays = 0;  // how many times `sound` is played now, one after another
    QString sound;
};

// At each whole minute of the last eight, as many sounds as minutes are
// left. A minute whose second passed since the last tick (a late or
// stopped timer) sounds at once, a minute is never sounded twice, and of
// several minutes passed at once only the last (less than a minute ago).
BeeperStep beeperStep(const BeeperInput& in, BeeperMemory& memory);

}  // namespace kirevan
