// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/media/calm_background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace kirevan {
namespace {

// A hill line across the width: a gentle sum of two waves around `level`.
QPainterPath hill(const QRectF& r, double level, double height, double phase, double waves) {
    // Paints a dawn landscape from back to front: sky, glow, sun disc, then three ranges of hills
    // whose outlines come from hill(). Positions are fractions of the widget's size, recomputed at
    // each paint, so no state is kept between paints.
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    const int steps = 64;
    // The loop includes the last step, so the 65th point falls exactly on the right edge.
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // The weights 0.6 and 0.4 add up to 1, so the line stays within `height` of `level`. With
        // 0.66 and 0.035 in a widget 400 pixels high, it runs between 250 and 278.
        const double y = level - height * (0.6 * std::sin(t * waves * M_PI + phase) +
                                           0.4 * std::sin(t * waves * 2.3 * M_PI + phase * 1.7));
        path.lineTo(r.left() + t * r.width(), r.top() + y * r.height());
    }
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

}  // namespace

// Qt no longer clears the background first, so paintEvent() must cover every pixel; the sky's fill
// does.
CalmBackground::CalmBackground(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CalmBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double horizon = 0.66;

    QLinearGradient sky(r.topLeft(), QPointF(r.left(), r.top() + horizon * r.height()));
    sky.setColorAt(0.0, QColor(38, 46, 92));
    sky.setColorAt(0.45, QColor(118, 98, 150));
    sky.setColorAt(0.78, QColor(232, 150, 122));
    sky.setColorAt(1.0, QColor(252, 210, 150));
    p.fillRect(r, sky);

    // The sun just above the far hills, with a wide soft glow.
    const QPointF sun(r.left() + 0.5 * r.width(), r.top() + (horizon - 0.02) * r.height());
    // The smaller measure counts: 1000 by 500 gives min(1000, 700), a radius of 42.
    const double radius = 0.06 * std::min(r.width(), r.height() * 1.4);
    QRadialGradient glow(sun, radius * 7);
    glow.setColorAt(0.0, QColor(255, 236, 190, 170));
    glow.setColorAt(0.35, QColor(255, 200, 150, 70));
    glow.setColorAt(1.0, QColor(255, 190, 140, 0));
    p.fillRect(r, glow);
    QRadialGradient disc(sun, radius);
    disc.setColorAt(0.0, QColor(255, 250, 230));
    disc.setColorAt(0.85, QColor(255, 224, 160));
    disc.setColorAt(1.0, QColor(255, 210, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(sun, radius, radius);

    // Three ranges of hills, lighter with distance.
    p.setBrush(QColor(150, 104, 128));
    p.drawPath(hill(r, horizon, 0.035, 0.4, 3.0));
    p.setBrush(QColor(98, 70, 104));
    p.drawPath(hill(r, horizon + 0.09, 0.05, 2.1, 2.2));
    p.setBrush(QColor(56, 42, 70));
    p.drawPath(hill(r, horizon + 0.2, 0.06, 4.0, 1.6));
}

}  // namespace kirevan
