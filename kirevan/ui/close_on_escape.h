// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kirevan {

// Escape closes the window, as it closes a dialog: the keyboard's way out.
void closeOnEscape(QWidget* window);

}  // namespace kirevan
