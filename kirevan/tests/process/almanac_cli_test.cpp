// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli almanac as a real process: it loads the almanac library from its
// own folder as the tray program does and prints a year.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// Runs kirevan-cli almanac as a child process in a temporary home and checks its exit code,
// standard output and standard error. The CSV of a whole year is compared row by row with a stored
// reference table, joined on the day number; the readable form is checked by sample lines. Tests
// that write no settings get the program's default place, so a run meant for that place must come
// before settings are written. The refusals check that nothing reaches standard output and that
// bad arguments (exit code 2) differ from a library that cannot be loaded (exit code 1).
const QString kBin = kBinDir;
using Result = ProcessResult;

class AlmanacCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Puts the word almanac in front of the arguments, so an empty list means the bare command.
    // The program can be replaced, which lets a test start a copy from another folder.
    Result run(const QStringList& args, const QString& program = kBin + QStringLiteral("/kirevan-cli")) {
        return runProcess(program, QStringList{QStringLiteral("almanac")} + args, home.env);
    }
    void writeSettings(const QByteArray& ini) { home.writeSettings(ini); }

    TestHome home;
};

// The output ends with a line break, which would give an empty last piece; skipping empty parts
// makes the size the number of printed lines.
QStringList lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// The reference year of the tray program's arguments at its default place
// (Auroville), computed by an independent implementation: day number -> fields.
QHash<int, QStringList> referenceYear() {
    QHash<int, QStringList> rows;
    QFile f(QStringLiteral(KIREVAN_ALMANAC_REFERENCE "/year_auroville_2027_tray.csv"));
    // An unreadable table gives an empty hash, which the caller must check before it compares
    // anything.
    if (!f.open(QIODevice::ReadOnly)) return rows;
    for (const QString& line : lines(QString::fromUtf8(f.readAll()))) {
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("n,"))) continue;
        const QStringList fields = line.split(QLatin1Char(','));
        // The whole row is kept, the day number included, so an index into the fields is the
        // column of the table.
        rows.insert(fields[0].toInt(), fields);
    }
    return rows;
}

}  // namespace

TEST_F(AlmanacCli, CsvOfTheStoredLocationAgreesWithTheReferenceYear) {
    const QHash<int, QStringList> reference = referenceYear();
    ASSERT_FALSE(reference.isEmpty());
    const Result r = run({"2027", "--csv"});  // nothing stored: the default place
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = lines(r.out);
    ASSERT_EQ(out.size(), 1 + 365);
    EXPECT_EQ(out[0],
              "date,n,tithi,yoga,naksatra,masa,weekday,fast,faste,eventCount,sunrise,"
              "sunset,moonrise,moonset,muhurta,paran,events");
    // Day numbers do not start at 1: 1 January is 3, so 31 December, 364 days later, is 367.
    EXPECT_TRUE(out[1].startsWith(QLatin1String("2027-01-01,3,")));
    EXPECT_TRUE(out[365].startsWith(QLatin1String("2027-12-31,367,")));
    for (int i = 1; i < out.size(); ++i) {
        const QStringList got = out[i].split(QLatin1Char(','));
        ASSERT_EQ(got.size(), 17) << out[i].toStdString();
        // A day number the table lacks gives an empty list, which the size check below reports
        // before any field is indexed.
        const QStringList want = reference.value(got[1].toInt());
        ASSERT_EQ(want.size(), 16) << out[i].toStdString();
        // The output has the date in front of the reference's columns, so column f there is f + 1
        // here: tithi is 1 in the table and 2 in the output. Columns 1 to 8 must agree as text.
        for (int f = 1; f <= 8; ++f) EXPECT_EQ(got[f + 1], want[f]) << out[i].toStdString();
        for (int f = 9; f <= 13; ++f)  // full precision: the same doubles
            EXPECT_EQ(got[f + 1].toDouble(), want[f].toDouble()) << out[i].toStdString();
        EXPECT_EQ(got[15], want[14]) << out[i].toStdString();
        EXPECT_EQ(got[16], want[15]) << out[i].toStdString();
    }
    // The library's progress is for a terminal: not into the table, and not
    // into a log either.
    EXPECT_EQ(r.err, "");
}

