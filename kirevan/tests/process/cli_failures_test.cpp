// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli as a real process where things go wrong: impossible arguments,
// a settings file it cannot read, output it cannot write, a time the
// computer's clock skips, and a place name with line breaks in it.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// Starts kirevan-cli in a temporary home of its own for each test and checks what a caller sees
// when something is wrong: the exit code, the exact message and an empty standard output. Bad
// arguments end with 2, files or output that fail end with 1, and a closed pipe ends the program
// by signal. The tests prepare the home first (settings, links, permissions, environment) and then
// run the program through one of three helpers, which differ in where standard output goes.
// Further tests cover input that looks wrong but must be accepted, and times that fall on a
// neighbouring day.
const QString kCli = kBinDir + QStringLiteral("/kirevan-cli");

// The same place as the arguments 67.5 64 3 used below: 67 and 30 sixtieths make 67.5 degrees.
const QByteArray kVorkuta =
    "[General]\nTimeAccuracy=0\nBLatMin=67\nBLatSec=30\nBLonMin=64\nBLonSec=0\nBTmz=3\n"
    "BLocationName=Vorkuta\nBCountryName=Russia\n";

// The line naming the fault; a bad command line adds the hint after it.
QString firstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }

// Holds the home whose environment the three helpers hand to the program. A change to home.env or
// to the settings therefore counts for the runs after it in the same test only.
class CliFailures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    ProcessResult cli(const QStringList& args) { return runProcess(kCli, args, home.env); }

    // With standard output on `outputFile` (QProcess opens it for writing).
    ProcessResult cliInto(const QString& outputFile, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(home.env);
        // The output goes to the file and not to the test, so the returned result has an empty
        // output field. A crash is returned as -1, which no expected exit code equals.
        p.setStandardOutputFile(outputFile);
        p.start(kCli, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                {},
                QString::fromUtf8(p.readAllStandardError())};
    }

    // With standard output on a pipe whose reading end is closed before the
    // program starts, as when the reader of a pipeline has gone.
    ProcessResult cliIntoClosedPipe(const QStringList& args) {
        int fds[2];
        // The descriptors close by themselves when the child starts its program; the copy made on
        // standard output by dup2 does not inherit that flag and stays open.
        if (pipe2(fds, O_CLOEXEC) != 0) return {};
        ::close(fds[0]);
        // Standard error goes to a file and not to a second pipe, so the child can write any
        // amount while the test just waits for it to end.
        QTemporaryFile err;
        EXPECT_TRUE(err.open());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err.handle(), STDERR_FILENO);
        // These vectors own the bytes that argv and envp point into, so they must live, unchanged,
        // until posix_spawn has returned.
        std::vector<QByteArray> argStore{QFile::encodeName(kCli)};
        for (const QString& a : args) argStore.push_back(a.toUtf8());
        std::vector<QByteArray> envStore;
        for (const QString& e : home.env.toStringList()) envStore.push_back(e.toUtf8());
        std::vector<char*> argv, envp;
        for (QByteArray& a : argStore) argv.push_back(a.data());
        for (QByteArray& e : envStore) envp.push_back(e.data());
        // posix_spawn finds the end of both arrays by a null pointer, as execve does.
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        pid_t pid = -1;
        // Takes argv[0] as a path and does not search PATH. The result is an error number, not -1
        // with errno.
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) return {};
        int status = 0;
        waitpid(pid, &status, 0);
        // The child wrote through a duplicate of this descriptor, which shares its file position;
        // that now stands at the end of the message, so reading must start again from the
        // beginning.
        err.seek(0);
        // As a shell reports it: 128 + the signal that ended the program.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        return {code, {}, QString::fromUtf8(err.readAll())};
    }

    TestHome home;
};

}  // namespace

