// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/world_map_view.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "core/location/world_map.h"

namespace kirevan {
namespace {

// Draws the map at a fixed size with the marker as a child label on top, and turns presses and
// arrow keys into signals. Both pictures are scaled to fixed sizes, so a widget pixel is a map
// pixel and press positions need no conversion. Input never moves the marker here: whoever
// receives the signals answers with showMarker() or hideMarker().
QPixmap mapPicture(const QString& folder) {
    QPixmap map(QDir(folder).filePath(QStringLiteral("Gfx/worldmap.png")));
    if (map.isNull()) {
        map = QPixmap(kMapWidth, kMapHeight);
        map.fill(QColor(0xd4, 0xe6, 0xf7));
    }
    return map.scaled(kMapWidth, kMapHeight);
}

QPixmap markerPicture(const QString& folder) {
    QPixmap marker(QDir(folder).filePath(QStringLiteral("Gfx/marker.png")));
    if (!marker.isNull()) return marker.scaled(kMarkerSize, kMarkerSize);
    marker = QPixmap(kMarkerSize, kMarkerSize);
    // A new pixmap's contents are undefined, so it is cleared before the dot is painted; the
    // corners stay see-through.
    marker.fill(Qt::transparent);
    QPainter p(&marker);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawEllipse(QRectF(0, 0, kMarkerSize, kMarkerSize));
    return marker;
}

}  // namespace

WorldMapView::WorldMapView(const QString& programFolder, QWidget* parent) : QLabel(parent), marker_(new QLabel(this)) {
    setPixmap(mapPicture(programFolder));
    setFixedSize(kMapWidth, kMapHeight);
    setCursor(Qt::CrossCursor);
    // Focus comes by Tab or click; without it the arrow keys would not arrive here.
    setFocusPolicy(Qt::StrongFocus);
    marker_->setPixmap(markerPicture(programFolder));
    marker_->setFixedSize(kMarkerSize, kMarkerSize);
    // Presses on the dot reach the map at the same point.
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker_->setCursor(Qt::CrossCursor);
    marker_->hide();
}

void WorldMapView::showMarker(QPoint topLeft) {
    marker_->move(topLeft);
    marker_->show();
}

void WorldMapView::hideMarker() { marker_->hide(); }

void WorldMapView::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint());
    event->accept();
}

void WorldMapView::keyPressEvent(QKeyEvent* event) {
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint move;
    switch (event->key()) {
        case Qt::Key_Left: move = {-step, 0}; break;
        case Qt::Key_Right: move = {step, 0}; break;
        case Qt::Key_Up: move = {0, -step}; break;
        case Qt::Key_Down: move = {0, step}; break;
        // Other keys go on to the base class, so the dialog can still act on Escape.
        default: QLabel::keyPressEvent(event); return;
    }
    emit stepRequested(move);
    event->accept();
}

void WorldMapView::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    // The 2-pixel pen straddles the rectangle's edge; moving each side in by 1 keeps the whole
    // frame inside the widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace kirevan
