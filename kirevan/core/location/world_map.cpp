// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/world_map.h"

#include <cmath>
#include <cstdlib>

namespace kirevan {
namespace {

constexpr double kPixelsPerDegree = 5.0 / 3.0;
constexpr double kDegreesPerPixel = 0.6;

// Degrees and truncated minutes of a distance in pixels from the map's axis.
void degreesOf(int pixels, int& degrees, int& minutes, int& seconds) {
    const double v = std::abs(pixels) * kDegreesPerPixel;
    // Clamp first: a click far off the map must not overflow an int.
    const double whole = std::trunc(v);
    degrees = whole > 1000 ? 1000 : static_cast<int>(whole);
    minutes = static_cast<int>(std::trunc((v - whole) * 60));
    seconds = 0;
}

}  // namespace

MapPoint mapPointOf(const LocationRecord& r) {
    const double s = r.lonHemisphere == 1 ? -1 : 1;
    const double t = r.latHemisphere == 1 ? 1 : -1;
    return {s * ((r.lonDegrees + r.lonMinutes * (1.0 / 60)) * kPixelsPerDegree) + 300,
            t * ((r.latDegrees + r.latMinutes * (1.0 / 60)) * kPixelsPerDegree) + 150};
}

MapPoint mapPointOfDegrees(double latitude, double longitude) {
    return {longitude * kPixelsPerDegree + 300, -latitude * kPixelsPerDegree + 150};
}

QString mapPointText(MapPoint point) {
    // Rounded first, so that a point a hair south of the equator reads 0.0 N.
    const double lat = std::round((kMapHeight / 2 - point.y) / kPixelsPerDegree * 10) / 10;
    const double lon = std::round((point.x - kMapWidth / 2) / kPixelsPerDegree * 10) / 10;
    return QStringLiteral("%1 %2, %3 %4")
        .arg(QString::number(std::abs(lat), 'f', 1), lat < 0 ? QStringLiteral("S") : QStringLiteral("N"),
             QString::number(std::abs(lon), 'f', 1), lon < 0 ? QStringLiteral("W") : QStringLiteral("E"));
}

QPoint markerTopLeft(MapPoint p) {
    return {static_cast<int>(std::trunc(p.x)) - kMarkerSize / 2, static_cast<int>(std::trunc(p.y)) - kMarkerSize / 2};
}

void applyMapClick(QPoint click, LocationRecord& r) {
    const int dy = click.y() - kMapHeight / 2;
    r.latHemisphere = dy >= 0 ? 1 : 0;
    degreesOf(dy, r.latDegrees, r.latMinutes, r.latSeconds);
    const int dx = click.x() - kMapWidth / 2;
    r.lonHemisphere = dx >= 0 ? 0 : 1;
    degreesOf(dx, r.lonDegrees, r.lonMinutes, r.lonSeconds);
    r.clamp();
    r.name = QLatin1String(kCustomPlaceName);
}

}  // namespace kirevan
