// SPDX-License-Identifier: GPL-3.0-or-later
// Daylight saving from the computer's clock, with kirevan-cli running in a
// real time zone (TZ): the next ceremony on both sides of Berlin's changes,
// a location in another zone than the computer's, and Sydney's summer.

#include <gtest/gtest.h>

#include <QMap>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// Berlin, 52°31' N 13°24' E, zone 1, its DST box unticked, times with seconds.
constexpr char kBerlin[] =
    "[General]\nCheckUpdates=0\nSelectCustom=1\nLatMin=52\nLatSec=31\nLonMin=13\nLonSec=24\nTmz=1\n"
    "LocationName=Berlin\nCountryName=Germany\nTimeAccuracy=0\n";
// Sydney, 33°52' S 151°12' E, zone 10, its DST box unticked.
constexpr char kSydney[] =
    "[General]\nCheckUpdates=0\nSelectCustom=1\nLatMin=33\nLatSec=52\nLatHem=1\nLonMin=151\nLonSec=12\nTmz=10\n"
    "LocationName=Sydney\nCountryName=Australia\nTimeAccuracy=0\n";

class DaylightSavingCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    void settings(const char* place, bool automatic) {
        home.writeSettings(QByteArray(place) + "AutoDaylightSaving=" + (automatic ? "true" : "false") + "\n");
    }
    QMap<QString, QString> next(const char* zone, const char* at) {
        QProcessEnvironment env = home.env;
        env.insert(QStringLiteral("TZ"), QLatin1String(zone));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        const ProcessResult r = runProcess(kBinDir + "/kirevan-cli", {"next", "--at", at}, env);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QMap<QString, QString> fields;
        for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
            fields.insert(line.section('=', 0, 0), line.section('=', 1));
        return fields;
    }

    TestHome home;
};

}  // namespace

TEST_F(DaylightSavingCli, BerlinNeverTouchesTheBoxOnEitherSideOfEitherChange) {
    settings(kBerlin, true);
    struct Step {
        const char* at;
        const char* next;
        const char* seconds;  // real seconds: an hour off the wall clock across the night of a change
        const char* caption;
    } const steps[] = {
        {"2027-03-27 12:00:00", "2027-03-27 18:25:54", "23154", "Next Kirevan in 6hrs 25mins"},
        {"2027-03-27 19:00:00", "2027-03-28 06:56:31", "39391", "Next Kirevan in 10hrs 56mins"},
        {"2027-03-28 01:30:00", "2027-03-28 06:56:31", "15991", "Next Kirevan in 4hrs 26mins"},
        {"2027-03-28 07:00:00", "2027-03-28 19:27:39", "44859", "Next Kirevan in 12hrs 27mins"},
        {"2027-10-30 20:00:00", "2027-10-31 07:06:12", "43572", "Next Kirevan in 12hrs 6mins"},
        {"2027-10-31 08:00:00", "2027-10-31 16:33:07", "30787", "Next Kirevan in 8hrs 33mins"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        const auto f = next("Europe/Berlin", s.at);
        EXPECT_EQ(f["NextCeremony"], s.next);
        EXPECT_EQ(f["SecondsToNext"], s.seconds);
        EXPECT_EQ(f["NEXTKIREVAN"], s.caption);
    }
}

TEST_F(DaylightSavingCli, OffTheBoxDecidesAsBefore) {
    settings(kBerlin, false);
    EXPECT_EQ(next("Europe/Berlin", "2027-03-27 19:00:00")["NextCeremony"], "2027-03-28 05:56:31");
    EXPECT_EQ(next("Europe/Berlin", "2027-03-28 07:00:00")["NextCeremony"], "2027-03-28 18:27:39");
}

TEST_F(DaylightSavingCli, ALocationInAnotherZoneThanTheComputersKeepsItsBox) {
    settings(kBerlin, true);
    // The computer keeps India's time: Berlin's box (unticked) applies.
    const auto f = next("Asia/Kolkata", "2027-03-27 19:00:00");
    EXPECT_EQ(f["NextCeremony"], "2027-03-28 05:56:31");
    EXPECT_EQ(f["SecondsToNext"], "39391");
    // A zone the computer does not know: the box as well.
    EXPECT_EQ(next("Nowhere/Atlantis", "2027-07-01 12:00:00")["NextCeremony"], "2027-07-01 20:25:20");
}

TEST_F(DaylightSavingCli, SydneyInTheSouthernSummer) {
    settings(kSydney, true);
    EXPECT_EQ(next("Australia/Sydney", "2027-01-15 03:00:00")["NextCeremony"], "2027-01-15 06:03:49");
    EXPECT_EQ(next("Australia/Sydney", "2027-07-15 03:00:00")["NextCeremony"].left(13), "2027-07-15 07");
    // On a computer in Berlin the box, unticked: standard time in January.
    EXPECT_EQ(next("Europe/Berlin", "2027-01-15 03:00:00")["NextCeremony"], "2027-01-15 05:03:49");
}
