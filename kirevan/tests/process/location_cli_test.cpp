// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli location and places as real processes, and a running Kirevan
// hearing of a new location.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// Runs kirevan-cli location and places against a home of their own and checks three things: the
// output, the settings file and the custom list. SetUp builds the environment that cli() hands to
// each process, and stored() and customList() look at what the process left on disk. The last two
// tests also start Kirevan with that same environment, since the shared runtime directory and
// instance name are how the command reaches it. Steps within a test build on each other, so a
// later check may depend on what an earlier command stored.
class LocationCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(home.filePath("runtime"));
        // Qt expects the runtime directory to be open to its owner alone and may print a warning
        // otherwise, which would upset the checks on exact error output.
        QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = home.env;
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        // The connection queue test builds its socket path from this name, so the two must change
        // together.
        env.insert("KIREVAN_INSTANCE_NAME", "kirevan-location-test");
        env.insert("KIREVAN_TRACE", "1");
        // Lets Kirevan start without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    ProcessResult cli(const QStringList& args) { return runProcess(kBinDir + "/kirevan-cli", args, env); }
    QString stored(const char* key) const {
        // A new QSettings for each call reads the file as the last process left it. A missing key
        // gives an empty string, the same as a key stored empty.
        return QSettings(home.settingsFile(), QSettings::IniFormat).value(QLatin1String(key)).toString();
    }
    QString customList() const { return home.filePath("data/Orvanel/Kirevan/customlist.csv"); }
    // "Key=value" lines of the output as a map.
    static QMap<QString, QString> fields(const QString& out) {
        QMap<QString, QString> m;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            const qsizetype eq = line.indexOf('=');
            // Splits at the first "=", so any further ones stay in the value. Lines without a key
            // are dropped, and spaces are kept: "MYCITY= MY CITY" gives the value " MY CITY".
            if (eq > 0) m.insert(line.left(eq), line.mid(eq + 1));
        }
        return m;
    }

    TestHome home;
    // A copy of home.env taken in SetUp, so later changes to home.env don't reach the processes.
    QProcessEnvironment env;
};

}  // namespace

