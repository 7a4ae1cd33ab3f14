// SPDX-License-Identifier: GPL-3.0-or-later
#include "coordinates.h"

#include <cmath>

#include "astro.h"
#include "astro_ops.h"

namespace almacore {

// atan2 answers in (-pi, pi], so only negative angles need the turn added: (-1, 0) gives -pi/2 and
// comes back as 3 pi/2.
double atan22(double y, double x) {
    double a = std::atan2(y, x);
    if (a < 0) a += Astro::TWO_PI;
    return a;
}

void equatorial(double T, double& longitude, double& latitude, double /*distance*/) {
    const double eps = AstroOps::meanObliquity(T);
    // Both inputs are copied first, because the longitude is overwritten before the latitude
    // formula, which still needs the old value.
    const double l = longitude;
    const double b = latitude;
    longitude = atan22(std::sin(l) * std::cos(eps) - std::tan(b) * std::sin(eps), std::cos(l));
    latitude = std::asin(std::sin(b) * std::cos(eps) + std::cos(b) * std::sin(eps) * std::sin(l));
}

void ecliptic(double T, double& rightAscension, double& declination, double /*distance*/) {
    const double eps = AstroOps::meanObliquity(T);
    const double a = rightAscension;
    const double d = declination;
    // The inverse of equatorial(): the same rotation with the sign of eps reversed, so a round
    // trip needs the same T.
    rightAscension = atan22(std::sin(a) * std::cos(eps) + std::tan(d) * std::sin(eps), std::cos(a));
    declination =
        std::asin(std::sin(d) * std::cos(eps) - std::cos(d) * std::sin(eps) * std::sin(a));
}

void topo(double siderealTime, double latitude, double& rightAscension, double& declination,
          double& distance) {
    // Subtracts the observer's unit vector, which points to right ascension siderealTime and
    // declination latitude. siderealTime must therefore be the local one; no longitude is added
    // here. x, y and z are all taken before any argument is overwritten.
    const double r = distance;
    const double x = r * std::cos(declination) * std::cos(rightAscension) -
                     std::cos(latitude) * std::cos(siderealTime);
    const double y = r * std::cos(declination) * std::sin(rightAscension) -
                     std::cos(latitude) * std::sin(siderealTime);
    const double z = r * std::sin(declination) - std::sin(latitude);
    distance = std::sqrt(x * x + y * y + z * z);
    rightAscension = atan22(y, x);
    declination = std::asin(z / distance);
}

}  // namespace almacore
