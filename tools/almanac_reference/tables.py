# SPDX-License-Identifier: GPL-3.0-or-later
"""The library's process-global state: the 1930-entry year tables and the scalars.

load() plays the part of loading the library (all tables zero, every list
empty); unload() destroys the lists. Other modules read and write these as
module attributes (tables.tz, tables.r_tithi[k], ...).
"""
import sys

from list2 import List2

TABLE_SIZE = 5 * 366 + 100  # 1930, indices 0 ... 1929; index 0 is never computed

# Scalars that cal_calculate sets and the other exports reuse.
tz = 0.0
glat = 0.0
glon = 0.0
FLAG_TOPO = 0
FLAG_AYA = 0

# Where "Calculating", "." and "Warning!!!" go.
out = sys.stdout

DOUBLE_TABLES = ("r_sunrise", "r_sunset", "r_moonrise", "r_moonset", "r_muhurta",
                 "dstAdj", "r_moonlon", "r_sunlon")
INT_TABLES = ("r_tithi", "r_tithi_muhurta", "r_naksatra", "r_yoga", "r_sankranti",
              "r_masa", "r_weekday", "r_fast", "r_faste")

r_special = []


def load():
    g = globals()
    for name in DOUBLE_TABLES:
        g[name] = [0.0] * TABLE_SIZE
    for name in INT_TABLES:
        g[name] = [0] * TABLE_SIZE
    g["r_special"] = [List2() for _ in range(TABLE_SIZE)]
    g["tz"] = 0.0
    g["glat"] = 0.0
    g["glon"] = 0.0
    g["FLAG_TOPO"] = 0
    g["FLAG_AYA"] = 0


def unload():
    for lst in r_special:
        lst.Clear()
    globals()["r_special"] = []


load()
