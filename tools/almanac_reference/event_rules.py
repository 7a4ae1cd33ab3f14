# SPDX-License-Identifier: GPL-3.0-or-later
"""The event rules: solar-ingress codes and the month-by-month rows of the two
catalogues (eventScheme 1 and 0). Codes are added at the head of the day's
list, so the order in which the rules fire decides the positions."""
import tables
from elements import tnaksatra
from rise_set import getTimes

RS_MOON = 1


class _Pass:
    def __init__(self, scheme, observer):
        T = tables
        self.t = T.r_tithi
        self.N = T.r_naksatra
        self.M = T.r_masa
        self.S = T.r_sankranti
        self.W = T.r_weekday
        self.F = T.r_fast
        self.FE = T.r_faste
        self.L = T.r_special
        self.sr = T.r_sunrise
        self.ss = T.r_sunset
        self.cat1 = scheme == 1
        self.cat0 = scheme == 0
        self.obs = observer

    # --- templates ---
    def add(self, x, *codes):
        for c in codes:
            self.L[x].Add(c)

    def holds(self, x, c):
        return self.L[x].HasItem(c)

    def first(self, d, n):
        t = self.t
        nxt = 0 if n == 29 else n + 1
        return (t[d] == n and t[d - 1] <= n - 1) or (t[d - 1] == n - 1 and t[d] == nxt)

    def full(self, d, codes, fast_kind=None):
        t = self.t
        if t[d] == 29 and t[d - 1] <= 28:
            self.add(d, *codes)
            if fast_kind is not None:
                self.FE[d] = fast_kind
        if t[d] == 28 and t[d + 1] == 0:
            self.add(d + 1, *codes)
            if fast_kind is not None:
                self.FE[d + 1] = fast_kind

    def dark(self, d):
        t = self.t
        return t[d] in (0, 1) and t[d - 1] >= 16

    def dark2(self, d, code):
        t = self.t
        if t[d] == 0 and t[d - 1] >= 21:
            self.add(d, code)
        if t[d - 1] == 29 and t[d] == 1:
            self.add(d, code)

    def c1(self, *codes):
        """Codes that exist only in catalogue 1."""
        return codes if self.cat1 else ()

    def c0(self, *codes):
        """Codes that exist only in catalogue 0."""
        return codes if self.cat0 else ()

    def move(self, code, frm, to, kind_to):
        self.L[frm].Erase(code)
        self.L[to].Add(code)
        self.FE[frm] = 0
        self.FE[to] = kind_to

    # --- one day ---
    def day(self, d):
        S = self.S
        if S[d - 1] == 11 and S[d] == 0:
            self.add(d, 44)
        if S[d] == 0 and S[d + 1] == 1:
            self.add(d, 43)
        if S[d - 1] == 8 and S[d] == 9:
            self.add(d, 185)
            self.add(d, 137)
        if not (self.cat1 or self.cat0):
            return
        m = self.M[d]
        if 1 <= m <= 12:
            getattr(self, "month%d" % m)(d)

    def month1(self, d):
        first, add, c1, c0 = self.first, self.add, self.c1, self.c0
        if first(d, 4):
            add(d, *c1(161))
        if first(d, 6):
            add(d, 27)
        if first(d, 9):
            add(d, 28)
        if first(d, 14):
            add(d, 29)
        if first(d, 17):
            add(d, 30, *c1(162, 163))
        if first(d, 19):
            add(d, 159)
        if first(d, 21):
            add(d, 31)
        if first(d, 23):
            add(d, 32, 33, 34)
        if first(d, 26):
            add(d, 35)
        if first(d, 27):
            add(d, *c0(36))
        if first(d, 28):
            add(d, 4)
            self.FE[d] = 3
        self.full(d, (37, 39, 160, 40, 41, 38))

    def month2(self, d):
        first, add = self.first, self.add
        if first(d, 4):
            add(d, 42)
        if first(d, 11):
            add(d, 45)
        if first(d, 24):
            add(d, 47, 46, 48)
        if first(d, 27):
            add(d, 49)
        if first(d, 29):
            add(d, 50, 51)
        self.full(d, (52,))

    def month3(self, d):
        first, add, holds = self.first, self.add, self.holds
        if first(d, 16):
            add(d, 58)
            add(d - 1, 57)
        if holds(d - 8, 58):
            add(d, 60)
        if first(d, 19) and (holds(d - 2, 58) or holds(d - 3, 58) or holds(d - 4, 58)):
            add(d, 59)
        self.dark2(d, 53)
        if first(d, 4):
            add(d, 54)
        if first(d, 9):
            add(d, 55)
        if first(d, 14):
            add(d, 56, 12)
            if self.cat0:
                self.FE[d] = 4
        if first(d, 16):
            add(d, 61, 62)
        if first(d, 20):
            add(d, 63)
        self.full(d, (64, 65))

    def month4(self, d):
        first, add, c1, c0 = self.first, self.add, self.c1, self.c0
        if self.dark(d):
            add(d, 66)
        if first(d, 4):
            add(d, 70)
        if first(d, 7):
            add(d, 71)
        if first(d, 8):
            add(d, *c0(72))
        if first(d, 14):
            add(d, *c1(164))
        if first(d, 18):
            add(d, 73, 74)
        if first(d, 25):
            add(d, 75)
        if first(d, 26):
            add(d, 76, 77)
        self.full(d, (78,))
        self.full(d, (5,), fast_kind=4)

    def krsnastami(self, d):
        t, N, W = self.t, self.N, self.W
        if not (t[d] == 7 and self.holds(d - 1, 1)):
            return
        if N[d - 1] == 3 or N[d] == 3 or N[d + 1] == 3:
            sr, ss = self.sr, self.ss
            mid1 = (abs(ss[d - 1]) + abs(sr[d])) / 2.0
            mid2 = (abs(ss[d]) + abs(sr[d + 1])) / 2.0
            if tnaksatra(mid1) != 3 and tnaksatra(mid2) == 3:
                self.move(1, d - 1, d, 1)
            if N[d - 1] != 3 and N[d] != 3 and N[d + 1] == 3:
                self.move(1, d - 1, d, 1)
        elif W[d] == 1 or W[d] == 3:
            self.move(1, d - 1, d, 1)

    def month5(self, d):
        first, add, holds, c1, c0 = self.first, self.add, self.holds, self.c1, self.c0
        t, F, FE = self.t, self.F, self.FE
        if self.dark(d):
            add(d, 67)
        # first(7): the skip condition is tested first, then the other.
        if t[d - 1] == 6 and t[d] == 8:
            add(d, 1)
            FE[d] = 1
        if t[d] == 7 and t[d - 1] <= 6:
            add(d, 1)
            FE[d] = 1
        self.krsnastami(d)
        if holds(d - 1, 1):
            add(d, 80)
        if holds(d - 1, 1):
            if self.cat1:
                add(d, 166)
            elif self.cat0:
                add(d, 16)
                FE[d] = 4
        if first(d, 26):
            add(d, 7)
            FE[d] = 6 if F[d] > 0 else 7
        if holds(d - 1, 7) and F[d] >= 2:
            self.move(7, d - 1, d, 6)
        self.dark2(d, 165 if self.cat1 else 79)
        if first(d, 15):
            add(d, *c1(167))
        if first(d, 19):
            add(d, 81)
        if first(d, 20):
            add(d, 82)
        if first(d, 22):
            add(d, 6)
            if self.cat0:
                FE[d] = 4
        if first(d, 26):
            add(d, 83)
        if first(d, 27):
            add(d, 11)
            if self.cat0:
                FE[d] = 7 if F[d - 1] > 0 else 4
        if first(d, 28):
            add(d, 84, 85)
        self.full(d, (86,))
        if self.cat0:
            self.full(d, (87,))
        else:
            for late in (168, 169):
                if t[d] == 29 and t[d - 1] <= 28:
                    add(d, 87)
                if t[d] == 28 and t[d + 1] == 0:
                    add(d + 1, late)

    def month6(self, d):
        first, add, c1 = self.first, self.add, self.c1
        if self.dark(d):
            add(d, 68)
        if first(d, 6):
            add(d, 170 if self.cat1 else 88)
        if first(d, 18):
            add(d, *c1(171))
        if first(d, 21):
            add(d, 89)
        if first(d, 24):
            add(d, 90, 91)
        if first(d, 26):
            add(d, 92, 93, 94)
        self.full(d, (95, 96, 97) + c1(172))

    def moonrise_103(self, d):
        if not (self.t[d] == 15 and self.holds(d - 1, 103)):
            return
        s = abs(self.sr[d - 1])
        rise, _ = getTimes(RS_MOON, s, self.obs)
        x = s + rise
        if rise < 0.0:
            rise, _ = getTimes(RS_MOON, s + 0.5, self.obs)
            x = s + 0.5 + rise
        if x >= abs(self.sr[d]):
            self.L[d - 1].Erase(103)
            self.L[d].Add(103)

    def month7(self, d):
        first, add, c1 = self.first, self.add, self.c1
        F, FE = self.F, self.FE
        if self.dark(d):
            add(d, 69, *c1(173))
        if first(d, 15):
            add(d, 103)
        self.moonrise_103(d)
        if first(d, 4):
            add(d, 98)
        if first(d, 7):
            add(d, 99, 100)
        if first(d, 8):
            add(d, 174 if self.cat1 else 101)
        if first(d, 14):
            add(d, 102)
        if first(d, 15):
            add(d, 104, 105)
        if first(d, 16):
            add(d, 106, *c1(175))
        if first(d, 17):
            add(d, *c1(176, 177))
        if first(d, 18):
            if self.cat1:
                add(d, 178)
            else:
                add(d, 17)
                FE[d] = 4
        if first(d, 19):
            add(d, *c1(179))
        if first(d, 22):
            add(d, 107, 108, 109, 110)
        if first(d, 23):
            add(d, 111)
        if first(d, 25):
            add(d, 13)
            if self.cat0:
                FE[d] = 8 if F[d + 1] >= 2 else (6 if F[d] > 0 else 4)
        if first(d, 25):
            add(d, 112)
        if first(d, 28):
            add(d, 113, 114)
        self.full(d, (115, 116, 117) + c1(180))
        if self.M[d + 1] == 8:
            add(d, 158, *c1(181))

    def month8(self, d):
        first, add = self.first, self.add
        if self.M[d - 1] == 7:
            add(d, 118)
        if self.M[d + 1] == 9:
            add(d, 119)
        if first(d, 10):
            add(d, 120)
        if first(d, 11):
            add(d, 121)
        if first(d, 12):
            add(d, 122)
        if first(d, 20):
            add(d, 123)
        if first(d, 25):
            add(d, 124)

    def month9(self, d):
        first, add, c1 = self.first, self.add, self.c1
        if first(d, 3):
            add(d, 15)
            if self.cat0:
                self.FE[d] = 4
        if first(d, 8):
            add(d, *c1(182))
        if first(d, 10):
            add(d, 125)
        if first(d, 12):
            add(d, 126, 127)
        if first(d, 15):
            add(d, 128)
        if first(d, 16):
            add(d, *c1(183))
        if first(d, 17):
            add(d, 129, 130, *c1(184))
        if first(d, 26):
            add(d, 131)
        self.full(d, (132,))

    def month10(self, d):
        first, add, c1 = self.first, self.add, self.c1
        F, FE = self.F, self.FE
        if first(d, 4):
            add(d, 133, 134, *c1(186))
        if first(d, 5):
            add(d, 135)
        if first(d, 6):
            add(d, 136)
        if first(d, 11):
            add(d, *c1(187))
        if first(d, 14):
            add(d, *c1(188))
        if first(d, 19):
            add(d, 138, 139, 140, 141, 142, 143, 144)
        if first(d, 21):
            add(d, 10)
            if self.cat0:
                FE[d] = 4
        if first(d, 22):
            add(d, 145)
        if first(d, 23):
            add(d, 146)
        if first(d, 24):
            add(d, 147)
        if first(d, 26):
            add(d, 8)
            FE[d] = 6 if F[d] > 0 else 7
        if first(d, 27):
            add(d, 9)
            FE[d] = 7 if F[d - 1] > 0 else 4
        self.full(d, (148, 149))

    def month11(self, d):
        first, add, c1 = self.first, self.add, self.c1
        self.full(d, (3,), fast_kind=9)
        if self.holds(d - 1, 3):
            add(d, 18)
        if first(d, 2):
            add(d, *c1(189))
        if first(d, 4):
            add(d, 14)
            if self.cat0:
                self.FE[d] = 4
            add(d, 150, 151)
        if first(d, 11):
            add(d, 152)
        if first(d, 13):
            add(d, 153)
        if first(d, 15):
            add(d, 154, 155)
        if first(d, 18):
            add(d, 156)
        if first(d, 23):
            add(d, *c1(190))
        if first(d, 26):
            add(d, 157)

    def month12(self, d):
        first, add = self.first, self.add
        t, FE = self.t, self.FE
        if (t[d] == 23 and t[d - 1] <= 22) or (t[d] == 22 and t[d + 1] == 24):
            add(d, 2)
            FE[d] = 2
        if self.holds(d, 2) and t[d + 1] == 25:
            self.L[d].Erase(2)
            self.L[d - 1].Add(2)
            FE[d] = 0
            FE[d - 1] = 2
        if self.holds(d - 1, 3):
            add(d, 18)
        if first(d, 7):
            add(d, 19)
        if first(d, 11):
            add(d, 20)
        if first(d, 19):
            add(d, 21)
        if first(d, 26):
            add(d, 22)
        self.full(d, (23, 24, 25, 26))


def apply(N40, scheme, observer):
    p = _Pass(scheme, observer)
    for k in range(1, N40 + 1):
        p.day(k + 15)
