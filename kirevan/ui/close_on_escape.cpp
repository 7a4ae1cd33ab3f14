// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/close_on_escape.h"

#include <QShortcut>
#include <QWidget>

namespace kirevan {

// Adds an Escape shortcut as the window's child, so it is deleted with the window and needs no
// cleanup.
void closeOnEscape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace kirevan