TEST_F(CliFailures, ImpossibleArgumentsAreRefusedByName) {
    struct Case {
        QStringList args;
        const char* error;
    };
    // The value is expected back as it was typed (1e300, -90.5), and the messages tell a value out
    // of range from one that is no number: 30 is the first kind of time zone, nan the second.
    const Case cases[] = {
        {{"sun", "2024-05-29", "1000", "64", "3"}, "latitude 1000 is out of range (-90 to 90)"},
        {{"sun", "2024-05-29", "-90.5", "64", "3"}, "latitude -90.5 is out of range (-90 to 90)"},
        {{"sun", "2024-05-29", "67.5", "1e300", "3"}, "longitude 1e300 is out of range (-180 to 180)"},
        {{"sun", "2024-05-29", "67.5", "64", "30"}, "time zone 30 is out of range (-14 to 14)"},
        {{"sun", "2024-05-29", "67.5", "64", "nan"}, "time zone 'nan' is not a number"},
        {{"sun", "2024-02-30", "67.5", "64", "3"}, "date '2024-02-30' is not a valid date (YYYY-MM-DD)"},
        {{"sun", "2024-05-29", "67.5", "64", "3", "2"}, "accuracy '2' is neither 0 nor 1"},
        {{"sun", "2024-05-29", "67.5"}, "sun takes DATE LAT LON TZ [ACCURACY], not 2 arguments"},
        {{"almanac", "2027", "--lat", "12", "--lon", "-181", "--tz", "5.5"},
         "--lon -181: the longitude must lie between -180 and 180"},
        {{"almanac", "2027", "--lat", "12", "--lon", "79.8", "--tz", "-14.5"},
         "--tz -14.5: the zone must lie between -14 and 14 hours"},
        {{"almanac", "2027", "--lat", "12"}, "a place needs --lat and --lon together"},
        {{"almanac", "2027", "--lat", "12", "--lon", "79.8"}, "a place given by --lat and --lon needs --tz or --zone"},
        {{"almanac", "0"}, "year 0 is out of range (1 to 9999)"},
        {{"almanac", "2027", "--tz"}, "--tz needs a value"},
        {{"next", "--at", "2024-05-28"},
         "--at '2024-05-28' is not a date and time (YYYY-MM-DD HH:MM:SS, "
         "years 1583 to 9999)"},
        {{"next", "--at", "2024-05-28 24:00:00"},
         "--at '2024-05-28 24:00:00' is not a date and time "
         "(YYYY-MM-DD HH:MM:SS, years 1583 to 9999)"},
        {{"next", "--later"}, "next does not take '--later'"},
        {{"moon"}, "unknown command 'moon'"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = cli(c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(firstLine(r.err), QStringLiteral("kirevan-cli: ") + QLatin1String(c.error)) << args;
        // Everything after the first line must be exactly the one hint. It names the command whose
        // help applies, as in 'kirevan-cli sun --help'; moon is not a command, so its hint names
        // the program alone.
        EXPECT_EQ(r.err.section(QLatin1Char('\n'), 1),
                  QStringLiteral("Try 'kirevan-cli%1 --help'.\n")
                      .arg(c.args[0] == QLatin1String("moon") ? QString() : " " + c.args[0]))
            << args;
        EXPECT_TRUE(r.out.isEmpty()) << args;
    }
    // The limits themselves are places.
    EXPECT_EQ(cli({"sun", "2024-05-29", "-90", "180", "-14"}).exitCode, 0);
    // Together with the run before it this takes both ends of latitude, longitude and time zone,
    // so the ranges include their limits.
    EXPECT_EQ(cli({"sun", "2024-05-29", "90", "-180", "14"}).exitCode, 0);
}

TEST_F(CliFailures, AFolderAsTheSettingsFileIsNamedWithTheReason) {
    const QString file = home.settingsFile();
    // Both commands take their place from the settings, so both must open the file.
    const QStringList commands[] = {{"next"}, {"almanac", "2027"}};

    // A folder where the file should be.
    ASSERT_TRUE(QDir().mkpath(file));
    for (const QStringList& args : commands) {
        const ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(r.err, QStringLiteral("kirevan-cli: cannot read the settings file %1: it is a folder\n").arg(file));
        EXPECT_TRUE(r.out.isEmpty());
    }
    // A place given on the command line needs no settings.
    EXPECT_EQ(cli({"almanac", "2027", "--lat", "12", "--lon", "79.8", "--tz", "5.5"}).exitCode, 0);
}

// A FIFO would keep an open waiting for a writer for ever, a device such as
// /dev/zero reads without end and a rename over it replaces the device: the
// settings file and the custom list as any of these are named and refused
// at once, and left as they are.
TEST_F(CliFailures, ASettingsFileOrCustomListThatIsNotARegularFileIsRefusedAtOnce) {
    const QString settings = home.settingsFile();
    const QString custom = home.filePath("data/Orvanel/Kirevan/customlist.csv");
    // Neither mkfifo nor a link creates missing folders, so the parents of both files have to
    // exist before the cases run.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(custom).absolutePath()));
    const QString fifo = home.filePath("fifo");
    // This FIFO lies apart from the two files and serves as the target of links. Cases with an
    // empty target get a FIFO of their own at the file's name.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A zero device of the test's own needs root.
    const QString zero = home.filePath("myzero");
    const bool device = ::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    if (!device) std::printf("not root: the device cases are left out (mknod: %s)\n", std::strerror(errno));

    const QString settingsRefused = QStringLiteral("kirevan-cli: cannot read the settings file %1: %2\n");
    const QString listRefused = QStringLiteral("kirevan-cli: Unable to read csv file %1: %2\n");
    struct Case {
        QString file;    // made a link to `target`
        QString target;  // empty: a FIFO at the name itself
        QStringList args;
        QString err;
    };
    // For each file there is a command that only reads and one that would also save. The saving
    // ones go through a link, where writing a new file over the name would replace the link.
    std::vector<Case> cases = {
        {settings, {}, {"next"}, settingsRefused.arg(settings, "it is not a regular file")},
        {settings,
         fifo,
         {"location", "--site", "Kathmandu", "--country", "Nepal"},
         settingsRefused.arg(settings, "it is not a regular file")},
        {custom, {}, {"places", "--custom"}, listRefused.arg(custom, "it is not a regular file")},
        {custom,
         fifo,
         {"location", "--custom", "Home", "--lat", "1", "--lon", "2", "--tz", "0"},
         listRefused.arg(custom, "it is not a regular file")},
    };
    if (device) {
        cases.push_back({settings,
                         zero,
                         {"location", "--site", "Kathmandu", "--country", "Nepal"},
                         settingsRefused.arg(settings, "it is not a regular file")});
        cases.push_back({custom, zero, {"places", "--custom"}, listRefused.arg(custom, "it is not a regular file")});
    }
    for (const Case& c : cases) {
        // Both names are cleared, since mkfifo and link fail on a name that exists, and a leftover
        // from the case before could be refused in place of the file under test. Removing a link
        // leaves its target, so the FIFO and the device serve again.
        QFile::remove(settings);
        QFile::remove(custom);
        if (c.target.isEmpty()) ASSERT_EQ(::mkfifo(QFile::encodeName(c.file).constData(), 0600), 0);
        else ASSERT_TRUE(QFile::link(c.target, c.file));
        const std::string what = (c.args.join(' ') + " with " + c.file + " -> " + c.target).toStdString();
        const ProcessResult r = runProcess(kCli, c.args, home.env, 15000);
        EXPECT_EQ(r.exitCode, 1) << what;
        EXPECT_EQ(r.err, c.err) << what;
        struct stat st {};
        // stat follows a link, so the same check serves a FIFO at the name and a link to one. Had
        // the program saved over either, a regular file would be found here.
        ASSERT_EQ(::stat(QFile::encodeName(c.file).constData(), &st), 0) << what;
        EXPECT_FALSE(S_ISREG(st.st_mode)) << what;
    }
    if (device) {
        struct stat st {};
        // Looks at the device itself, not through a link: it must still be there after the
        // commands that were pointed at it.
        ASSERT_EQ(::lstat(QFile::encodeName(zero).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }

    // Larger than any settings file or list (sparse, so cheap to make).
    QFile::remove(settings);
    QFile::remove(custom);
    for (const QString& file : {settings, custom}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 67108865 bytes, one more than 64 MB, so the size is refused at the first byte past the
        // limit.
        ASSERT_TRUE(f.resize(64 * 1024 * 1024 + 1));
    }
    // Both files are too large at this point, and each command must name the one it needs: places
    // --custom the list, next the settings.
    ProcessResult r = cli({"places", "--custom"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, listRefused.arg(custom, "it is larger than 64 MB"));
    r = cli({"next"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, settingsRefused.arg(settings, "it is larger than 64 MB"));
}

// Lines Qt cannot read (an empty key, garbage) once stopped every save.
TEST_F(CliFailures, ASettingsFileWithUnreadableLinesIsSetAsideOnceAndSavingGoesOn) {
    QByteArray garbage;
    // The same bytes on each run. As 7919 is odd, 256 steps in a row give each byte value once
    // (13, 252, ...), so the 4096 bytes hold each value 16 times, zeros and line breaks among
    // them.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    for (const QByteArray& content : {QByteArray("[General]\n=x\nTimeAccuracy=0\n"), garbage}) {
        // Clears the copy set aside in the round before, which would otherwise make two where
        // exactly one is expected below.
        QDir(QFileInfo(home.settingsFile()).absolutePath()).removeRecursively();
        home.writeSettings(content);
        // A command that saves is needed here: it must succeed and store the place although the
        // old file was partly unreadable.
        ProcessResult r = cli({"location", "--site", "Kathmandu", "--country", "Nepal"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kirevan-cli: Some lines of the settings file %1 could not be "
                                                    "read.")
                                         .arg(home.settingsFile())))
            << r.err.toStdString();
        const QStringList aside =
            QDir(QFileInfo(home.settingsFile()).absolutePath()).entryList({"Kirevan.ini.broken-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(r.err.contains(aside.first())) << r.err.toStdString();
        QFile kept(QFileInfo(home.settingsFile()).absolutePath() + '/' + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy must match byte for byte, so nothing the user had in the file is lost, not even
        // the lines that could not be read.
        EXPECT_EQ(kept.readAll(), content);

        // Told once: the file is whole now, and the place was stored.
        r = cli({"location"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("LocationName=Kathmandu\n")) << r.out.toStdString();
    }
}

TEST_F(CliFailures, ASettingsFileWithoutPermissionIsNamedWithTheReason) {
    // Root reads files whatever their permission bits say, so the refusal could not be provoked.
    if (geteuid() == 0) GTEST_SKIP() << "running as root, who may read anything";
    // A file, or the folder it is in, without permission to read.
    const QString file = home.settingsFile();
    home.writeSettings(kVorkuta);
    const QString folder = QFileInfo(file).absolutePath();
    for (const QString& locked : {file, folder}) {
        // No permission bits at all. On the file this stops the opening; on the folder it stops
        // the path from being followed to the file.
        ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
        const ProcessResult r = cli({"next"});
        // Given back before the results are checked, so the next round and the removal of the home
        // find usable files. A folder also needs the execute bit to be entered; the file does not.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          (locked == folder ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
        EXPECT_EQ(r.exitCode, 1) << locked.toStdString();
        // The message names the settings file in both rounds, also when the folder is what is
        // locked.
        EXPECT_EQ(r.err,
                  QStringLiteral("kirevan-cli: cannot read the settings file %1: Permission denied\n").arg(file));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CliFailures, OutputThatCannotBeWrittenIsAFailure) {
    // Only next reads this; the other commands carry the same place in their arguments.
    home.writeSettings(kVorkuta);
    // From a few lines to a whole year, as text and as JSON: a failed write must be noticed
    // whether the output is short or long.
    const QStringList commands[] = {
        {"sun", "2024-05-29", "67.5", "64", "3"},
        {"sun", "--year", "2024", "--lat", "67.5", "--lon", "64", "--tz", "3", "--json"},
        {"next", "--at", "2024-05-28 12:00:00"},
        {"almanac", "2027", "--lat", "67.5", "--lon", "64", "--tz", "3"},
    };
    for (const QStringList& args : commands) {
        const std::string name = args.join(' ').toStdString();
        // Linux lets /dev/full be opened but fails writes to it with ENOSPC, the error whose text
        // is expected below.
        const ProcessResult full = cliInto(QStringLiteral("/dev/full"), args);
        EXPECT_EQ(full.exitCode, 1) << name;
        EXPECT_EQ(firstLine(full.err), "kirevan-cli: cannot write the output: No space left on device") << name;

        // A reader that went away is no fault: the program ends quietly, by
        // SIGPIPE as the GNU tools end (141 in a shell).
        const ProcessResult closed = cliIntoClosedPipe(args);
        // SIGPIPE is 13, so the helper returns 128 + 13 = 141. An exit code of 1 would mean that
        // the program had caught the failed write and reported it as a fault.
        EXPECT_EQ(closed.exitCode, 128 + SIGPIPE) << name;
        EXPECT_EQ(closed.err, "") << name;
    }
}

TEST_F(CliFailures, NextTakesATimeTheComputersClockSkips) {
    // Berlin's clocks go from 02:00 to 03:00 on 31 March 2024; the stored
    // place has its own zone, in which 02:30 is an ordinary time.
    home.writeSettings(
        "[General]\nTimeAccuracy=0\nBLatMin=52\nBLatSec=31\nBLonMin=13\nBLonSec=24\n"
        "BTmz=1\nBDST=1\nBLocationName=Berlin\nBCountryName=Germany\n");
    // Changes the zone of the program only; the test process keeps its own, which is why the times
    // below are built in UTC and not in local time.
    home.env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    const ProcessResult r = cli({"next", "--at", "2024-03-31 02:30:00"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12);
    ASSERT_TRUE(lines[0].startsWith(QLatin1String("NextCeremony=2024-03-31 ")));
    // Both wall-clock times, compared in a zone without gaps.
    const QString shown = lines[0].mid(13);
    const QDateTime next(QDate::fromString(shown.left(10), QStringLiteral("yyyy-MM-dd")),
                         QTime::fromString(shown.mid(11), QStringLiteral("HH:mm:ss")), Qt::UTC);
    // In Berlin's own zone 02:30 does not exist on this day and Qt would have to move it; in UTC
    // it stays as written, and the difference is that of the two wall clocks.
    const QDateTime at(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC);
    EXPECT_EQ(lines[2], QStringLiteral("SecondsToNext=%1").arg(at.secsTo(next)));
    EXPECT_EQ(lines[1], "NextIsSunrise=true");
}

TEST_F(CliFailures, ALineBreakInThePlaceNameStaysOnItsLine) {
    // The doubled backslashes put the escapes \n and \r into the file, and the settings reader
    // turns them into real line breaks inside the quoted name. The name then holds text that would
    // pass for a line of the output.
    home.writeSettings(
        "[General]\nTimeAccuracy=0\nBLatMin=67\nBLatSec=30\nBLonMin=64\nBLonSec=0\nBTmz=3\n"
        "BLocationName=\"Vor\\nkuta\\r\\nSecondsToNext=0\"\nBCountryName=Russia\n");
    const ProcessResult r = cli({"next", "--at", "2024-05-28 12:00:00"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // As many lines as next prints for an ordinary name in the test before, so the name added
    // none.
    ASSERT_EQ(lines.size(), 12) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QLatin1Char('\r')));
    // Each break character becomes one space: the \n after Vor gives one, the \r\n after kuta two.
    EXPECT_EQ(lines[10], "Place=Vor kuta  SecondsToNext=0");
    // The real value, not the 0 from the name: 34441 seconds are 9:34:01, so the ceremony is at
    // 21:34:01.
    EXPECT_EQ(lines[2], "SecondsToNext=34441");
    EXPECT_EQ(lines[3], "MYCITY= MY CITY  >Vor kuta  SecondsToNext=0");
}

TEST_F(CliFailures, SunShowsASunriseBeforeMidnightOnTheEveningBefore) {
    // The engine's value stays as it is; the readable line says where it falls.
    const ProcessResult r = cli({"sun", "2024-05-29", "67.5", "64", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The engine's numbers are hours times 100 plus minutes: 2140.288 is 21:40 and 0.288 of a
    // minute, 17 seconds. The negative one is hour -1 with 48.2513 minutes (-100 + 48.2513 =
    // -51.7487), hence 23:48:15 the day before and not 51 minutes before midnight.
    EXPECT_EQ(r.out,
              "sunrise=-51.748713763875458 sunset=2140.2880937072891\n"
              "sunrise 23:48:15 (the day before) sunset 21:40:17\n");
    // A sunset after midnight, which the engine gives less 24 hours.
    const ProcessResult after = cli({"sun", "2027-05-20", "69.65", "18.96", "2"});
    ASSERT_EQ(after.exitCode, 0) << after.err.toStdString();
    EXPECT_TRUE(after.out.endsWith("sunrise 01:32:02 sunset 00:01:32 (the day after)\n")) << after.out.toStdString();
}

TEST_F(CliFailures, ValuesWithSomethingAroundThemAndDatesPastTheFourDigitYearsAreRefused) {
    // A complete place for the cases in which only the date is at fault, so that no complaint
    // about a missing place comes first.
    const QStringList place{"--lat", "0", "--lon", "0", "--tz", "0"};
    struct Case {
        QStringList args;
        const char* error;  // a part of the first line
    };
    // Where the value holds a line break, the expected text stops before it, so these cases do not
    // fix how the break is shown. The last day accepted is 9999-12-30, which is why a whole year
    // must end with 9998 and neither --month 9999-12 nor a range up to 9999-12-31 is taken.
    const Case cases[] = {
        {{"sun", "--", "--year", "2027"}, "date '--year' is not a valid date (YYYY-MM-DD); after '--' every word"},
        {{"sun", "--", "--year"}, "'--year' is not a date (YYYY-MM-DD, 1583-01-01 to 9999-12-30); after '--'"},
        {{"sun", "--year", "2027\n"}, "--year '2027"},
        {{"sun", "--month", "2027-01\n"}, "--month '2027-01"},
        {{"ics", "--year", "2027\n"}, "--year '2027"},
        {{"export", "--month", "2027-01 "}, "--month '2027-01 '"},
        {{"sun", "--lat", "5\n", "--lon", "1", "--tz", "1"}, "--lat '5"},
        {{"sun", "--lat", "5", "--lon", "1", "--tz", " 2"}, "--tz ' 2'"},
        {{"almanac", "2027 "}, "year '2027 ' is not a whole number"},
        {{"next", "--at", "2027-01-01 12:00:00\n"}, "--at '2027-01-01 12:00:00"},
        {{"sun", "2027-01-01", "5\n", "1", "1"}, "latitude '5"},
        {{"sun", "0001-01-01", "0", "0", "0"}, "date '0001-01-01' is out of range (1583-01-01 to 9999-12-30)"},
        {{"sun", "1582-12-31", "0", "0", "0"}, "is out of range"},
        {{"sun", "9999-12-31", "0", "0", "0"}, "is out of range"},
        {QStringList{"sun", "9999-12-31"} + place, "'9999-12-31' is not a date (YYYY-MM-DD, 1583-01-01 to 9999-12-30)"},
        {QStringList{"sun", "--year", "9999"} + place, "--year '9999' is not a year (1583 to 9998)"},
        {QStringList{"sun", "--month", "9999-12"} + place, "--month '9999-12' is not a month"},
        {QStringList{"sun", "--from", "9999-12-01", "--to", "9999-12-31"} + place, "--to '9999-12-31' is not a date"},
        {QStringList{"next", "--at", "9999-12-31 23:59:59"} + place,
         "--at '9999-12-31 23:59:59': the next ceremony falls after the year 9999"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = cli(c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("kirevan-cli: ")) << args << ": " << r.err.toStdString();
        // Only a part is looked for, unlike the exact comparison in the test of impossible
        // arguments, because some of the texts here are beginnings or middles of the message.
        EXPECT_TRUE(r.err.contains(QLatin1String(c.error))) << args << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, "") << args;
    }
    // The last and the first dates are answered, in four-digit years.
    for (const QStringList& args :
         {QStringList{"sun", "9999-12-30", "--format", "tsv"} + place,
          QStringList{"sun", "9999-12-30", "--lat", "0", "--lon", "0", "--tz", "-12", "--json"},
          QStringList{"next", "--at", "9999-12-30 12:00:00", "--json"} + place,
          QStringList{"sun", "1583-01-01", "0", "0", "0"}}) {
        const ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        // A time or date carried past the end of 9999 would show up as the year 10000.
        EXPECT_FALSE(r.out.contains("10000")) << r.out.toStdString();
    }
}
