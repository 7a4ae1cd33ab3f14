// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kirevan {

// Gives the widgets Qt has no fitting accessible interface for theirs: the
// alert windows the role of an alert, the month grid that of a table of
// day cells. Installed once; every window that needs it calls it.
void installAccessibleFactory();

}  // namespace kirevan
