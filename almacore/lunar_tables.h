// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Periodic terms of the Moon's longitude, distance and latitude (Meeus, chapter 47).
namespace almacore {

constexpr int LUNAR_TERM_ROWS = 60;

struct LunarLonRadTerm {
    int D, M, Mp, F;  // multipliers of the fundamental arguments
    int l;            // longitude, 1e-6 degree, times sin(argument)
    int r;            // distance, 1e-3 km, times cos(argument)
};

struct LunarLatTerm {
    int D, M, Mp, F;
    int b;  // latitude, 1e-6 degree, times sin(argument)
};

extern const LunarLonRadTerm LUNAR_LON_RAD_TERMS[LUNAR_TERM_ROWS];
extern const LunarLatTerm LUNAR_LAT_TERMS[LUNAR_TERM_ROWS];

}  // namespace almacore
