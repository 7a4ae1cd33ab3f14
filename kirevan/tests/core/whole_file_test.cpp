// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all, and outputs that are not files.

#include <gtest/gtest.h>

#include "support/fifo_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/files/file_lock.h"
#include "core/files/whole_file.h"
#include "support/file_locks.h"
#include "support/file_size_limit.h"
#include "support/test_printers.h"
#include "support/wait.h"

using namespace kirevan;
using kirevan::testing::FileSizeLimit;
using kirevan::testing::someoneWaitsForLock;
using kirevan::testing::waitFor;

namespace {

using kirevan::testing::FifoReader;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

struct stat entryOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

class WholeFileTest : public ::testing::Test {
protected:
    QString at(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(WholeFileTest, AFullDiskLeavesTheFormerFileAndSaysWhy) {
    const QString path = at("list.csv");
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(writeWholeFile(path, old).ok());
    EXPECT_EQ(readAll(path), old);

    FileWrite cut;
    {
        const FileSizeLimit limit(8 * 1024);
        cut = writeWholeFile(path, QByteArray(20000, 'n'));
    }
    EXPECT_FALSE(cut.ok());
    EXPECT_TRUE(cut.opened);
    EXPECT_EQ(cut.error, "File too large");
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(entries(), QStringList{"list.csv"});  // no temporary file left

    // Small enough: written whole.
    const FileSizeLimit limit(8 * 1024);
    EXPECT_TRUE(writeWholeFile(path, QByteArray(5000, 'n')).ok());
    EXPECT_EQ(readAll(path), QByteArray(5000, 'n'));
}

TEST_F(WholeFileTest, WhatIsNotARegularFileIsNeverReplaced) {
    // A link is followed to its file, which is replaced; the link stays.
    put(at("real.ics"), "old");
    ASSERT_TRUE(QFile::link(at("real.ics"), at("link.ics")));
    ASSERT_TRUE(writeWholeFile(at("link.ics"), "new").ok());
    EXPECT_TRUE(S_ISLNK(entryOf(at("link.ics")).st_mode));
    EXPECT_EQ(readAll(at("real.ics")), "new");

    // A FIFO, a link to one and a folder are refused and stay as they are.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(at("fifo"), at("to-fifo")));
    ASSERT_TRUE(QDir().mkpath(at("folder")));
    EXPECT_EQ(writeWholeFile(at("fifo"), "x").error, "it is not a regular file");
    EXPECT_EQ(writeWholeFile(at("to-fifo"), "x").error, "it is not a regular file");
    EXPECT_EQ(writeWholeFile(at("folder"), "x").error, "it is a folder");
    EXPECT_FALSE(writeWholeFile(at("folder"), "x").opened);
    EXPECT_TRUE(S_ISFIFO(entryOf(at("fifo")).st_mode));
    EXPECT_TRUE(S_ISDIR(entryOf(at("folder")).st_mode));
}

TEST_F(WholeFileTest, InAPrivateFolderAPlantedEntryIsReplacedNotWrittenThrough) {
    put(at("victim"), "the user's own file");
    ASSERT_TRUE(QFile::link(at("victim"), at("alma.html")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("pipe.html")).constData(), 0600), 0);
    for (const char* name : {"alma.html", "pipe.html"}) {
        ASSERT_TRUE(writeWholeFile(at(name), "<HTML>", OtherEntry::ReplaceNonRegular).ok()) << name;
        EXPECT_TRUE(S_ISREG(entryOf(at(name)).st_mode)) << name;
        EXPECT_EQ(readAll(at(name)), "<HTML>") << name;
    }
    EXPECT_EQ(readAll(at("victim")), "the user's own file");
    ASSERT_TRUE(QDir().mkpath(at("folder.html")));
    EXPECT_EQ(writeWholeFile(at("folder.html"), "x", OtherEntry::ReplaceNonRegular).error, "it is a folder");
}

TEST_F(WholeFileTest, AnOutputThatIsAFifoOrADeviceIsWrittenDirectly) {
    const QString fifo = at("p");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    FifoReader reader(fifo);
    const QByteArray text(100000, 'c');  // more than a pipe holds at once
    EXPECT_TRUE(writeOutputTarget(fifo, text).ok());
    EXPECT_EQ(reader.take(), text);
    EXPECT_TRUE(S_ISFIFO(entryOf(fifo).st_mode));

    // A null device of its own, as root can make one: written to, kept.
    const QString null = at("null");
    if (::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        const struct stat before = entryOf(null);
        EXPECT_TRUE(writeOutputTarget(null, "BEGIN:VCALENDAR\r\n").ok());
        const struct stat after = entryOf(null);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }

    // A regular file is still replaced whole; a missing one is made.
    put(at("k.ics"), "old");
    EXPECT_TRUE(writeOutputTarget(at("k.ics"), "new").ok());
    EXPECT_EQ(readAll(at("k.ics")), "new");
    EXPECT_TRUE(writeOutputTarget(at("made.ics"), "made").ok());
    EXPECT_EQ(readAll(at("made.ics")), "made");
    EXPECT_FALSE(writeOutputTarget(at("missing/k.ics"), "x").ok());
}

TEST_F(WholeFileTest, TheLockKeepsASecondWriterWaiting) {
    const QString lockPath = at("list.lock");
    std::atomic<bool> secondHas{false};
    std::thread second;
    {
        const FileLock first(lockPath);
        ASSERT_TRUE(first.locked()) << first.error().toStdString();
        second = std::thread([&] {
            const FileLock lock(lockPath);
            secondHas = lock.locked();
        });
        // The kernel lists it as waiting for the lock.
        EXPECT_TRUE(waitFor("the second writer to wait for the lock", [&] { return someoneWaitsForLock(lockPath); }));
        EXPECT_FALSE(secondHas);
    }
    second.join();
    EXPECT_TRUE(secondHas);

    // Never through a planted link.
    ASSERT_TRUE(QFile::link(at("elsewhere"), at("planted.lock")));
    const FileLock planted(at("planted.lock"));
    EXPECT_FALSE(planted.locked());
    EXPECT_FALSE(planted.error().isEmpty());
    EXPECT_FALSE(QFile::exists(at("elsewhere")));
}

TEST_F(WholeFileTest, OnlyARegularFileIsReadAndNeverWaitedOn) {
    // A file, and a link to one, are read whole.
    put(at("real.ini"), "[General]\nA=1\n");
    ASSERT_TRUE(QFile::link(at("real.ini"), at("link.ini")));
    for (const char* name : {"real.ini", "link.ini"}) {
        const FileRead r = readWholeFile(at(name), kListFileLimit);
        EXPECT_TRUE(r.ok()) << name << ": " << r.error.toStdString();
        EXPECT_EQ(r.data, "[General]\nA=1\n") << name;
    }
    EXPECT_TRUE(readWholeFile(at("none"), kListFileLimit).missing);
    EXPECT_FALSE(readWholeFile(at("none"), kListFileLimit).ok());

    // A FIFO with no writer would block an open for ever, a device like
    // /dev/zero reads without end: each is refused at once, and so is a
    // socket, a folder and, when asked, any link.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(at("fifo"), at("to-fifo")));
    ASSERT_TRUE(QDir().mkpath(at("folder")));
    struct Case {
        QString path;
        QString error;
        Links links = Links::Follow;
    };
    std::vector<Case> cases = {
        {at("fifo"), "it is not a regular file"},
        {at("to-fifo"), "it is not a regular file"},
        {at("folder"), "it is a folder"},
        {at("link.ini"), "it is a symbolic link", Links::Refuse},
    };
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(at("sock"));
    if (sockPath.size() < qsizetype(sizeof address.sun_path)) {
        std::memcpy(address.sun_path, sockPath.constData(), size_t(sockPath.size()));
        if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            cases.push_back({at("sock"), "it is not a regular file"});
    }
    // A zero device of the test's own, as root can make one.
    if (::mknod(QFile::encodeName(at("zero")).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0) {
        ASSERT_TRUE(QFile::link(at("zero"), at("to-zero")));
        cases.push_back({at("zero"), "it is not a regular file"});
        cases.push_back({at("to-zero"), "it is not a regular file"});
    }
    for (const Case& c : cases) {
        const FileRead r = readWholeFile(c.path, kListFileLimit, c.links);
        EXPECT_EQ(r.error, c.error) << c.path.toStdString();
        EXPECT_FALSE(r.missing);
        EXPECT_TRUE(r.data.isEmpty());
    }
    ::close(sock);

    // Larger than the limit: refused, also when it is sparse and so cheap to make.
    put(at("big"), "");
    ASSERT_EQ(::truncate(QFile::encodeName(at("big")).constData(), kListFileLimit + 1), 0);
    EXPECT_EQ(readWholeFile(at("big"), kListFileLimit).error, "it is larger than 64 MB");
    put(at("small"), QByteArray(1025, 'x'));
    EXPECT_EQ(readWholeFile(at("small"), 1024).error, "it is larger than 1 KB");
    EXPECT_TRUE(readWholeFile(at("small"), 1025).ok());
}
