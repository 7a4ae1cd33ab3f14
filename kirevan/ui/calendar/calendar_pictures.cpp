// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/calendar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <functional>

namespace kirevan::calendar_pictures {
namespace {

using Drawing = std::function<void(QPainter&, qreal size)>;

// Paints one square picture. The pixmap has size * dpr real pixels, rounded up (20 at 1.25 gives
// 25), and its ratio is set before the painter opens, so a drawing works in logical units from 0
// to size whatever the screen. The transparent fill is needed because a new pixmap's contents are
// undefined.
QPixmap draw(int size, qreal dpr, const Drawing& drawing) {
    QPixmap pixmap(qCeil(size * dpr), qCeil(size * dpr));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawing(p, size);
    return pixmap;
}

// Every size an icon may be asked for, sharp on ordinary and double screens.
QIcon icon(const Drawing& drawing) {
    QIcon result;
    // Eight pixmaps, from 16 to 64 real pixels a side, each drawn anew rather than scaled, so that
    // thin lines keep their weight.
    for (int size : {16, 20, 24, 32})
        for (qreal dpr : {1.0, 2.0}) result.addPixmap(draw(size, dpr, drawing));
    return result;
}

void newMoon(QPainter& p, qreal s) {
    const QRectF disc(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
    // The gradient's centre lies up and to the left of the disc's, which makes the disc look like
    // a ball lit from there.
    QRadialGradient shade(disc.center() - QPointF(s * 0.12, s * 0.12), s * 0.5);
    shade.setColorAt(0, QColor(88, 98, 128));
    shade.setColorAt(1, QColor(30, 36, 58));
    p.setPen(QPen(QColor(150, 160, 190), qMax(1.0, s / 16)));
    p.setBrush(shade);
    p.drawEllipse(disc);
}

void fullMoon(QPainter& p, qreal s) {
    QRadialGradient glow(QPointF(s / 2, s / 2), s / 2);
    // The glow holds its strength out to 0.3 of the size and fades to nothing at the edge. The
    // disc painted over it has a radius of 0.34, so only the fading part shows, as a halo.
    glow.setColorAt(0.6, QColor(255, 220, 120, 150));
    glow.setColorAt(1, QColor(255, 220, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, s, s));
    const QRectF disc(s * 0.16, s * 0.16, s * 0.68, s * 0.68);
    QRadialGradient face(disc.center() - QPointF(s * 0.1, s * 0.1), s * 0.45);
    face.setColorAt(0, QColor(255, 252, 228));
    face.setColorAt(1, QColor(246, 214, 120));
    p.setPen(QPen(QColor(214, 164, 52), qMax(1.0, s / 20)));
    p.setBrush(face);
    p.drawEllipse(disc);
}

// Five petals around a golden heart.
void lotus(QPainter& p, qreal s) {
    p.translate(s / 2, s * 0.56);
    const QColor petal(236, 120, 40), edge(180, 74, 20);
    p.setPen(QPen(edge, qMax(0.8, s / 24)));
    // The upright petal comes last, and lighter, so that it lies over its neighbours.
    for (int angle : {-72, -36, 36, 72, 0}) {
        // Each angle is measured from upright; without save and restore the rotations would add
        // up.
        p.save();
        p.rotate(angle);
        QPainterPath leaf;
        // From the root up to the tip and back down the mirrored side; up is negative y. With the
        // origin at 0.56 of the size, the upright tip reaches 0.1 from the top.
        leaf.moveTo(0, 0);
        leaf.cubicTo(s * 0.2, -s * 0.12, s * 0.12, -s * 0.38, 0, -s * 0.46);
        leaf.cubicTo(-s * 0.12, -s * 0.38, -s * 0.2, -s * 0.12, 0, 0);
        p.setBrush(angle == 0 ? petal.lighter(112) : petal);
        p.drawPath(leaf);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 204, 60));
    p.drawEllipse(QPointF(0, -s * 0.04), s * 0.09, s * 0.09);
}

void chevrons(QPainter& p, qreal s, bool forward, bool two) {
    QPen pen(QColor(70, 78, 92), s / 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const qreal w = s * 0.22, h = s * 0.28;
    const qreal centre = s / 2;
    const qreal gap = s * 0.13;
    // At size 100 a pair stands at 37 and 63 and a single one at 50; the second entry is read only
    // for a pair. Each is 22 wide, so a pair spans 26 to 48 and 52 to 74, leaving 4 between them
    // before the pen's width.
    const qreal columns[] = {two ? centre - gap : centre, centre + gap};
    for (int i = 0; i < (two ? 2 : 1); ++i) {
        const qreal x = columns[i];
        const qreal tip = forward ? x + w / 2 : x - w / 2;
        const qreal back = forward ? x - w / 2 : x + w / 2;
        const QPointF points[] = {{back, centre - h}, {tip, centre}, {back, centre + h}};
        p.drawPolyline(points, 3);
    }
}

// Painted from back to front: the body hides the lower end of the paper going in, and the printed
// page then covers the body's lower edge.
void printer(QPainter& p, qreal s) {
    const qreal line = qMax(1.0, s / 16);
    p.setPen(QPen(QColor(70, 78, 92), line));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.34));  // paper going in
    p.setBrush(QColor(150, 160, 176));
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.36, s * 0.84, s * 0.36), s * 0.08, s * 0.08);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.26, s * 0.6, s * 0.48, s * 0.32));  // the printed page
    p.setPen(QPen(QColor(120, 130, 146), line));
    p.drawLine(QPointF(s * 0.34, s * 0.72), QPointF(s * 0.66, s * 0.72));
    p.drawLine(QPointF(s * 0.34, s * 0.82), QPointF(s * 0.6, s * 0.82));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 200, 110));
    p.drawEllipse(QPointF(s * 0.8, s * 0.47), s * 0.04, s * 0.04);
}

void envelope(QPainter& p, qreal s) {
    const QRectF body(s * 0.06, s * 0.2, s * 0.88, s * 0.6);
    p.setPen(QPen(QColor(70, 78, 92), qMax(1.0, s / 16)));
    p.setBrush(QColor(255, 248, 230));
    p.drawRoundedRect(body, s * 0.06, s * 0.06);
    // An open line of three points: the body's own top edge closes the flap.
    const QPointF flap[] = {body.topLeft(), {body.center().x(), body.top() + body.height() * 0.58}, body.topRight()};
    p.drawPolyline(flap, 3);
}

}  // namespace

// The three days that share the lotus can't be told apart by picture. None gives a null pixmap,
// which PictureLinesLabel leaves out while keeping the line's text in place.
QPixmap specialDay(SpecialDay day, int size, qreal devicePixelRatio) {
    switch (day) {
        case SpecialDay::NewMoon: return draw(size, devicePixelRatio, newMoon);
        case SpecialDay::FullMoon: return draw(size, devicePixelRatio, fullMoon);
        case SpecialDay::Ekadasi:
        case SpecialDay::Krsnastami:
        case SpecialDay::Radhastami: return draw(size, devicePixelRatio, lotus);
        case SpecialDay::None: break;
    }
    return {};
}

// A step of a whole year gets the double chevron, the shorter one a single.
QIcon step(bool forward, bool wholeYear) {
    return icon([=](QPainter& p, qreal s) { chevrons(p, s, forward, wholeYear); });
}

QIcon print() { return icon(printer); }
QIcon mail() { return icon(envelope); }

}  // namespace kirevan::calendar_pictures
