// SPDX-License-Identifier: GPL-3.0-or-later
#include "event_rules.h"

#include <cmath>
#include <initializer_list>

#include "almanac_elements.h"
#include "rise_set.h"
#include "year_tables.h"

namespace almacore {
namespace {

// The rules of one day d. The order in which codes are added decides the positions
// cal_getevent returns, so every rule keeps its place.
class DayRules {
public:
    DayRules(YearTables& y, int d, int scheme, const ObsInfo& observer)
        : y_(y), d_(d), cat1_(scheme == CATALOGUE_1), observer_(observer) {}

    void ingress();
    void month(int m);

private:
    // These readers index the tables without a bounds check. The rules reach from d - 8 (code 58
    // in month3) to d + 1; with days starting at 16 the lowest index is 8.
    int t(int x) const { return y_.r_tithi[x]; }
    int N(int x) const { return y_.r_naksatra[x]; }
    int M(int x) const { return y_.r_masa[x]; }
    int S(int x) const { return y_.r_sankranti[x]; }
    int W(int x) const { return y_.r_weekday[x]; }
    int F(int x) const { return y_.r_fast[x]; }
    bool holds(int x, int code) const { return y_.r_special[x].HasItem(code); }
    void add(int code) { y_.r_special[d_].Add(code); }
    // Can reach a day other than d: an earlier day gets the code behind everything it already
    // holds, while d + 1 gets it ahead of the codes its own rules will add.
    void addTo(int x, int code) { y_.r_special[x].Add(code); }
    void faste(int q) { y_.r_faste[d_] = q; }

    // The first day whose sunrise falls in lunar day n, or the day after a lunar day n
    // that prevails at no sunrise.
    bool first(int n) const {
        // Lunar days run from 0 to 29 and then restart: with 28 yesterday and 0 today, first(29)
        // fires today.
        const int next = n == 29 ? 0 : n + 1;
        // For n = 4, sunrises 3, 4 fire through the first half and 3, 5 through the second, on the
        // later day each time. With 4, 4 the second day does not fire, because yesterday was
        // already past 3.
        return (t(d_) == n && t(d_ - 1) <= n - 1) || (t(d_ - 1) == n - 1 && t(d_) == next);
    }
    // Fires on the first sunrise after the count wraps, be it in 0 or in 1: 29 then 0 fires, and
    // so does 29 then 1, but 0 then 1 does not.
    bool dark() const { return (t(d_) == 0 || t(d_) == 1) && t(d_ - 1) >= 16; }
    bool after(int code) const { return holds(d_ - 1, code); }
    // Asks for a step of exactly one in the month number: 12 to 1, or 7 to the leap month's 13,
    // does not count, nor does 13 to 8 in firstDay().
    bool last() const { return M(d_ + 1) == M(d_) + 1; }
    bool firstDay() const { return M(d_ - 1) == M(d_) - 1; }

    // Full-moon day: the day whose sunrise first falls in lunar day 29, or, when that
    // lunar day prevails at no sunrise, the day after the last sunrise in 28 (the code
    // then goes to d + 1). Codes of one call fire left to right; a fast kind goes to the
    // day that received the codes.
    void full(std::initializer_list<int> codes, int fastKind = 0) {
        if (t(d_) == 29 && t(d_ - 1) <= 28) {
            for (int c : codes) add(c);
            if (fastKind != 0) y_.r_faste[d_] = fastKind;
        }
        // With 28 today and 0 tomorrow the codes are placed from today, because tomorrow may
        // already belong to the next month and would then run other rules.
        if (t(d_) == 28 && t(d_ + 1) == 0) {
            for (int c : codes) addTo(d_ + 1, c);
            if (fastKind != 0) y_.r_faste[d_ + 1] = fastKind;
        }
    }
    void dark2(int code) {
        if (t(d_) == 0 && t(d_ - 1) >= 21) add(code);
        if (t(d_ - 1) == 29 && t(d_) == 1) add(code);
    }
    // Moves code c from d - 1 to d with the fast kinds that go with it.
    void move(int code, int fastKind) {
        y_.r_special[d_ - 1].Erase(code);
        add(code);
        y_.r_faste[d_ - 1] = 0;
        y_.r_faste[d_] = fastKind;
    }

    void month1();
    void month2();
    void month3();
    void month4();
    void month5();
    void month6();
    void month7();
    void month8();
    void month9();
    void month10();
    void month11();
    void month12();
    void krsnastamiAdjustment();
    void moonriseAdjustment103();

