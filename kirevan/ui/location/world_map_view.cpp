// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/world_map_view.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "core/location/world_map.h"

namespace kirevan {
namespace {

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

}  // namespace kirevan
