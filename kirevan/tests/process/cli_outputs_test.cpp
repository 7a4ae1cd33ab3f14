// SPDX-License-Identifier: GPL-3.0-or-later
// Where kirevan-cli's files go: standard output, a FIFO, a file on a full
// disk, and the custom list under several writers at once.

#include <gtest/gtest.h>

#include "support/fifo_reader.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

using kirevan::testing::FifoReader;

// A file that can't be opened gives the text <unreadable> instead of empty bytes, so a comparison
// with it fails visibly and a missing file isn't taken for an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

class CliOutputs : public ::testing::Test {
protected:
    // LC_ALL=C keeps system error texts in English, which the tests below match word for word
    // ("File too large"). The runtime folder is open to its owner alone, as the XDG rules ask of
    // it.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(home.filePath("runtime"));
        QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        home.env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        home.env.insert("KIREVAN_INSTANCE_NAME", "kirevan-outputs-test");
        home.env.insert("LC_ALL", "C");
        home.env.insert("TZ", "UTC");
        home.writeSettings("[General]\nCheckUpdates=0\n");
    }
    ProcessResult cli(const QStringList& args) { return runProcess(kBinDir + "/kirevan-cli", args, home.env); }
    // With files limited to 8 KiB, as on a disk that is full there.
    ProcessResult cliOnAFullDisk(const QStringList& args) {
        // sh takes the word after the script as $0 and the rest as "$@", so arguments with blanks
        // stay whole, and exec makes the exit code the program's own. A write past the limit
        // raises SIGXFSZ, which kills a process by default; exit code 1 with an error text
        // therefore also shows that the program outlives the signal.
        return runProcess(
            "/bin/sh", QStringList{"-c", "ulimit -f 8; exec \"$0\" \"$@\"", kBinDir + "/kirevan-cli"} + args, home.env);
    }
    // A key that isn't in the file gives an empty string, so comparing with "" means "absent or
    // empty".
    QString stored(const char* key) const {
        return QSettings(home.settingsFile(), QSettings::IniFormat).value(QLatin1String(key)).toString();
    }
    QString customList() const { return home.filePath("data/Orvanel/Kirevan/customlist.csv"); }
    // EXPECT, not ASSERT, because the function returns a value; the path comes back even when
    // mkfifo fails, and the test then goes on with a failure recorded.
    QString fifo(const char* name) const {
        const QString path = home.filePath(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }

    TestHome home;
};

}  // namespace

TEST_F(CliOutputs, IcsGoesToStandardOutputAFifoOrAFileReplacedWhole) {
    const QString file = home.filePath("feb.ics");
    // This first file, written without a limit, is the reference for the rest of the test.
    ASSERT_EQ(cli({"ics", "--month", "2027-02", "--out", file}).exitCode, 0);
    const QByteArray calendar = readAll(file);
    ASSERT_TRUE(calendar.endsWith("END:VCALENDAR\r\n"));
    // The calendar must be larger than the limit of cliOnAFullDisk; a smaller one could be written
    // in full and the last part of the test would prove nothing.
    ASSERT_GT(calendar.size(), 8 * 1024);

    const ProcessResult dash = cli({"ics", "--month", "2027-02", "--out", "-"});
    EXPECT_EQ(dash.exitCode, 0) << dash.err.toStdString();
    EXPECT_EQ(dash.out.size(), calendar.size());
    EXPECT_TRUE(dash.out.endsWith("END:VCALENDAR\r\n"));
    EXPECT_FALSE(QFile::exists(home.filePath("-")));

    const QString pipe = fifo("p");
    // The reader has to be there before the program starts: opening a FIFO for writing blocks
    // until someone opens it for reading.
    FifoReader reader(pipe);
    const ProcessResult piped = cli({"ics", "--month", "2027-02", "--out", pipe});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    const QByteArray got = reader.take();
    EXPECT_EQ(got.size(), calendar.size());
    EXPECT_TRUE(got.endsWith("END:VCALENDAR\r\n"));
    // Replacing a file by renaming a new one over it would turn the FIFO into a regular file.
    // lstat looks at the path itself and shows that it is still a FIFO.
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // March goes over the February file, so even a partly written calendar would differ from the
    // reference.
    const ProcessResult full = cliOnAFullDisk({"ics", "--month", "2027-03", "--out", file});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains(file)) << full.err.toStdString();
    EXPECT_TRUE(full.err.contains("File too large")) << full.err.toStdString();
    EXPECT_EQ(readAll(file), calendar);
    // The pattern also matches names that go on after feb.ics, so a temporary file of that form
    // left by the failed run would show up here.
    EXPECT_EQ(QDir(home.filePath("")).entryList({"feb.ics*"}, QDir::Files), QStringList{"feb.ics"});
}

