// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kirevan {

// The program's windows other than the tray and its alerts, and whether each
// exists: a command shows the existing window instead of creating a second
// one, and a window's closing clears its flag.
class Windows {
public:
    bool CalendarOpen = false;
    bool LocationDialogOpen = false;
    bool MantrasOpen = false;
    bool AboutOpen = false;
    // The mantras window was opened for a ceremony and closes after the mantra.
    bool MantraStartedByClock = false;
};

}  // namespace kirevan
