// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/location/location_record.h"

namespace kirevan {

struct DegreesMinutesSeconds {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
};

// Whole degrees, minutes and seconds of |value|, each truncated:
// trunc(|v|), trunc(|v| x 60) mod 60, trunc(|v| x 3600) mod 60.
DegreesMinutesSeconds toDegreesMinutesSeconds(double value);

// Signed decimal degrees (north and east positive) into a record's
// coordinates, as a looked-up place is copied: N only for a latitude above
// 0 and E only for a longitude above 0 (0 gives S and W); every field
// clamped to its range.
void setCoordinates(LocationRecord& record, double latitude, double longitude);

}  // namespace kirevan
