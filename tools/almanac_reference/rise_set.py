# SPDX-License-Identifier: GPL-3.0-or-later
"""RiseSet::getTimes: rise and set of the Sun or Moon within 24 hours of an instant."""
from astro import HOURS_PER_DAY, IHOURS_PER_DAY, asin, toDays, toRadians
from planet_data import EARTH, MOON, PlanetData

SUN_ALT = -0.83333
MOON_ALT = 0.125
C_TWI_ALT = -6.0
N_TWI_ALT = -12.0
A_TWI_ALT = -18.0

# RSType -> (body, reference altitude in radians)
RS_TYPES = {
    0: (EARTH, toRadians(SUN_ALT)),
    1: (MOON, toRadians(MOON_ALT)),
    2: (EARTH, toRadians(C_TWI_ALT)),
    3: (EARTH, toRadians(N_TWI_ALT)),
    4: (EARTH, toRadians(A_TWI_ALT)),
}

# The one PlanetData object that serves every search.
pd = PlanetData()


def _alt(body, jd, obs, h0):
    pd.calc(body, jd, obs)
    return asin(pd.altazLoc(2)) - h0


def getTimes(rs_type, jd, obs):
    """Returns the TimePair (rise, set) in days after jd, -1.0 when absent."""
    rise = -1.0
    sett = -1.0
    if rs_type not in RS_TYPES:
        return rise, sett
    body, h0 = RS_TYPES[rs_type]
    a = [_alt(body, jd + toDays(i), obs, h0) for i in range(IHOURS_PER_DAY + 1)]
    for i in range(IHOURS_PER_DAY):
        is_rise = a[i] <= 0.0 and a[i + 1] > 0.0
        is_set = a[i] > 0.0 and a[i + 1] <= 0.0
        if not (is_rise or is_set):
            continue
        t = toDays(i)
        y = a[i]
        s = a[i + 1] - a[i]
        for _ in range(10):
            step = (-y / s) / HOURS_PER_DAY
            t = t + step
            y = _alt(body, jd + t, obs, h0)
            if step <= 0.0001:
                break
        if is_rise:
            rise = t
        else:
            sett = t
    return rise, sett
