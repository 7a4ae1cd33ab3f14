// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Coefficient tables of the VSOP87 series; only the Earth is carried.
namespace almacore {

struct VsopTerm {
    double A;  // 1e-8 rad or 1e-8 AU
    double B;  // rad
    double C;  // rad per Julian millennium
};

struct VsopSeries {
    const VsopTerm* rows;
    int count;
};

// series[kind][power]: kind 0 longitude L, 1 latitude B, 2 radius R; power 0 ... 5 of tau.
struct VsopTerms {
    VsopSeries series[3][6];
};

extern const VsopTerms EARTH_TERMS;

}  // namespace almacore
