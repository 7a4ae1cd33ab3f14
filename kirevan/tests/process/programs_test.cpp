// SPDX-License-Identifier: GPL-3.0-or-later
// The real programs as separate processes: kirevan-cli's answers and the
// single-instance guard of Kirevan.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// Runs the built binaries from kBinDir inside a home folder made for the test and judges them by
// exit code, standard output, standard error and the files they leave. SetUp prepares one
// environment, and both ways of running a program use it: cli() waits for the end and returns the
// whole result, while startKirevan() hands back a live process that the test waits on line by
// line. Settings therefore have to be written, and the environment changed, before the program
// starts. The tests of the tray program skip themselves where the almanac library or a display is
// missing.
const QString kBin = kBinDir;
using Result = ProcessResult;

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(home.filePath(QStringLiteral("runtime")));
        // Owner-only access matters: Kirevan keeps its lock and socket in the runtime folder only
        // if that folder is private to the user, and otherwise moves them to a folder under the
        // temporary one.
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = home.env;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        // Copies started within one test share this name and the runtime folder, so they meet at
        // the same lock.
        env.insert(QStringLiteral("KIREVAN_INSTANCE_NAME"), QStringLiteral("kirevan-test"));
        env.insert(QStringLiteral("KIREVAN_TRACE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    Result cli(const QStringList& args) { return runProcess(kBin + QStringLiteral("/kirevan-cli"), args, env); }
    void writeSettings(const QByteArray& ini) { home.writeSettings(ini); }

    // Settings a test has already written are kept, so such a test has to include CheckUpdates=0
    // itself. Later starts in the same test find the file and leave it alone.
    std::unique_ptr<StartedProgram> startKirevan() {
        // No update check: a test never asks the Internet.
        if (!QFile::exists(home.settingsFile())) writeSettings("[General]\nCheckUpdates=0\n");
        return StartedProgram::start(kBin + QStringLiteral("/Kirevan"), env);
    }

    // Outlives the programs a test starts, because those are locals of the test body and are
    // destroyed before the fixture.
    TestHome home;
    QProcessEnvironment env;
};

}  // namespace

TEST_F(ProcessTest, SunPrintsEncodedAndDecodedTimes) {
    struct Case {
        QStringList args;
        // Compared as a prefix only, since more digits follow; the second line has to match in
        // full.
        const char* first;
        const char* second;
    } cases[] = {
        {{"sun", "2011-01-01", "40.7", "-74.0", "-5"}, "sunrise=725.14", "sunrise 07:25:08 sunset 16:34:05"},
        {{"sun", "2010-09-06", "27.6667", "85.4333", "5.75", "1"}, "sunrise=548.53", "sunrise 05:48 sunset 18:15"},
        {{"sun", "2010-06-21", "70", "25", "2"}, "sunrise=nan sunset=nan", "sunrise --:--:-- sunset --:--:--"},
    };
    for (const Case& c : cases) {
        const Result r = cli(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        // Fatal, because the checks below index the first two lines.
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QLatin1String(c.first))) << lines[0].toStdString();
        EXPECT_EQ(lines[1], QLatin1String(c.second));
    }
    // Full precision, so the encoded value can be compared digit by digit.
    EXPECT_TRUE(cli({"sun", "2011-01-01", "40.7", "-74.0", "-5"})
                    .out.startsWith(QLatin1String("sunrise=725.14501341984578 sunset=1634.0867104993247\n")));
}