TEST_F(AlmanacCli, PrintsOneReadableLinePerDay) {
    const Result r = run({"2027"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = lines(r.out);
    ASSERT_EQ(out.size(), 365);
    // The samples cover the forms a line can take: a fast day (3 January), the day after it with a
    // parana time in place of events, and a day with several events.
    EXPECT_EQ(out[0], "2027-01-01 Fri K.Navami      month  9  fast 0  events 182");
    EXPECT_EQ(out[2], "2027-01-03 Sun K.Ekadasi     month  9  fast 1  events 125");
    EXPECT_EQ(out[3], "2027-01-04 Mon K.Dvadasi     month  9  fast 0  parana 06:32-10:21");
    EXPECT_EQ(out[10], "2027-01-11 Mon G.Tritiya     month  9  fast 0  events 184 130 129");
    EXPECT_TRUE(out[364].startsWith(QLatin1String("2027-12-31 Fri ")));
    EXPECT_FALSE(r.out.contains(QLatin1String("Calculating")));
    EXPECT_FALSE(r.out.contains(QLatin1String("..")));

    // A leap year has 366 lines.
    EXPECT_EQ(lines(run({"2024", "--lat", "-33.87", "--lon", "151.21", "--tz", "10"}).out).size(), 366);
}

TEST_F(AlmanacCli, StoredLocationIsUsedUnlessOneIsGiven) {
    // Must run before settings are written below, while the home still has no stored place.
    const Result defaultPlace = run({"2027", "--csv"});
    ASSERT_EQ(defaultPlace.exitCode, 0);
    EXPECT_EQ(run({"2027", "--csv", "--lat", "12", "--tz", "5.5", "--lon", "79.8"}).out, defaultPlace.out);

    // BLatSec and BLonSec count sixtieths of a degree: 23 and 25 give 23 + 25/60 = 23.41666...,
    // the latitude passed further down. The decimals there are written out in full because the
    // table prints full precision.
    writeSettings(
        "[General]\nBLatMin=23\nBLatSec=25\nBLonMin=88\nBLonSec=23\nBTmz=5.5\n"
        "BLocationName=Mayapur\nBCountryName=India\n");
    const Result stored = run({"2027", "--csv"});
    ASSERT_EQ(stored.exitCode, 0);
    // Without this check the test could pass with the stored place ignored.
    EXPECT_NE(stored.out, defaultPlace.out);
    EXPECT_EQ(run({"2027", "--csv", "--lat", "23.416666666666668", "--lon", "88.38333333333334", "--tz", "5.5"}).out,
              stored.out);
}

TEST_F(AlmanacCli, BadArgumentsGiveUsageAndExitCode2) {
    const QStringList bad[] = {
        {},
        {"twenty"},
        {"0"},
        {"10000"},
        {"2027", "--lat", "12"},  // a place given in part
        {"2027", "--lat", "12", "--lon", "79.8"},
        {"2027", "--lat", "91", "--lon", "79.8", "--tz", "5.5"},
        {"2027", "--lat", "12", "--lon", "181", "--tz", "5.5"},
        {"2027", "--lat", "12", "--lon", "79.8", "--tz", "15"},
        {"2027", "--lat", "north", "--lon", "79.8", "--tz", "5.5"},
        {"2027", "--lat", "12", "--lat", "13", "--lon", "79.8", "--tz", "5.5"},
        {"2027", "--tz"},
        {"2027", "--bogus"},
        {"2027", "2028"},
    };
    for (const QStringList& args : bad) {
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String("kirevan-cli: "))) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.endsWith(QLatin1String("Try 'kirevan-cli almanac --help'.\n"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
    }
    // Negative numbers are plain arguments.
    EXPECT_EQ(run({"2027", "--lat", "-33.87", "--lon", "-70.67", "--tz", "-4"}).exitCode, 0);
}

TEST_F(AlmanacCli, MissingLibraryIsReported) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The copy stands alone in an empty folder, so there is no almanac library beside it to load.
    // The place is given in full, so settings play no part in the result.
    const QString copy = folder.filePath(QStringLiteral("kirevan-cli"));
    ASSERT_TRUE(QFile::copy(kBin + QStringLiteral("/kirevan-cli"), copy));
    const Result r = run({"2027", "--lat", "12", "--lon", "79.8", "--tz", "5.5"}, copy);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QLatin1String("Unable to load libalmacore.so!\n"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}
