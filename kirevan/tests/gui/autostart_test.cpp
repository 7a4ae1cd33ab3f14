// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/autostart.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace kirevan;

namespace {

// A file that cannot be opened gives an empty text, which fails the content checks that follow.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(XdgAutostart, WritesAndRemovesTheEntry) {
    QTemporaryDir dir;
    // Neither "config" nor "autostart" exists yet, so writing the entry has to create both levels.
    const QString folder = dir.filePath("config/autostart");
    XdgAutostart entry("/opt/Kirevan/Kirevan", folder);
    entry.RunAtStartupEntry(false);  // nothing there yet: no error
    EXPECT_FALSE(QFile::exists(entry.entryPath()));

    entry.RunAtStartupEntry(true);
    const QString text = readAll(entry.entryPath());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"/opt/Kirevan/Kirevan\"\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"kirevan.desktop"}) << "no temporary left";

    entry.RunAtStartupEntry(true);  // replaced, not doubled
    EXPECT_EQ(readAll(entry.entryPath()), text);
    entry.RunAtStartupEntry(false);
    EXPECT_FALSE(QFile::exists(entry.entryPath()));
}

TEST(XdgAutostart, ExecQuotesAndEscapesThePath) {
    EXPECT_EQ(XdgAutostart::execValue("/home/a b/Kirevan"), "\"/home/a b/Kirevan\"");
    // Two rounds of escaping are expected. Quoting puts a backslash before the quote, dollar,
    // backquote and backslash; then each backslash is doubled, so one backslash in the path ends
    // as four. A percent sign is doubled as well, because Exec uses it for field codes.
    EXPECT_EQ(XdgAutostart::execValue("/x/100%/\"q\"/$HOME/`id`/back\\slash"),
              "\"/x/100%%/\\\\\"q\\\\\"/\\\\$HOME/\\\\`id\\\\`/back\\\\\\\\slash\"");
}

TEST(XdgAutostart, AFolderThatCannotBeMadeLeavesEverythingAsItWas) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    XdgAutostart entry("/opt/Kirevan/Kirevan", dir.filePath("autostart"));
    entry.RunAtStartupEntry(true);
    // The file in the way must still be a file: a failed write may not remove it to make room for
    // the folder.
    EXPECT_TRUE(QFileInfo(dir.filePath("autostart")).isFile());
}
