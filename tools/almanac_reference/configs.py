# SPDX-License-Identifier: GPL-3.0-or-later
"""The cal_calculate configurations written as year_<name>.csv reference files.

Arguments in the order of cal_calculate: years, year, latitude, longitude,
zoneHours, topocentric, ayanamsaKind, muhurtaRule, dstRule, eventScheme.
"""
from collections import namedtuple

Config = namedtuple("Config", "name years year lat lon zone topo aya muhurta dst scheme")

CONFIGS = (
    # The tray program's own arguments for Auroville.
    Config("auroville_2027_tray", 1, 2027, 12.0, 79.8, 5.5, 0, 1, 0, 0, 1),
    Config("auroville_2009_topo_aya0_muhurta1_cat0", 1, 2009, 12.0, 79.8, 5.5, 1, 0, 1, 0, 0),
    Config("mayapur_2024_muhurta1", 1, 2024, 23.42, 88.39, 5.5, 0, 1, 1, 0, 1),
    Config("berlin_2010_dst1", 1, 2010, 52.52, 13.40, 1.0, 0, 1, 0, 1, 1),
    Config("tromso_2027_polar_dst1", 1, 2027, 69.65, 18.96, 1.0, 0, 1, 0, 1, 1),
    Config("tromso_2024_polar_topo_cat0", 1, 2024, 69.65, 18.96, 1.0, 1, 0, 1, 0, 0),
    Config("newyork_2024_west_dst2_scheme2", 1, 2024, 40.71, -74.01, -5.0, 0, 1, 0, 2, 2),
    Config("sydney_2024_south_dst3_topo_cat0", 1, 2024, -33.87, 151.21, 10.0, 1, 1, 1, 3, 0),
    Config("saopaulo_1950_far_dst12_aya0", 1, 1950, -23.55, -46.63, -3.0, 0, 0, 0, 12, 1),
    Config("santiago_2009_years2_dst11", 2, 2009, -33.45, -70.67, -4.0, 0, 1, 0, 11, 1),
    Config("santiago_2008_dst6_topo", 1, 2008, -33.45, -70.67, -4.0, 1, 1, 0, 6, 1),
    Config("jerusalem_2010_dst7", 1, 2010, 31.78, 35.22, 2.0, 0, 1, 1, 7, 0),
    Config("auckland_2080_far_dst15_topo_aya0_cat0", 1, 2080, -36.85, 174.76, 12.0, 1, 0, 0, 15, 0),
)
