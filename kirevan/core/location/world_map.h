// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>

#include "core/location/location_record.h"

namespace kirevan {

// The world map picture: 600 x 300 pixels, equirectangular, 0.6 degrees per
// pixel both ways, longitude 0 at x = 300 and latitude 0 at y = 150, east to
// the right and north up.
inline constexpr int kMapWidth = 600;
inline constexpr int kMapHeight = 300;
// The marker: a 5 x 5 dot centred on its point.
inline constexpr int kMarkerSize = 5;

struct MapPoint {
    double x = 0;
    double y = 0;
};

// Where a record lies on the map; the seconds are not used.
MapPoint mapPointOf(const LocationRecord& record);
// Where signed decimal degrees (north and east positive) lie on the map.
MapPoint mapPointOfDegrees(double latitude, double longitude);
// The marker's top-left corner in map picture coordinates: each coordinate
// truncated toward zero, less 2 to centre the dot.
QPoint markerTopLeft(MapPoint point);
// Where a point lies, in tenths of a degree with its hemispheres, as a
// screen reader says it: "27.7 N, 85.3 E" (the equator and the prime
// meridian count as north and east).
QString mapPointText(MapPoint point);

// A click at (x, y) on the map into the record: hemispheres (0 counts as
// south and east), whole degrees and minutes truncated, seconds 0, every
// field clamped to its range, and the name "<CUSTOM>". The zone, daylight
// saving and country stay.
void applyMapClick(QPoint click, LocationRecord& record);

inline constexpr const char* kCustomPlaceName = "<CUSTOM>";

}  // namespace kirevan
