// SPDX-License-Identifier: GPL-3.0-or-later
#include "year_tables.h"

namespace almacore {

// Zero at load; the lists are built empty at load and freed at unload.
double r_sunrise[YEAR_TABLE_SIZE];
double r_sunset[YEAR_TABLE_SIZE];
double r_moonrise[YEAR_TABLE_SIZE];
double r_moonset[YEAR_TABLE_SIZE];
double r_muhurta[YEAR_TABLE_SIZE];
double dstAdj[YEAR_TABLE_SIZE];
double r_moonlon[YEAR_TABLE_SIZE];
double r_sunlon[YEAR_TABLE_SIZE];
int r_tithi[YEAR_TABLE_SIZE];
int r_tithi_muhurta[YEAR_TABLE_SIZE];
int r_naksatra[YEAR_TABLE_SIZE];
int r_yoga[YEAR_TABLE_SIZE];
int r_sankranti[YEAR_TABLE_SIZE];
int r_masa[YEAR_TABLE_SIZE];
int r_weekday[YEAR_TABLE_SIZE];
int r_fast[YEAR_TABLE_SIZE];
int r_faste[YEAR_TABLE_SIZE];
List2 r_special[YEAR_TABLE_SIZE];

}  // namespace almacore