TEST_F(ProcessTest, BadArgumentsGiveUsageAndExitCode2) {
    // One fault per entry: no command, an unknown one, month 13, a word for a number, a last
    // argument outside its range, one argument too many, an infinite time zone, --at without a
    // value or with one that is no date, and an unknown option.
    const QStringList bad[] = {
        {},
        {"moon"},
        {"sun", "2011-13-01", "40.7", "-74.0", "-5"},
        {"sun", "2011-01-01", "north", "-74.0", "-5"},
        {"sun", "2011-01-01", "40.7", "-74.0", "-5", "2"},
        {"sun", "2011-01-01", "40.7", "-74.0", "-5", "0", "extra"},
        {"sun", "2011-01-01", "40.7", "-74.0", "inf"},
        {"next", "--at"},
        {"next", "--at", "yesterday"},
        {"next", "--bogus"},
    };
    for (const QStringList& args : bad) {
        const Result r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String("kirevan-cli: "))) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.endsWith(QLatin1String(" --help'.\n"))) << args.join(' ').toStdString();
        // Exactly two lines: the complaint and the pointer to --help.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 2) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(ProcessTest, NextReadsTheStoredLocationWithoutWritingIt) {
    // The place of the second sun case: 27 and 40 stand for 27 + 40/60 = 27.6667, 85 and 26 for
    // 85.4333. The same date therefore has to give the same 05:48 sunrise.
    writeSettings(
        "[General]\nTimeAccuracy=0\nBLatMin=27\nBLatSec=40\nBLonMin=85\nBLonSec=26\n"
        "BTmz=5.75\nBLocationName=Bhaktapur\nBCountryName=Nepal\n");
    const Result r = cli({"next", "--at", "2010-09-06 05:00:00"});
    EXPECT_EQ(r.exitCode, 0);
    // Trimmed first, or the final newline would add an empty thirteenth entry.
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 12) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("NextCeremony=2010-09-06 05:48:")));
    EXPECT_EQ(lines[1], "NextIsSunrise=true");
    EXPECT_EQ(lines[3], "MYCITY= MY CITY  >Bhaktapur");
    EXPECT_TRUE(lines[4].startsWith(QLatin1String("SUNRISE=SUNRISE 05:48:")));
    // From 05:00:00 to 05:48 and some seconds; the seconds are not counted.
    EXPECT_EQ(lines[6], "NEXTKIREVAN=Next Kirevan in 0hrs 48mins");
    EXPECT_TRUE(lines[7].startsWith(QLatin1String("hint=Next Kirevan is at:05:48:")));
    // A console tool must not use up the tray's first-start welcome.
    QFile f(home.settingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("FirstRun"));
}

TEST_F(ProcessTest, NextSpeaksTheStoredLanguageAndReportsAMissingOne) {
    // No location is stored, so the answer also shows the default place, Auroville.
    writeSettings("[General]\nLanguageName=Deutsch\nTimeAccuracy=0\n");
    Result r = cli({"next", "--at", "2010-09-06 05:00:00"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("MYCITY= MEIN ORT  >Auroville"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("NEXTKIREVAN=Nächstes Kirevan in ")));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    writeSettings("[General]\nLanguageName=../../etc/passwd\n");
    r = cli({"next", "--at", "2010-09-06 05:00:00"});
    EXPECT_EQ(r.exitCode, 0) << "the times are still right, in English";
    EXPECT_TRUE(r.out.contains("MYCITY= MY CITY  >Auroville"));
    // The stored name appears unchanged in the message, and the missing file costs only the
    // translation, not the exit code.
    EXPECT_EQ(r.err, "kirevan-cli: File not found: Lng/../../etc/passwd.xml\n");
}

TEST_F(ProcessTest, SecondStartActivatesTheRunningCopyAndEnds) {
    if (!QFile::exists(kBin + QStringLiteral("/libalmacore.so")))
        GTEST_SKIP() << "the almanac library is not built (its message box would wait for a click)";
    auto first = startKirevan();
    // The first copy has to be up before the second starts; otherwise the two would race for the
    // lock and either could win.
    ASSERT_TRUE(first->waitForLine("tray icon shown")) << first->out.toStdString();

    auto second = startKirevan();
    ASSERT_TRUE(second->waitForEnd());
    EXPECT_EQ(second->process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->process->exitCode(), 0);
    EXPECT_FALSE(second->out.contains("tray icon shown"));
    // Shows that the second copy reached the first, and did not merely give up.
    EXPECT_TRUE(first->waitForLine("activation requested")) << first->out.toStdString();

    // A copy killed outright leaves its lock and socket behind; they must not
    // block the next start.
    first->process->kill();
    // The third start must not meet a first copy that is still ending.
    first->waitForEnd();
    auto third = startKirevan();
    EXPECT_TRUE(third->waitForLine("tray icon shown")) << third->out.toStdString();
}

// With a real X display and a tray host (the test command provides Xvfb and
// trayer), the icon takes its place in the notification area.
TEST_F(ProcessTest, TrayIconDocksInARealNotificationArea) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X display";
    if (!QFile::exists(kBin + QStringLiteral("/libalmacore.so")))
        GTEST_SKIP() << "the almanac library is not built (its message box would wait for a click)";
    // SetUp chose the offscreen platform, which never touches the X display; without the variable
    // Qt picks the platform itself.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    auto kirevan = startKirevan();
    // Waits for the report, whatever it says, so that the check for "none" below does not run
    // before the answer has arrived.
    ASSERT_TRUE(kirevan->waitForLine("notification area:")) << kirevan->out.toStdString();
    // Give a tray host a moment; without one there is nothing to test here.
    if (kirevan->out.contains("notification area: none") && !kirevan->waitForLine("tray icon docked", 3000))
        GTEST_SKIP() << "this display has no notification area";
    EXPECT_TRUE(kirevan->waitForLine("tray icon docked")) << kirevan->out.toStdString();
}
