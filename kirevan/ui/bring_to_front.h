// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kirevan {

// Shows `window` where the user sees it: restored when minimised (show()
// and raise() leave a minimised window in the task bar, so a ceremony or a
// command would pass unseen), raised above the others and given the focus.
void bringToFront(QWidget* window);

}  // namespace kirevan
