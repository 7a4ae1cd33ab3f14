// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPoint>

namespace kirevan {

// The world map (600 x 300, equirectangular) with the marker dot on it.
// A press anywhere on it, the marker included, reports the point in map
// picture coordinates.
class WorldMapView : public QLabel {
    Q_OBJECT
public:
    // The pictures are Gfx/worldmap.png and Gfx/marker.png under the
    // program's folder; without them the map is plain sea and the marker a
    // red dot, and clicks work the same.
    explicit WorldMapView(const QString& programFolder, QWidget* parent = nullptr);

    // The marker's top-left corner in map coordinates.
    void showMarker(QPoint topLeft);
    void hideMarker();
    QLabel* marker() const { return marker_; }

signals:
    void pressed(QPoint mapPoint);
    // An arrow key: the marker is to move by `pixels` from where it stands.
    void stepRequested(QPoint pixels);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The arrow keys move the marker a map pixel at a time, ten with Shift.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* marker_;
};

}  // namespace kirevan
