// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// The fast-breaking (parana) window of day index i after a fasting day: start * 10000 +
// end, each hours * 100 + minutes of local clock time; 0 when the day before carries no
// fast or i has no day before it in the tables. Prints "Warning!!!" when the window
// ends before it starts.
int fastBreakingWindow(int i);

}  // namespace almacore
