// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/bar_menu.h"

#include <QPainter>

#include "ui/colours.h"

namespace kirevan {

// Draws a menu with a coloured strip down its left side. The constructor reserves the strip as a
// contents margin so that the entries start beside it, and paintEvent lets QMenu draw first, then
// paints the bar, picture and caption over that margin. Picture and caption are read at each
// paint.
BarMenu::BarMenu(QWidget* parent) : QMenu(parent), barColour_(windowsColour(1988833)) {
    setContentsMargins(kBarWidth, 0, 0, 0);
    // White background, as the menu was designed.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
}

void BarMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    QPainter painter(this);
    const QRect bar(0, 0, kBarWidth, height());
    painter.fillRect(bar, barColour_);

    int top = 5;
    if (!picture_.isNull()) {
        const QPixmap pic =
            picture_.scaled(kBarWidth - 4, kBarWidth - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap((kBarWidth - pic.width()) / 2, top, pic);
        top += pic.height() + 4;
    }

    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    font.setStyleHint(QFont::SansSerif);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Read from bottom to top, as side bars are.
    painter.translate(0, height());
    painter.rotate(-90);
    // After the rotation x runs up the bar and y across it. In a menu 200 high with a 21-pixel
    // picture, top is 5 + 21 + 4 = 30, so the text gets 200 - 30 - 6 = 164 and ends just below the
    // picture.
    const QRect text(6, 0, height() - top - 6, kBarWidth);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace kirevan
