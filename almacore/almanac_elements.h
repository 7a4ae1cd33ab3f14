// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The almanac elements of an instant (jd, UT): lunar day (tithi) 0 ... 29, lunar mansion
// (naksatra) 0 ... 26, yoga 0 ... 26, karana 0 ... 10 and weekday 0 = Sunday ... 6.
// They read FLAG_TOPO, FLAG_AYA, glat and glon of the calling thread's almanac.
namespace almacore {

int ttithi(double jd);
int tnaksatra(double jd);
int tyoga(double jd);
int tkarana(double jd);
int weekday(double jd);

// x brought into [0, period] by whole periods, as adding the period while x < 0 and
// subtracting it while x > period would, in a time that does not grow with x: a negative
// x ends in [0, period), a positive one in (0, period]. Not a number stays so.
double wrapInto(double x, double period);

// wrapInto(x, 360): 360 itself stays.
double fix360(double x);

// The same elements from longitudes already in hand (degrees, as ecliptics gives them,
// and the ayanamsa of calcayan), so that one ecliptics call can serve several elements.
int tithiFromLongitudes(double moonLongitude, double sunLongitude);
int naksatraFromLongitude(double moonLongitude, double ayanamsa);
int yogaFromLongitudes(double moonLongitude, double sunLongitude, double ayanamsa);
int karanaFromLongitudes(double moonLongitude, double sunLongitude);

}  // namespace almacore