TEST_F(LocationCliTest, ASiteIsStoredAsTheBuiltInTabsSaveStoresIt) {
    // No settings have been written yet, so this shows the place of a first start.
    auto before = fields(cli({"location"}).out);
    EXPECT_EQ(before["LocationName"], "Auroville");
    EXPECT_EQ(before["Tab"], "Built-in");
    EXPECT_FALSE(QFile::exists(home.settingsFile()));  // reading stores nothing

    const ProcessResult r = cli({"location", "--site", "Kathmandu"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto shown = fields(r.out);
    EXPECT_EQ(shown["LocationName"], "Kathmandu");
    EXPECT_EQ(shown["CountryName"], "Nepal");
    EXPECT_EQ(shown["LatitudeDMS"], "27\u00b042'0\"N");
    EXPECT_EQ(shown["TimeZone"], "5.75");
    EXPECT_EQ(stored("SelectCustom"), "0");
    EXPECT_EQ(stored("BLocationName"), "Kathmandu");
    EXPECT_EQ(stored("BCountryName"), "Nepal");
    // The keys ending in Min hold whole degrees and those ending in Sec hold minutes: 27°42' is
    // stored as 27 and 42.
    EXPECT_EQ(stored("BLatMin"), "27");
    EXPECT_EQ(stored("BLatSec"), "42");
    EXPECT_EQ(stored("BLonMin"), "85");
    EXPECT_EQ(stored("BLonSec"), "19");
    EXPECT_EQ(stored("BTmz"), "5.75");
    EXPECT_EQ(stored("BDST"), "0");
    EXPECT_EQ(stored("LocationName"), "<CUSTOM>");  // the Custom record is untouched
    EXPECT_EQ(stored("FirstRun"), "");              // the tray's welcome is not used up
    EXPECT_FALSE(QFile::exists(customList()));

    // The next ceremony is Kathmandu's.
    const auto next = fields(cli({"next", "--at", "2010-09-06 05:00:00"}).out);
    EXPECT_TRUE(next["NextCeremony"].startsWith("2010-09-06 05:48:")) << next["NextCeremony"].toStdString();
    EXPECT_EQ(next["MYCITY"], " MY CITY  >Kathmandu");
    EXPECT_EQ(fields(cli({"location"}).out)["LocationName"], "Kathmandu");

    // A country by code, and daylight saving.
    ASSERT_EQ(cli({"location", "--site", "Sydney", "--country", "au", "--dst"}).exitCode, 0);
    // The code "au" was given in lower case, and the full name is what gets stored.
    EXPECT_EQ(stored("BCountryName"), "Australia");
    EXPECT_EQ(stored("BDST"), "1");
    // Sydney's standard offset of 10 plus the hour added by --dst.
    EXPECT_EQ(fields(cli({"location"}).out)["TimeZone"], "11");
}

TEST_F(LocationCliTest, AHandEditedNameWithALineBreakStaysOnItsLine) {
    // The doubled backslash puts the two characters \n into the file, and QSettings turns them
    // into a line break when it reads the value.
    home.writeSettings("[General]\nSelectCustom=1\nLocationName=Two\\nLines\nCountryName=Nepal\n");
    const ProcessResult r = cli({"location"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The break comes out as a space. Left in, it would split the value over two lines for a
    // reader that goes line by line, as fields() does.
    EXPECT_TRUE(r.out.startsWith("LocationName=Two Lines\nCountryName=Nepal\n")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("\nLines")) << r.out.toStdString();
}

TEST_F(LocationCliTest, ACustomPlaceIsConvertedStoredAndListed) {
    const ProcessResult r = cli({"location", "--custom", "Harbour, \"east\"", "--lat", "-33.8688", "--lon", "151.2093",
                                 "--tz", "10", "--country", "Australia"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(stored("SelectCustom"), "1");
    EXPECT_EQ(stored("LocationName"), "Harbour, \"east\"");
    EXPECT_EQ(stored("CountryName"), "Australia");
    // Degrees are split into whole parts and the rest is cut off, not rounded: 0.8688 * 60 =
    // 52.128 gives 52, and 0.128 * 60 = 7.68 gives 7. The longitude's 0.2093 gives 12 and 33 in
    // the same way.
    EXPECT_EQ(stored("LatMin"), "33");
    EXPECT_EQ(stored("LatSec"), "52");
    EXPECT_EQ(stored("LatArc"), "7");
    // The sign is kept apart from the digits: 1 stands for south here, and 0 for east in LonHem
    // below.
    EXPECT_EQ(stored("LatHem"), "1");
    EXPECT_EQ(stored("LonMin"), "151");
    EXPECT_EQ(stored("LonSec"), "12");
    EXPECT_EQ(stored("LonArc"), "33");
    EXPECT_EQ(stored("LonHem"), "0");
    EXPECT_EQ(stored("Tmz"), "10");
    EXPECT_EQ(stored("DST"), "0");
    EXPECT_EQ(stored("BLocationName"), "Auroville");
    QFile list(customList());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The name is quoted, with its inner quotes doubled, because it contains quotes itself. The
    // country is written as its code. In "33S52.7" the part after the dot is seconds, not a
    // decimal fraction of a minute.
    EXPECT_EQ(list.readAll(), "\"Harbour, \"\"east\"\"\";AU;33S52.7;151E12.33;10\r\n");

    // The equator and the prime meridian count as south and west; without a
    // country the place belongs to "Any".
    ASSERT_EQ(cli({"location", "--custom", "Null Island", "--lat", "0", "--lon", "0", "--tz", "0", "--dst"}).exitCode,
              0);
    EXPECT_EQ(stored("LatHem"), "1");
    EXPECT_EQ(stored("LonHem"), "1");
    EXPECT_EQ(stored("CountryName"), "Any");
    EXPECT_EQ(stored("DST"), "1");
    // Both places are listed in the order they were added, with the country's name instead of its
    // code and without the quoting of the file. The zone of the second stays 0 although it was
    // stored with --dst.
    const ProcessResult places = cli({"places", "--custom"});
    EXPECT_EQ(places.out, "Harbour, \"east\"\tAustralia\t33S52.7\t151E12.33\t10\nNull Island\tAny\t0S0.0\t0W0.0\t0\n");
}

TEST_F(LocationCliTest, PlacesListsTheSitesOfACountryAndASearch) {
    // The search ignores case, unlike --site, which wants the exact name.
    ProcessResult r = cli({"places", "--country", "Nepal", "--search", "KATH"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Kathmandu\tNepal\t27N42\t85E19\t5.75\n");
    r = cli({"places", "--country", "NP"});
    EXPECT_GE(r.out.count('\n'), 2);
    EXPECT_TRUE(r.out.contains("Pokhara\tNepal"));
    // A lower bound, so that the list of sites can grow without breaking the test.
    EXPECT_GT(cli({"places"}).out.count('\n'), 3000);
    EXPECT_EQ(cli({"places", "--custom"}).out, "");
}

TEST_F(LocationCliTest, BadArgumentsAreRefusedWithTheirNameAndNothingIsStored) {
    const struct {
        QStringList args;
        // Text that the error message must contain, so that each refusal points at the argument
        // that caused it.
        const char* named;
    } cases[] = {
        {{"location", "--site", "Atlantis"}, "\"Atlantis\""},
        {{"location", "--site", "kathmandu"}, "\"kathmandu\""},  // the exact name
        {{"location", "--site", "Kathmandu", "--country", "France"}, "Kathmandu\" in France"},
        {{"location", "--site", "Kathmandu", "--country", "Narnia"}, "\"Narnia\""},
        {{"location", "--site"}, "--site"},
        {{"location", "--site", "Kathmandu", "--lat", "1"}, "--site"},
        {{"location", "--custom", "X", "--lat", "75.5", "--lon", "0", "--tz", "0"}, "--lat 75.5"},
        {{"location", "--custom", "X", "--lat", "-80", "--lon", "0", "--tz", "0"}, "--lat -80"},
        {{"location", "--custom", "X", "--lat", "1", "--lon", "180.5", "--tz", "0"}, "--lon 180.5"},
        {{"location", "--custom", "X", "--lat", "1", "--lon", "0", "--tz", "12.5"}, "--tz 12.5"},
        {{"location", "--custom", "X", "--lat", "1", "--lon", "0", "--tz", "-13"}, "--tz -13"},
        {{"location", "--custom", "X", "--lat", "north", "--lon", "0", "--tz", "0"}, "\"north\""},
        {{"location", "--custom", "X", "--lat", "1", "--lon", "0", "--tz", "5,5"}, "\"5,5\""},
        {{"location", "--custom", "X", "--lat", "1", "--lon", "nan", "--tz", "0"}, "\"nan\""},
        {{"location", "--custom", "X", "--lat", "1", "--lon", "0"}, "--tz"},
        {{"location", "--custom", "A name that is much longer than thirty", "--lat", "1", "--lon", "0", "--tz", "0"},
         "at most 30"},
        {{"location", "--custom", "X", "--lat", "1", "--lon", "0", "--tz", "0", "--country", "Narnia"}, "\"Narnia\""},
        {{"location", "--custom", "X", "--site", "Kathmandu"}, "either"},
        {{"location", "--bogus"}, "'--bogus'"},
        {{"places", "--country", "Narnia"}, "\"Narnia\""},
        {{"places", "--search"}, "--search"},
        {{"places", "extra"}, "'extra'"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = cli(c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_TRUE(r.err.startsWith("kirevan-cli: ")) << args << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.named))) << args << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args;
    }
    // One check after the loop covers all the cases, as a file left by any of them would still be
    // there.
    EXPECT_FALSE(QFile::exists(home.settingsFile()));
    EXPECT_FALSE(QFile::exists(customList()));
}

TEST_F(LocationCliTest, ARunningKirevanHearsOfTheNewLocation) {
    if (!QFile::exists(kBinDir + "/libalmacore.so"))
        GTEST_SKIP() << "the almanac library is not built (its message box would wait for a click)";
    home.writeSettings("[General]\nFirstRun=0\nCheckUpdates=0\n");
    const auto kirevan = StartedProgram::start(kBinDir + "/Kirevan", env);
    // The command must not run before the tray is up, or there might be nobody to hear of the new
    // place.
    ASSERT_TRUE(kirevan->waitForLine("tray icon shown")) << kirevan->out.toStdString();
    EXPECT_EQ(cli({"location", "--site", "Kathmandu"}).exitCode, 0);
    EXPECT_TRUE(kirevan->waitForLine("reload requested")) << kirevan->out.toStdString();
    EXPECT_TRUE(kirevan->waitForLine("MYCITY= MY CITY  >Kathmandu"))
        << "the tray shows the new place at once: " << kirevan->out.toStdString();
    // A reload must not be taken for a second start of the program, which would ask for
    // activation.
    EXPECT_FALSE(kirevan->out.contains("activation requested"));
}

// With the tray's queue of connections full (a flood, or a tray busy for a
// moment) the new place is still taken up once the tray comes to it; a tray
// that never does is named, while the place stays stored.
TEST_F(LocationCliTest, AFullConnectionQueueDelaysTheReloadButNeverLosesItUnsaid) {
    if (!QFile::exists(kBinDir + "/libalmacore.so"))
        GTEST_SKIP() << "the almanac library is not built (its message box would wait for a click)";
    home.writeSettings("[General]\nFirstRun=0\nCheckUpdates=0\n");
    const auto kirevan = StartedProgram::start(kBinDir + "/Kirevan", env);
    ASSERT_TRUE(kirevan->waitForLine("tray icon shown")) << kirevan->out.toStdString();
    const pid_t tray = pid_t(kirevan->pid());
    const QByteArray socketPath = QFile::encodeName(home.filePath("runtime/kirevan-location-test.socket"));

    // Stopped, the tray takes no connection: fill its queue until the
    // system refuses one more.
    const auto fillQueue = [&socketPath] {
        std::vector<int> flood;
        // Zeroed, which supplies the terminator for the path copied in below without one.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        for (int i = 0; i < 4096; ++i) {
            // Non-blocking, so that connecting to a full queue fails at once with EAGAIN instead
            // of waiting for the stopped tray. Close-on-exec keeps the programs started later from
            // inheriting these connections and holding them open after closeAll.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) break;
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                // EAGAIN is the expected end of the loop; another error means the queue was not
                // what refused the connection.
                EXPECT_EQ(errno, EAGAIN) << std::strerror(errno);
                ::close(fd);
                break;
            }
            // Kept open, as each connection has to hold its place in the queue.
            flood.push_back(fd);
        }
        // At least one connection got through, which shows that the path is right and the tray was
        // listening.
        EXPECT_FALSE(flood.empty());
        return flood;
    };
    const auto closeAll = [](std::vector<int>& flood) {
        for (int fd : flood) ::close(fd);
        flood.clear();
    };

    // A stopped process accepts nothing, but the kernel goes on queueing connections for it until
    // the backlog is full.
    ASSERT_EQ(::kill(tray, SIGSTOP), 0);
    std::vector<int> flood = fillQueue();
    // Started directly, because runProcess returns only with the finished result, and here the
    // tray has to be woken while the command is still running.
    QProcess later;
    later.setProcessEnvironment(env);
    later.start(kBinDir + "/kirevan-cli", {"location", "--site", "Pokhara"});
    ASSERT_TRUE(later.waitForStarted());
    QThread::msleep(500);  // the program meets the full queue
    ASSERT_EQ(::kill(tray, SIGCONT), 0);
    closeAll(flood);
    ASSERT_TRUE(later.waitForFinished(30000));
    EXPECT_EQ(later.exitCode(), 0);
    // No warning on standard error means the reload was confirmed in the end.
    EXPECT_EQ(later.readAllStandardError(), "");
    EXPECT_TRUE(kirevan->waitForLine("MYCITY= MY CITY  >Pokhara")) << kirevan->out.toStdString();

    // A tray that stays stopped does not confirm: the place is stored all
    // the same, and the warning says so.
    ASSERT_EQ(::kill(tray, SIGSTOP), 0);
    flood = fillQueue();
    // Nothing wakes the tray during this call, so the command has to give up waiting by itself.
    const ProcessResult r = cli({"location", "--site", "Kathmandu"});
    ::kill(tray, SIGCONT);
    // Done before the checks, like the SIGCONT above, so that a failing check can't leave the tray
    // stopped.
    closeAll(flood);
    // Storing the place is what decides the exit code; the missing confirmation is only a warning.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err,
              "kirevan-cli: warning: the new place is stored, but the running Kirevan did not confirm that "
              "it took it up; it shows the place at its next start\n");
    EXPECT_EQ(stored("BLocationName"), "Kathmandu");
}
