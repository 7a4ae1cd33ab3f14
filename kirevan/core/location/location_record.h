// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// One location as the location dialog holds it and the list files store it.
struct LocationRecord {
    QString name;
    QString country;  // a NAME of the country list
    int latDegrees = 0, latMinutes = 0, latSeconds = 0;
    int latHemisphere = 0;  // 0 = N, 1 = S
    int lonDegrees = 0, lonMinutes = 0, lonSeconds = 0;
    int lonHemisphere = 0;  // 0 = E, 1 = W
    double zoneHours = 0;
    bool dstActive = false;

    static constexpr int kMaxNameLength = 30;

    // Brings every field into the range its dialog field accepts, as those
    // fields do with any value set into them.
    void clamp();

    friend bool operator==(const LocationRecord&, const LocationRecord&) = default;
};

}  // namespace kirevan
