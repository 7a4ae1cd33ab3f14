// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Fundamental arguments of the lunar theory, radians in [0, 2 pi), for T.
struct LunarFundamentals {
    double Lp = 0;  // mean longitude L'
    double D = 0;   // mean elongation
    double M = 0;   // Sun's mean anomaly
    double Mp = 0;  // Moon's mean anomaly M'
    double F = 0;   // argument of latitude
    double A1 = 0, A2 = 0, A3 = 0;
    double T = 0;  // Julian centuries from J2000
};

// Geocentric Moon from the truncated ELP-2000/82 series (Meeus, chapter 47).
// Longitude and distance share their terms; each is summed on its first request (an
// altitude needs no distance), the latitude likewise. Each result is cached for the
// current T and holds -1 until computed.
class Lunar {
public:
    Lunar() = default;  // empty: every result is -1
    explicit Lunar(double T);

    // Sets the fundamentals for T and forgets the cached results.
    void calcFundamentals(double T);

    double longitude();  // degrees, [0, 360)
    double latitude();   // degrees
    double radius();     // km
    double longitudeRadians();
    double latitudeRadians();

    // Recomputes for T; angles in radians, radius in km.
    void calcAllLocs(double& longitude, double& latitude, double& radius, double T);

    const LunarFundamentals& fundamentals() const { return fund_; }
    double eccentricityFactor() const;

private:
    // Sums the longitude and/or distance terms, in the same order whichever is asked for.
    void calcLonRad(bool wantLongitude, bool wantRadius);
    void calcLatitude();

    LunarFundamentals fund_;
    bool computed_ = false;
    double longitude_ = -1;
    double latitude_ = -1;
    double radius_ = -1;
};

}  // namespace almacore