    YearTables& y_;  // the calling thread's
    const int d_;
    const bool cat1_;  // otherwise catalogue 0
    const ObsInfo& observer_;
};

void DayRules::ingress() {
    if (S(d_ - 1) == 11 && S(d_) == 0) add(44);
    if (S(d_) == 0 && S(d_ + 1) == 1) add(43);
    if (S(d_ - 1) == 8 && S(d_) == 9) {
        add(185);
        add(137);
    }
}

void DayRules::month(int m) {
    switch (m) {
    case 1: month1(); break;
    case 2: month2(); break;
    case 3: month3(); break;
    case 4: month4(); break;
    case 5: month5(); break;
    case 6: month6(); break;
    case 7: month7(); break;
    case 8: month8(); break;
    case 9: month9(); break;
    case 10: month10(); break;
    case 11: month11(); break;
    case 12: month12(); break;
    default: break;  // unassigned (0) and leap months (13) have no rules
    }
}

void DayRules::month1() {
    if (first(4) && cat1_) add(161);
    if (first(6)) add(27);
    if (first(9)) add(28);
    if (first(14)) add(29);
    if (first(17)) {
        add(30);
        if (cat1_) {
            add(162);
            add(163);
        }
    }
    if (first(19)) add(159);
    if (first(21)) add(31);
    if (first(23)) {
        add(32);
        add(33);
        add(34);
    }
    if (first(26)) add(35);
    if (first(27) && !cat1_) add(36);
    if (first(28)) {
        add(4);
        faste(3);
    }
    full({37, 39, 160, 40, 41, 38});
}

void DayRules::month2() {
    if (first(4)) add(42);
    if (first(11)) add(45);
    if (first(24)) {
        add(47);
        add(46);
        add(48);
    }
    if (first(27)) add(49);
    if (first(29)) {
        add(50);
        add(51);
    }
    full({52});
}

void DayRules::month3() {
    if (first(16)) {
        add(58);
        addTo(d_ - 1, 57);
    }
    // Counts days, not lunar days: 60 comes eight days after 58 whatever lunar days were skipped
    // or repeated between, as long as d is still in month 3.
    if (holds(d_ - 8, 58)) add(60);
    // From lunar day 16 to 19 is normally three days; one skipped or repeated lunar day makes it
    // two or four, so all three distances are accepted.
    if (first(19) && (holds(d_ - 2, 58) || holds(d_ - 3, 58) || holds(d_ - 4, 58))) add(59);
    dark2(53);
    if (first(4)) add(54);
    if (first(9)) add(55);
    if (first(14)) {
        add(56);
        add(12);
        if (!cat1_) faste(4);
    }
    if (first(16)) {
        add(61);
        add(62);
    }
    if (first(20)) add(63);
    full({64, 65});
}

void DayRules::month4() {
    if (dark()) add(66);
    if (first(4)) add(70);
    if (first(7)) add(71);
    if (first(8) && !cat1_) add(72);
    if (first(14) && cat1_) add(164);
    if (first(18)) {
        add(73);
        add(74);
    }
    if (first(25)) add(75);
    if (first(26)) {
        add(76);
        add(77);
    }
    full({78});
    full({5}, 4);
}

// Code 1 sits on d - 1 and lunar day 7 prevailed at both sunrises: it moves to d when the
// mansion 3 prevails at d's midnight rather than at the midnight before, or when it
// begins only on the day after d, or, with no mansion 3 about, when d is a Monday or a
// Wednesday.
void DayRules::krsnastamiAdjustment() {
    if (!(t(d_) == 7 && holds(d_ - 1, 1))) return;
    constexpr int ROHINI = 3;
    const bool mansionAbout = N(d_ - 1) == ROHINI || N(d_) == ROHINI || N(d_ + 1) == ROHINI;
    if (mansionAbout) {
        // Midnight is taken as the mean of a sunset and the next sunrise: 100.25 and 100.75 give
        // 100.5. Absolute values are used because the tables can hold negative times, and a mean
        // of mixed signs would be no instant of that night.
        const double midnightBefore =
            (std::fabs(y_.r_sunset[d_ - 1]) + std::fabs(y_.r_sunrise[d_])) / 2;
        const double midnightAfter =
            (std::fabs(y_.r_sunset[d_]) + std::fabs(y_.r_sunrise[d_ + 1])) / 2;
        if (tnaksatra(midnightBefore) != ROHINI && tnaksatra(midnightAfter) == ROHINI) move(1, 1);
        if (N(d_ - 1) != ROHINI && N(d_) != ROHINI && N(d_ + 1) == ROHINI) move(1, 1);
    } else if (W(d_) == 1 || W(d_) == 3) {
        move(1, 1);
    }
}

void DayRules::month5() {
    if (dark()) add(67);
    // first(7), the skip condition tested first.
    if (t(d_ - 1) == 6 && t(d_) == 8) {
        add(1);
        faste(1);
    }
    if (t(d_) == 7 && t(d_ - 1) <= 6) {
        add(1);
        faste(1);
    }
    // Must come before the after(1) tests: a move takes code 1 off d - 1, so 80 and its companion
    // code wait until tomorrow instead of falling on the same day as code 1.
    krsnastamiAdjustment();
    if (after(1)) add(80);
    if (after(1)) {
        if (cat1_) {
            add(166);
        } else {
            add(16);
            faste(4);
        }
    }
    if (first(26)) {
        add(7);
        // F reads r_fast, so the fasting days have to be marked before these rules run. Here a
        // fast on d itself gives kind 6, none gives 7.
        faste(F(d_) > 0 ? 6 : 7);
    }
    if (holds(d_ - 1, 7) && F(d_) >= 2) move(7, 6);
    dark2(cat1_ ? 165 : 79);
    if (first(15) && cat1_) add(167);
    if (first(19)) add(81);
    if (first(20)) add(82);
    if (first(22)) {
        add(6);
        if (!cat1_) faste(4);
    }
    if (first(26)) add(83);
    if (first(27)) {
        add(11);
        // The test looks at the day before, not at d: a fast there gives 7, otherwise 4. month10
        // makes the same choice for code 9, but in both catalogues.
        if (!cat1_) faste(F(d_ - 1) > 0 ? 7 : 4);
    }
    if (first(28)) {
        add(84);
        add(85);
    }
    full({86});
    if (cat1_) {
        // Two further full-rule pairs whose halves carry different codes.
        if (t(d_) == 29 && t(d_ - 1) <= 28) add(87);
        if (t(d_) == 28 && t(d_ + 1) == 0) addTo(d_ + 1, 168);
        if (t(d_) == 29 && t(d_ - 1) <= 28) add(87);
        if (t(d_) == 28 && t(d_ + 1) == 0) addTo(d_ + 1, 169);
    } else {
        full({87});
    }
}

void DayRules::month6() {
    if (dark()) add(68);
    if (first(6)) add(cat1_ ? 170 : 88);
    if (first(18) && cat1_) add(171);
    if (first(21)) add(89);
    if (first(24)) {
        add(90);
        add(91);
    }
    if (first(26)) {
        add(92);
        add(93);
        add(94);
    }
    if (cat1_) full({95, 96, 97, 172});
    else full({95, 96, 97});
}

// Code 103 moves to d when the Moon rises only after d's sunrise.
void DayRules::moonriseAdjustment103() {
    if (!(t(d_) == 15 && holds(d_ - 1, 103))) return;
    const double s = std::fabs(y_.r_sunrise[d_ - 1]);
    TimePair times;
    RiseSet::getTimes(times, RS_MOON, s, observer_);
    // times.rise counts days from the start instant s. With s = 100.25 and a rise of 1.02, x is
    // 101.27; if d's sunrise is 101.25 the Moon comes up after it and 103 moves.
    double x = s + times.rise;
    // A negative value is not taken as a rise; the search is repeated from half a day later. If
    // that is negative too, x stays below s + 0.5, normally before d's sunrise, and 103 keeps its
    // day.
    if (times.rise < 0) {
        RiseSet::getTimes(times, RS_MOON, s + 0.5, observer_);
        x = s + 0.5 + times.rise;
    }
    if (x >= std::fabs(y_.r_sunrise[d_])) {
        // No fast kind goes along, unlike in move(), because 103 is added without one.
        y_.r_special[d_ - 1].Erase(103);
        add(103);
    }
}

void DayRules::month7() {
    if (dark()) {
        add(69);
        if (cat1_) add(173);
    }
    if (first(15)) add(103);
    moonriseAdjustment103();
    if (first(4)) add(98);
    if (first(7)) {
        add(99);
        add(100);
    }
    if (first(8)) add(cat1_ ? 174 : 101);
    if (first(14)) add(102);
    // Kept apart from the first test for 15: with sunrises 13 and 15, first(14) fires as well and
    // 102 takes its place between 103 and 104.
    if (first(15)) {
        add(104);
        add(105);
    }
    if (first(16)) {
        add(106);
        if (cat1_) add(175);
    }
    if (first(17) && cat1_) {
        add(176);
        add(177);
    }
    if (first(18)) {
        if (cat1_) {
            add(178);
        } else {
            add(17);
            faste(4);
        }
    }
    if (first(19) && cat1_) add(179);
    if (first(22)) {
        add(107);
        add(108);
        add(109);
        add(110);
    }
    if (first(23)) add(111);
    if (first(25)) {
        add(13);
        // Tomorrow is checked first: a fast of kind 2 or more on d + 1 gives 8 even if d has one
        // too. After that a fast on d gives 6, and no fast gives 4.
        if (!cat1_) faste(F(d_ + 1) >= 2 ? 8 : F(d_) > 0 ? 6 : 4);
    }
    if (first(25)) add(112);
    if (first(28)) {
        add(113);
        add(114);
    }
    if (cat1_) full({115, 116, 117, 180});
    else full({115, 116, 117});
    if (last()) {
        add(158);
        if (cat1_) add(181);
    }
}

void DayRules::month8() {
    if (firstDay()) add(118);
    if (last()) add(119);
    if (first(10)) add(120);
    if (first(11)) add(121);
    if (first(12)) add(122);
    if (first(20)) add(123);
    if (first(25)) add(124);
}

void DayRules::month9() {
    if (first(3)) {
        add(15);
        if (!cat1_) faste(4);
    }
    if (first(8) && cat1_) add(182);
    if (first(10)) add(125);
    if (first(12)) {
        add(126);
        add(127);
    }
    if (first(15)) add(128);
    if (first(16) && cat1_) add(183);
    if (first(17)) {
        add(129);
        add(130);
        if (cat1_) add(184);
    }
    if (first(26)) add(131);
    full({132});
}

void DayRules::month10() {
    if (first(4)) {
        add(133);
        add(134);
        if (cat1_) add(186);
    }
    if (first(5)) add(135);
    if (first(6)) add(136);
    if (first(11) && cat1_) add(187);
    if (first(14) && cat1_) add(188);
    if (first(19))
        for (int c : {138, 139, 140, 141, 142, 143, 144}) add(c);
    if (first(21)) {
        add(10);
        if (!cat1_) faste(4);
    }
    if (first(22)) add(145);
    if (first(23)) add(146);
    if (first(24)) add(147);
    if (first(26)) {
        add(8);
        faste(F(d_) > 0 ? 6 : 7);
    }
    if (first(27)) {
        add(9);
        faste(F(d_ - 1) > 0 ? 7 : 4);
    }
    full({148, 149});
}

void DayRules::month11() {
    full({3}, 9);
    if (after(3)) add(18);
    if (first(2) && cat1_) add(189);
    if (first(4)) {
        add(14);
        if (!cat1_) faste(4);
        add(150);
        add(151);
    }
    if (first(11)) add(152);
    if (first(13)) add(153);
    if (first(15)) {
        add(154);
        add(155);
    }
    if (first(18)) add(156);
    if (first(23) && cat1_) add(190);
    if (first(26)) add(157);
}

void DayRules::month12() {
    // Code 2 on lunar day 23, or on 22 when 23 prevails at no sunrise; back to d - 1 when
    // 25 follows.
    if ((t(d_) == 23 && t(d_ - 1) <= 22) || (t(d_) == 22 && t(d_ + 1) == 24)) {
        add(2);
        faste(2);
    }
    // Sunrises 22, 23, 25: code 2 is first set on the day with 23, then goes back to the day with
    // 22, behind the codes already there, and the fast kind goes with it.
    if (holds(d_, 2) && t(d_ + 1) == 25) {
        y_.r_special[d_].Erase(2);
        addTo(d_ - 1, 2);
        y_.r_faste[d_] = 0;
        y_.r_faste[d_ - 1] = 2;
    }
    // Code 3 sits at the end of month 11, so the day after it can already be in month 12. The test
    // therefore stands in both months, and a day runs only one of them.
    if (after(3)) add(18);
    if (first(7)) add(19);
    if (first(11)) add(20);
    if (first(19)) add(21);
    if (first(26)) add(22);
    full({23, 24, 25, 26});
}

}  // namespace

void applyEventRules(int years, int eventScheme, const ObsInfo& observer) {
    const YearBounds b(years);
    const bool catalogue = eventScheme == CATALOGUE_1 || eventScheme == CATALOGUE_0;
    YearTables& y = yearTables();
    // Ascending order matters: after(), move() and the look back to d - 8 rely on finished earlier
    // days, and the codes full() leaves on d + 1 are in place before that day's own rules add
    // theirs.
    for (int k = 1; k <= b.N40; ++k) {
        const int d = k + 15;
        DayRules rules(y, d, eventScheme, observer);
        rules.ingress();
        if (catalogue) rules.month(y.r_masa[d]);
    }
}

}  // namespace almacore
