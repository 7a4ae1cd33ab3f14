// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/calendar_style.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace kirevan::calendar_style {

// Supplies the calendar's shared look: cell colours picked by the palette's lightness, a common
// font, menu icons read from the program folder, flat buttons and a gradient bar. The functions
// keep no state of their own, so a new palette takes effect when gridColours is called again. Both
// of its branches set the full range of colours, and a colour added to GridColours needs a value
// in each.
GridColours gridColours(const QPalette& palette) {
    GridColours c;
    const QColor base = palette.color(QPalette::Base);
    // lightnessF runs from 0 to 1: a white base gives 1.0 and takes the design's colours, while a
    // base of (30, 30, 30) gives about 0.12 and falls through to the palette's.
    if (base.lightnessF() >= 0.5) {
        c.backdropTop = QColor(252, 248, 238);
        c.backdropBottom = QColor(236, 226, 206);
        c.dayFill = kDayFill;
        c.weekendFill = kWeekendFill;
        c.todayFill = kSkyBlue;
        c.otherMonthFill = kOtherMonthFill;
        c.dayText = c.todayText = Qt::black;
        c.weekendText = kRed;
        c.otherMonthText = c.tithiText = kGrey;
        c.timesText = QColor(30, 30, 30);
        c.specialText = QColor(120, 52, 10);
        c.tithiShadow = kSilver;
        return c;
    }
    c.fromPalette = true;
    c.backdropTop = c.backdropBottom = c.dayFill = c.weekendFill = c.otherMonthFill = base;
    c.todayFill = palette.color(QPalette::Highlight);
    c.todayText = palette.color(QPalette::HighlightedText);
    c.dayText = c.timesText = palette.color(QPalette::Text);
    c.weekendText = QColor(255, 150, 150);
    c.otherMonthText = QColor(160, 160, 160);
    c.specialText = QColor(255, 220, 100);
    c.tithiText = QColor(200, 200, 200);
    c.tithiShadow = Qt::transparent;  // no shadow on a dark cell
    return c;
}

QFont cellFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QIcon menuIcon(const QString& programFolder, const char* name) {
    QIcon icon;
    // Both files go into one icon so that Qt can pick by the size asked for.
    for (const char* size : {"-16.png", "-32.png"})
        icon.addFile(QDir(programFolder)
                         .filePath(QStringLiteral("Gfx/Icons/menu/") + QLatin1String(name) + QLatin1String(size)));
    return icon;
}

QToolButton* flatButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    // The Tab key reaches the button, but a click leaves the keyboard focus where it was.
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
    // Drawn after the fill, which would otherwise cover it.
    p.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace kirevan::calendar_style
