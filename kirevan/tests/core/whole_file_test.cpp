// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all, and outputs that are not files.

#include <gtest/gtest.h>

#include "support/fifo_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
