// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The almanac elements of an instant (jd, UT): lunar day (tithi) 0 ... 29, lunar mansion
// (naksatra) 0 ... 26, yoga 0 ... 26, karana 0 ... 10 and weekday 0 = Sunday ... 6.
// They read FLAG_TOPO, FLAG_AYA, glat and glon.
namespace almacore {

int ttithi(double jd);
int tnaksatra(double jd);
int tyoga(double jd);
int tkarana(double jd);
int weekday(double jd);

// Adds or subtracts 360 until x lies in [0, 360]; 360 itself stays.
double fix360(double x);

// The same elements from longitudes already in hand (degrees, as ecliptics gives them,
// and the ayanamsa of calcayan), so that one ecliptics call can serve several elements.
int tithiFromLongitudes(double moonLongitude, double sunLongitude);
int naksatraFromLongitude(double moonLongitude, double ayanamsa);
int yogaFromLongitudes(double moonLongitude, double sunLongitude, double ayanamsa);
int karanaFromLongitudes(double moonLongitude, double sunLongitude);

}  // namespace almacore