TEST_F(CliOutputs, ExportGoesToStandardOutputOrAFifo) {
    const ProcessResult dash = cli({"export", "--month", "2027-02", "--out", "-"});
    EXPECT_EQ(dash.exitCode, 0) << dash.err.toStdString();
    EXPECT_TRUE(dash.out.startsWith("<HTML>\n")) << dash.out.left(200).toStdString();
    EXPECT_TRUE(dash.out.endsWith("</BODY></HTML>"));
    EXPECT_FALSE(QFile::exists(home.filePath("-")));

    const QString pipe = fifo("page");
    FifoReader reader(pipe);
    const ProcessResult piped = cli({"export", "--month", "2027-02", "--out", pipe});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    // Unlike the calendar, whose size and ending alone are compared, the page must be the same
    // text on both roads.
    EXPECT_EQ(QString::fromUtf8(reader.take()), dash.out);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    const QString file = home.filePath("year.html");
    ASSERT_EQ(cli({"export", "--year", "2027", "--out", file}).exitCode, 0);
    const QByteArray year = readAll(file);
    // Another year than the one in the file, so that equality with the old content can't come from
    // a successful rewrite.
    const ProcessResult full = cliOnAFullDisk({"export", "--year", "2028", "--out", file});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains("File too large")) << full.err.toStdString();
    EXPECT_EQ(readAll(file), year);
}

TEST_F(CliOutputs, CustomPlacesAddedAtOnceAreAllKept) {
    constexpr int kWriters = 6;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kWriters; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(home.env);
        // start() doesn't wait for the program to end, so the six runs overlap. A writer that
        // replaced the list with what it had read before another one finished would lose that
        // other place. Latitudes 10 to 15 keep the places distinct.
        p->start(kBinDir + "/kirevan-cli", {"location", "--custom", QStringLiteral("Place %1").arg(i), "--lat",
                                            QString::number(10 + i), "--lon", "20", "--tz", "1"});
        writers.push_back(std::move(p));
    }
    for (auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // Six rows with six line ends split into seven pieces, the last one empty.
    const QList<QByteArray> rows = readAll(customList()).split('\n');
    EXPECT_EQ(rows.size(), kWriters + 1) << readAll(customList()).toStdString();  // and the empty end
    for (int i = 0; i < kWriters; ++i)
        EXPECT_TRUE(readAll(customList()).contains(QStringLiteral("\"Place %1\";").arg(i).toUtf8())) << i;
}

TEST_F(CliOutputs, ACustomListThatCannotBeWrittenOrReadStopsTheCommand) {
    // 300 places, then one more on a full disk: the list stays whole and the
    // location is not stored.
    QByteArray list;
    // Numbers are padded to three digits, so all rows have 32 bytes: 300 of them make 9600,
    // already more than 8 KiB.
    for (int i = 0; i < 300; ++i)
        list += QStringLiteral("\"Place %1\";IN;10N0.0;20E0.0;1\r\n").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
    QDir().mkpath(home.filePath("data/Orvanel/Kirevan"));
    {
        // The inner block closes the file, and so flushes it, before the program reads it.
        QFile f(customList());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(list);
    }
    const ProcessResult full = cliOnAFullDisk({"location", "--custom", "Zed", "--lat", "1", "--lon", "2", "--tz", "3"});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, "kirevan-cli: Unable to write to csv file " + customList() + ": File too large\n");
    EXPECT_EQ(readAll(customList()), list);
    // The list and the settings are separate files. SetUp stored no LocationName, and a failure on
    // the list must leave it that way.
    EXPECT_EQ(stored("LocationName"), "");

    // A list that cannot be read is named, by places and by location.
    ASSERT_TRUE(QFile::remove(customList()));
    // A folder in the file's place can't be read as a file even by root, whom permission bits
    // would not stop.
    ASSERT_TRUE(QDir().mkpath(customList()));
    const ProcessResult places = cli({"places", "--custom"});
    EXPECT_EQ(places.exitCode, 1);
    EXPECT_EQ(places.out, "");
    EXPECT_EQ(places.err, "kirevan-cli: Unable to read csv file " + customList() + ": it is a folder\n");
    const ProcessResult location = cli({"location", "--custom", "Zed", "--lat", "1", "--lon", "2", "--tz", "3"});
    EXPECT_EQ(location.exitCode, 1);
    EXPECT_TRUE(location.err.contains(customList())) << location.err.toStdString();
    EXPECT_EQ(stored("LocationName"), "");
}
