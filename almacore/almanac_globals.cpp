// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac_globals.h"

namespace almacore {

double tz = 0;
double glat = 0;
double glon = 0;
int FLAG_TOPO = 0;
int FLAG_AYA = 0;

}  // namespace almacore
