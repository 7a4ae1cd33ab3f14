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

// One tick of the countdown beeper's timer.
struct BeeperStep {
    bool disable = false;  // the ceremony has passed or the beeper was switched off
    int BeeperSeconds = 0;
    int plays = 0;  // how many times `sound` is played now, one after another
    QString sound;
};

// At each whole minute of the last eight, as many sounds as minutes are
// left; MinuteBeeped keeps a minute from sounding twice.
BeeperStep beeperStep(const BeeperInput& in, bool& MinuteBeeped);

}  // namespace kirevan
