// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fit_to_captions.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace kirevan {

void fitToCaptions(QWidget* window) {
    if (!window) return;
    const QRect before = window->geometry();
    // Activating the layout may already widen the window, to the right.
    if (QLayout* layout = window->layout()) layout->activate();
    QRect frame = before;
    frame.setSize(before.size().expandedTo(window->minimumSizeHint()).expandedTo(window->size()));
    if (frame.size() == before.size()) return;
    frame.moveCenter(before.center());
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        if (frame.right() > room.right()) frame.moveRight(room.right());
        if (frame.left() < room.left()) frame.moveLeft(room.left());
        if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
        if (frame.top() < room.top()) frame.moveTop(room.top());
    }
    window->setGeometry(frame);
}

}  // namespace kirevan
