// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "obs_info.h"

namespace almacore {

// Catalogues of event rules (the eventScheme argument).
constexpr int CATALOGUE_0 = 0;
constexpr int CATALOGUE_1 = 1;

// Adds the event codes of days 16 ... N55 to their lists (r_special) and sets the fast
// kinds attached to them (r_faste): the solar-ingress codes whatever the scheme, then
// the month rules of catalogue 1 or 0. The lists of that range must be empty. The
// moonrise test of code 103 searches for the observer's moonrise.
void applyEventRules(int years, int eventScheme, const ObsInfo& observer);

}  // namespace almacore
