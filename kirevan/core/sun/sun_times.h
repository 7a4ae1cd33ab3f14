// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ceremony clock: local sunrise and sunset from a low-precision solar
// theory. Every ceremony time the program shows or announces comes from
// ComputeSunTimes, unchanged. Pure functions: no state, no allocation.

namespace kirevan {

// Local clock time encoded as hours * 100 + minutes with fraction
// (5 h 48 min 2.3 s is 548.038). NaN or a negative value: no such event.
struct SunTimes {
    double sunrise;
    double sunset;
};

// Decoded clock time of an encoded value; see isUsableSunTime first.
struct ClockTime {
    int hour;
    int minute;
    int second;
};

// The altitude (degrees) of the Sun's centre at both ceremonies: no
// refraction, no semi-diameter.
constexpr double SunAltitude = 0.002444;

double DateToMjd(double hours, int day, int month, int year);
double Norm360(double angle);
double LocalSiderealTime(double mjd, double longitude);
double HourAngleAt(double altitude, double declination, double latitude);

// Apparent right ascension (hours) and declination (degrees) of the Sun.
struct SunPosition {
    double rightAscension;
    double declination;
};
SunPosition SunPositionAt(double mjd);

// The engine's altitude (degrees) of the Sun's centre at mjd for the
// observer: what ComputeSunHours' crossings are crossings of.
double SunAltitudeAt(double mjd, double longitude, double latitude);

// The engine's local hours before the rounding offsets and the wrap at 24 h:
// the sunset always comes after the sunrise, and may lie past midnight.
// NaN: no such event. Where the pass from 06:00 finds no sunrise (the end
// of a polar night) it runs once more from 12:00; where there is still none,
// the sunset pass starts from 18:00 (the first sunset after a polar day).
// Where the passes leave a value missing, both are the crossings of the
// Sun's altitude (and where they give a day or a night of under two hours,
// a value without its crossing is dropped): the sunrise is the one between the lower culmination
// before the date's solar noon and that noon, the sunset the one between the
// noon and the next lower culmination (a night of minutes gives both, a Sun
// that never reaches the horizon neither).
struct SunHours {
    double sunrise;
    double sunset;
};
SunHours ComputeSunHours(int day, int month, int year, double timeZone, double longitude, double latitude);

// The encoded clock times of ComputeSunHours. A value of 24 h or more is
// brought back by 24 h (a sunset after midnight); a negative one stays (a
// sunrise the evening before). sunEventInstants reads both back.
SunTimes ComputeSunTimes(int day, int month, int year, double timeZone, double longitude, double latitude,
                         int timeAccuracy);

// A number, not negative, and before 24:00.
bool isUsableSunTime(double v);
// Truncating decode; the solver's rounding offsets make this the nearest
// second (or minute with accuracy 1).
ClockTime decodeSunTime(double v);

}  // namespace kirevan
