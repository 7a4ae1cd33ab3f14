// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fit_to_captions.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kirevan {

void fitToCaptions(QWidget* window) {
    if (!window) return;
    // The style sheet's fonts count: a window not yet shown has not taken them.
    window->ensurePolished();
    const QRect before = window->geometry();
    QLayout* layout = window->layout();
    // Activating the layout may already widen the window, to the right.
    if (layout) layout->activate();
    QSize need = window->minimumSizeHint();
    // Wrapped texts need the height they take at the width the window has.
    if (layout && layout->hasHeightForWidth()) {
        const int width = std::max(before.width(), need.width());
        need.setHeight(std::max(need.height(), layout->minimumHeightForWidth(width)));
    }
    QRect frame = before;
    frame.setSize(before.size().expandedTo(need).expandedTo(window->size()));
    if (frame.size() == before.size()) return;
    frame.moveCenter(before.center());
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        if (frame.right() > room.right()) frame.moveRight(room.right());
        if (frame.left() < room.left()) frame.moveLeft(room.left());
        if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
        if (frame.top() < room.top()) frame.moveTop(room.top());
    }
    // A window of fixed size keeps a fixed size: the one its captions need.
    if (window->minimumSize() == window->maximumSize()) window->setFixedSize(frame.size());
    window->setGeometry(frame);
}

}  // namespace kirevan
