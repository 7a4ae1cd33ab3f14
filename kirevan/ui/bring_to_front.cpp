// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bring_to_front.h"

#include <QWidget>

namespace kirevan {

// Clears only the minimised bit, so a window that was maximised comes back maximised; a null
// window is ignored.
void bringToFront(QWidget* window) {
    if (!window) return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace kirevan
