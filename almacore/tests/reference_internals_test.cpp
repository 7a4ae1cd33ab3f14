// SPDX-License-Identifier: GPL-3.0-or-later
// Probe by probe against the independent reference implementation's internals.csv
// (function;inputs;outputs). Integers must agree exactly; doubles within the tolerance
// of their kind. Prints per function how close the agreement is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "almanac_elements.h"
#include "almanac_globals.h"
#include "ayanamsa.h"
#include "cal_date.h"
#include "date_ops.h"
#include "ecliptics.h"
#include "element_search.h"
#include "lunar.h"
#include "rise_set.h"
#include "test_data.h"
#include "vsop.h"

namespace almacore {
namespace {

// Replays recorded probes one line at a time. Each line splits into a function name, its inputs
// and its expected outputs; the name selects a lambda that calls the library and a rule that
// judges the result. Closeness is gathered per function and printed after the loop, before the
// check that no registered function was left out. The lambdas write their settings into the
// thread's shared globals, which are restored only when the test ends, so a value set by one line
// stays in force until another line sets it.
std::vector<double> numbers(const std::string& field) {
    std::vector<double> out;
    // Whitespace separates the values: "1 nan 2" gives three numbers, an empty field gives none.
    std::istringstream in(field);
    std::string token;
    while (in >> token) out.push_back(token == "nan" ? std::nan("") : std::stod(token));
    return out;
}

// How a function's outputs are compared.
enum class Kind { Integer, Relative, Absolute };
// The tolerance is a fraction of the expected value for Relative and in the output's own unit for
// Absolute. Integer ignores it.
struct Rule {
    Kind kind;
    double tolerance;
};

// The two maxima grow only on values that differ, so they stay 0 while everything is identical.
struct Agreement {
    int probes = 0;
    int values = 0;
    int identical = 0;  // bit for bit
    double maxAbs = 0;
    double maxRel = 0;
};

class ReferenceInternals : public ::testing::Test {
protected:
    // Restores the globals even when an ASSERT leaves the test body early.
    test::GlobalsGuard guard_;
};

TEST_F(ReferenceInternals, AgreeWithTheIndependentImplementation) {
    const std::string path = test::testFile("reference_data/internals.csv");
    std::ifstream in(path);
    // Without the data file the test is skipped, not failed.
    if (!in) GTEST_SKIP() << "no " << path;

    // Every name in the probe table needs an entry here too, because the loop looks the rule up
    // with at(), which throws on a missing key.
    const std::map<std::string, Rule> rules = {
        {"ecliptics", {Kind::Relative, 1e-12}}, {"elements", {Kind::Integer, 0}},
        {"ends", {Kind::Absolute, 1e-7}},  // days; the searches stop at 1e-8
        {"calcayan", {Kind::Relative, 1e-12}},  {"getTimes", {Kind::Absolute, 1e-9}},  // days
        {"calDate", {Kind::Absolute, 1e-9}},    {"lunar", {Kind::Relative, 1e-12}},
        {"earth", {Kind::Relative, 1e-12}},     {"dmyToDay", {Kind::Integer, 0}},
        {"dayToDmy", {Kind::Integer, 0}},
    };

    // Each probe function sets the globals it needs and returns the outputs.
    using Probe = std::function<std::vector<double>(const std::vector<double>&)>;
    // Inputs and outputs are matched by position alone, so a lambda's indices and the order of its
    // results must follow the columns of the data file.
    const std::map<std::string, Probe> probes = {
        {"ecliptics",
         [](const std::vector<double>& a) {
             // ecliptics has no parameters for the place, so it must be in the globals before the
             // call.
             almanacGlobals().glat = a[2];
             almanacGlobals().glon = a[3];
             double moon, sun;
             ecliptics(a[0], &moon, &sun, static_cast<int>(a[1]));
             return std::vector<double>{moon, sun};
         }},
        {"elements",
         [](const std::vector<double>& a) {
             almanacGlobals().FLAG_TOPO = static_cast<int>(a[1]);
             almanacGlobals().FLAG_AYA = static_cast<int>(a[2]);
             almanacGlobals().glat = a[3];
             almanacGlobals().glon = a[4];
             const double jd = a[0];
             // Going through double loses nothing for integers of this size, so the exact
             // comparison still holds.
             return std::vector<double>{double(ttithi(jd)), double(tnaksatra(jd)),
                                        double(tyoga(jd)), double(tkarana(jd)),
                                        double(weekday(jd))};
         }},
        {"ends",
         [](const std::vector<double>& a) {
             almanacGlobals().FLAG_TOPO = static_cast<int>(a[1]);
             almanacGlobals().FLAG_AYA = static_cast<int>(a[2]);
             almanacGlobals().glat = a[3];
             almanacGlobals().glon = a[4];
             const double jd = a[0];
             return std::vector<double>{tithi_end(jd), naksatra_end(jd), yoga_end(jd),
                                        karana_end(jd), tithi_begin(jd)};
         }},
        {"calcayan",
         [](const std::vector<double>& a) {
             return std::vector<double>{calcayan(a[0], static_cast<int>(a[1]))};
         }},
        {"getTimes",
         [](const std::vector<double>& a) {
             TimePair t;
             // The data gives latitude before longitude, while ObsInfo takes longitude first,
             // hence a[3] before a[2].
             RiseSet::getTimes(t, static_cast<RSType>(static_cast<int>(a[0])), a[1],
                               ObsInfo(a[3], a[2], 0));
             return std::vector<double>{t.rise, t.set};
         }},
        {"calDate",
         [](const std::vector<double>& a) {
             // calDate takes a single argument; the second input can reach it only through the
             // globals.
             almanacGlobals().tz = a[1];
             return std::vector<double>{calDate(a[0])};
         }},
        {"lunar",
         [](const std::vector<double>& a) {
             Lunar moon(a[0]);
             return std::vector<double>{moon.longitude(), moon.latitude(), moon.radius()};
         }},
        {"earth",
         [](const std::vector<double>& a) {
             double L, B, R;
             Vsop::calcAllLocs(L, B, R, a[0], Vsop::EARTH);
             return std::vector<double>{L, B, R};
         }},
        {"dmyToDay",
         [](const std::vector<double>& a) {
             return std::vector<double>{
                 double(DateOps::dmyToDay(int(a[0]), int(a[1]), long(a[2]), int(a[3])))};
         }},
        {"dayToDmy",
         [](const std::vector<double>& a) {
             int d = 0, m = 0;
             long y = 0;
             DateOps::dayToDmy(long(a[0]), d, m, y, int(a[1]));
             return std::vector<double>{double(d), double(m), double(y)};
         }},
    };

    std::map<std::string, Agreement> agreement;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Skipped lines have already been counted, so the numbers in failure messages match the
        // file.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream ss(line);
        std::string f;
        while (std::getline(ss, f, ';')) fields.push_back(f);
        // getline yields nothing after a final separator, so "earth;1;" has two fields and stops
        // the test here.
        ASSERT_EQ(fields.size(), 3u) << "line " << lineNo;
        const std::string& fn = fields[0];
        const auto probe = probes.find(fn);
        // Must stop the test, since the iterator is dereferenced below.
        ASSERT_NE(probe, probes.end()) << "unknown function " << fn << " on line " << lineNo;
        const Rule rule = rules.at(fn);
        const std::vector<double> expected = numbers(fields[2]);
        const std::vector<double> got = probe->second(numbers(fields[1]));
        ASSERT_EQ(got.size(), expected.size()) << "line " << lineNo;

        Agreement& a = agreement[fn];
        ++a.probes;
        for (size_t i = 0; i < got.size(); ++i) {
            ++a.values;
            const double e = expected[i], g = got[i];
            // NaN never equals itself and needs its own test. Equal infinities also end here,
            // before their difference would become NaN. 0.0 and -0.0 count as identical.
            if ((std::isnan(e) && std::isnan(g)) || e == g) {
                ++a.identical;
                continue;
            }
            // If just one side is NaN, so is the difference: fmax leaves the maxima alone, but
            // EXPECT_LE fails, as no comparison with NaN is true.
            const double abs = std::fabs(g - e);
            // The floor prevents a division by zero. An expected 0 met by 1e-12 gives 1e288, so
            // under a relative rule a zero must in practice be hit exactly.
            const double rel = abs / std::fmax(std::fabs(e), 1e-300);
            a.maxAbs = std::fmax(a.maxAbs, abs);
            a.maxRel = std::fmax(a.maxRel, rel);
            switch (rule.kind) {
            case Kind::Integer:
                // Equal values have already left the loop body, so arriving here is a mismatch
                // whatever its size.
                ADD_FAILURE() << "line " << lineNo << " (" << line << "): output " << i << " is "
                              << g;
                break;
            case Kind::Relative:
                EXPECT_LE(rel, rule.tolerance)
                    << "line " << lineNo << " (" << line << "): output " << i << " is " << g;
                break;
            case Kind::Absolute:
                EXPECT_LE(abs, rule.tolerance)
                    << "line " << lineNo << " (" << line << "): output " << i << " is " << g;
                break;
            }
        }
    }

    std::printf("Agreement with reference_data/internals.csv:\n");
    std::printf("  %-10s %6s %6s %10s %12s %12s\n", "function", "probes", "values", "identical",
                "max abs", "max rel");
    for (const auto& [fn, a] : agreement)
        std::printf("  %-10s %6d %6d %10d %12.3g %12.3g\n", fn.c_str(), a.probes, a.values,
                    a.identical, a.maxAbs, a.maxRel);
    // Each name counted was found among the probes, so equal sizes mean that both hold the same
    // names.
    EXPECT_EQ(agreement.size(), probes.size()) << "some functions were not probed";
}

}  // namespace
}  // namespace almacore
