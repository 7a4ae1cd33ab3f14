// SPDX-License-Identifier: GPL-3.0-or-later
// Whole computations against the independent reference implementation: every
// year_<name>.csv in reference_data, each computed right after a fresh load of the
// shared library as the reference did. Integers must agree exactly, instants within
// 1e-6 day; the closeness found is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "almacore_library.h"
#include "captured_stdout.h"

namespace almacore {
namespace {

// Makes one test out of each reference year file. The first line of the file supplies the
// arguments, a newly loaded library computes with them, and every data row is then compared with
// what the exports return for its day number. The rows can be checked only between the computation
// and the unload at the end. That unload matters to the following test, which relies on finding no
// state from this one.
constexpr double INSTANT_TOLERANCE = 1e-6;  // day

struct Arguments {
    int years = 0, year = 0;
    double lat = 0, lon = 0, zone = 0;
    int topo = 0, aya = 0, muhurta = 0, dst = 0, scheme = 0;
};

// "# cal_calculate years=1 year=2027 lat=12.0 ..." in argument order.
Arguments parseArguments(const std::string& line) {
    // Tokens without an equals sign, such as the leading "#", drop out, and the order of the pairs
    // does not matter.
    std::map<std::string, std::string> v;
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        const auto eq = token.find('=');
        if (eq != std::string::npos) v[token.substr(0, eq)] = token.substr(eq + 1);
    }
    Arguments a;
    // at() throws on a missing key, so an incomplete header fails the test instead of computing
    // with a default of 0.
    a.years = std::stoi(v.at("years"));
    a.year = std::stoi(v.at("year"));
    a.lat = std::stod(v.at("lat"));
    a.lon = std::stod(v.at("lon"));
    a.zone = std::stod(v.at("zone"));
    a.topo = std::stoi(v.at("topo"));
    a.aya = std::stoi(v.at("aya"));
    a.muhurta = std::stoi(v.at("muhurta"));
    a.dst = std::stoi(v.at("dst"));
    a.scheme = std::stoi(v.at("scheme"));
    return a;
}

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) out.push_back(field);
    // getline drops an empty last field. A day without events ends in a comma, and this keeps its
    // field count at 16.
    if (!line.empty() && line.back() == sep) out.push_back("");
    return out;
}

// Called while the tests are being registered, before the first one runs.
std::vector<std::filesystem::path> yearFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(ALMACORE_TEST_DIR "/reference_data")) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        if (name.rfind("year_", 0) == 0 && entry.path().extension() == ".csv")
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the order of the tests stable.
    std::sort(files.begin(), files.end());
    return files;
}

// The location belongs to the largest difference and stays empty while every instant is identical.
struct Closeness {
    long instants = 0;
    long identical = 0;
    double maxDiff = 0;
    std::string where;
};

class ReferenceYears : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ReferenceYears, AgreeDayByDayAndFieldByField) {
    const std::filesystem::path path = GetParam();
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string header, columns;
    std::getline(in, header);
    std::getline(in, columns);
    // The loop below picks fields by number, so a changed column layout must stop the test here.
    ASSERT_EQ(columns,
              "n,tithi,yoga,naksatra,masa,weekday,fast,faste,eventCount,sunrise,sunset,moonrise,"
              "moonset,muhurta,paran,events");
    const Arguments a = parseArguments(header);

    test::AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    std::string output;
    {
        test::CapturedStdout captured;
        lib.calculate(a.years, a.year, a.lat, a.lon, a.zone, a.topo, a.aya, a.muhurta, a.dst,
                      a.scheme);
        // The text has to be taken before the capture goes out of scope.
        output = captured.text();
    }
    // One dot per day number: for one year 366 + 99 = 465, the count from -30 to 434.
    EXPECT_EQ(output, "Calculating" + std::string(366 * a.years + 99, '.'));

    Closeness c;
    int rows = 0;
    int warnings = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line, ',');
        ASSERT_EQ(f.size(), 16u) << line;
        const int n = std::stoi(f[0]);
        ++rows;
        const DayRecord r = lib.getbasic(n);
        // Listed in the order of columns 1 to 8, because the index also selects the field.
        const int ints[] = {r.tithi,   r.yoga, r.naksatra, r.masa,
                            r.weekday, r.fast, r.faste,    r.eventCount};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(ints[i], std::stoi(f[1 + i]))
                << path.filename() << " n=" << n << " column " << i + 1;
        // These follow as columns 9 to 13.
        const double instants[] = {r.sunrise, r.sunset, r.moonrise, r.moonset, r.muhurta};
        for (int i = 0; i < 5; ++i) {
            const double expected = std::stod(f[9 + i]);
            ++c.instants;
            // Exact matches are counted and need no tolerance check.
            if (instants[i] == expected) {
                ++c.identical;
                continue;
            }
            const double diff = std::fabs(instants[i] - expected);
            if (diff > c.maxDiff) {
                c.maxDiff = diff;
                c.where = "n=" + std::to_string(n) + " column " + std::to_string(9 + i);
            }
            EXPECT_LE(diff, INSTANT_TOLERANCE)
                << path.filename() << " n=" << n << " column " << 9 + i;
        }
        {
            // Keeps anything getparan prints out of the test output. Printed text is counted as a
            // warning but does not fail the test.
            test::CapturedStdout captured;
            EXPECT_EQ(lib.getparan(n), std::stoi(f[14])) << path.filename() << " n=" << n;
            if (!captured.text().empty()) ++warnings;
        }
        // Rebuilds the last column from positions 1 to eventCount: codes 29 and 44 become "29 44",
        // and no events give an empty string.
        std::string events;
        for (int p = 1; p <= r.eventCount; ++p)
            events += (p > 1 ? " " : "") + std::to_string(lib.getevent(n, p));
        EXPECT_EQ(events, f[15]) << path.filename() << " n=" << n;
        // The position just past the last event must read as 0.
        EXPECT_EQ(lib.getevent(n, r.eventCount + 1), 0);
    }
    // Catches a truncated file, whose remaining rows could all agree.
    EXPECT_EQ(rows, 366 * a.years + 99) << "rows n = -30 ... 366 * years + 68";
    std::printf(
        "%-52s %5ld instants, %5ld bit for bit, largest difference %.3g day%s%s, %d warning(s)\n",
        path.filename().string().c_str(), c.instants, c.identical, c.maxDiff,
        c.where.empty() ? "" : " at ", c.where.c_str(), warnings);
    EXPECT_TRUE(lib.unload()) << "the library stayed loaded; the next file would not start afresh";
}

INSTANTIATE_TEST_SUITE_P(AllFiles, ReferenceYears, ::testing::ValuesIn(yearFiles()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "year_a-b" becomes "year_a_b". Names must also be unique, so two
                             // files may not differ only in replaced characters.
                             std::string name = info.param.stem().string();
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace almacore
