// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/calendar_style.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace kirevan::calendar_style {

QFont cellFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QIcon menuIcon(const QString& programFolder, const char* name) {
    QIcon icon;
    for (const char* size : {"-16.png", "-32.png"})
        icon.addFile(QDir(programFolder)
                         .filePath(QStringLiteral("Gfx/Icons/menu/") + QLatin1String(name) + QLatin1String(size)));
    return icon;
}

QToolButton* flatButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void GradientPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, top_);
    g.setColorAt(1, bottom_);
    p.fillRect(rect(), g);
    p.setPen(bottom_.darker(125));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace kirevan::calendar_style
