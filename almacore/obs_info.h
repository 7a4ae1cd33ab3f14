// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// An observer: longitude and latitude kept in radians (east and north positive).
// The time-zone field is carried but nothing reads it.
class ObsInfo {
public:
    ObsInfo() = default;
    ObsInfo(double longitudeDegrees, double latitudeDegrees, int timeZone);

    void setLongitude(double degrees);
    void setLatitude(double degrees);
    void setTimeZone(int timeZone) { timeZone_ = timeZone; }

    double longitude() const { return longitude_; }  // radians
    double latitude() const { return latitude_; }    // radians
    int timeZone() const { return timeZone_; }

private:
    double longitude_ = 0;
    double latitude_ = 0;
    int timeZone_ = 0;
};

}  // namespace almacore
