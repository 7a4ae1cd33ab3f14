// SPDX-License-Identifier: GPL-3.0-or-later
// Making sure a folder is the user's own: created, tightened, or refused.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/private_folder.h"
#include "support/test_printers.h"

using kirevan::ensurePrivateFolder;

namespace {

// Runs ensurePrivateFolder on real paths inside a temporary directory and checks its result, its
// error text and the permission bits on disk. A test that needs a starting state builds it with
// makeFolder, a link or a plain file, calls the function once and then reads the disk again
// through modeOf. That helper uses lstat, so a link would show its own mode and not its target's,
// and it keeps the bits 07777 so that a sticky bit left behind shows too.
mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

void makeFolder(const QString& path, mode_t mode) {
    // The umask cuts the mode given to mkdir but not the one given to chmod, so only the second
    // call sets exactly the mode asked for.
    ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class PrivateFolderTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return root.filePath(QString::fromUtf8(name)); }
    QTemporaryDir root;
};

}  // namespace

TEST_F(PrivateFolderTest, MissingFolderIsCreatedForTheUserAlone) {
    const mode_t oldMask = ::umask(0);  // mkdir's mode must not depend on the umask
    // No ASSERT may stand between the two umask calls: it would return from the test and leave the
    // process-wide mask at 0.
    const auto folder = ensurePrivateFolder(path("new"));
    ::umask(oldMask);
    ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
    EXPECT_EQ(folder.path, path("new"));
    EXPECT_EQ(modeOf(path("new")), 0700u);
    EXPECT_TRUE(ensurePrivateFolder(path("new")).ok()) << "a second call finds it as it left it";
}

TEST_F(PrivateFolderTest, OwnFolderOpenToOthersIsTightened) {
    // 01777 adds a sticky bit that has to go, and 0500 lacks the owner's write bit, which has to
    // be added.
    for (const mode_t mode : {mode_t(0777), mode_t(0755), mode_t(01777), mode_t(0500)}) {
        SCOPED_TRACE(mode);
        const QString folder = path("open");
        // The rounds share one name, and mkdir fails on a folder that exists.
        QDir(folder).removeRecursively();
        makeFolder(folder, mode);
        const auto result = ensurePrivateFolder(folder);
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(modeOf(folder), 0700u);
    }
}

TEST_F(PrivateFolderTest, LinkFileAndMissingParentAreRefused) {
    // 0755 would become 0700 if the link were followed, so the mode checked at the end can tell.
    makeFolder(path("target"), 0755);
    ASSERT_TRUE(QFile::link(path("target"), path("link")));
    QFile file(path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        const char* name;
        const char* error;
    } cases[] = {
        {"link", "is a symbolic link"},
        {"file", "is not a folder"},
        {"missing/child", "Cannot create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ensurePrivateFolder(path(c.name));
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.error))) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(path(c.name))) << "the error names the folder";
    }
    EXPECT_EQ(modeOf(path("target")), 0755u) << "nothing is changed through the link";
    // A missing parent is not created on the way to the child.
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

TEST_F(PrivateFolderTest, FolderOfAnotherUserIsRefusedAndLeftAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    makeFolder(path("theirs"), 0777);
    // The test runs as uid 0 here, so a different uid makes the folder another user's.
    ASSERT_EQ(::chown(QFile::encodeName(path("theirs")).constData(), 65534, 65534), 0);

    const auto result = ensurePrivateFolder(path("theirs"));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("belongs to another user"))) << result.error.toStdString();
    // Root could change this mode, so the untouched 0777 shows a refusal by owner and not a failed
    // chmod.
    EXPECT_EQ(modeOf(path("theirs")), 0777u);
}
