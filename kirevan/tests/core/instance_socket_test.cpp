// SPDX-License-Identifier: GPL-3.0-or-later
// Where the running copy keeps its lock and socket: XDG_RUNTIME_DIR only when
// it is private to the user, else the user's own checked temporary folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/private_folder.h"
#include "core/ipc/instance_socket.h"
#include "support/saved_environment.h"
#include "support/test_printers.h"

using namespace kirevan;
using kirevan::testing::SavedEnvironment;

namespace {

// Checks which folder is chosen for the lock and socket, and how it is made ready or refused. The
// fixture builds a throwaway root, points TMPDIR into it and unsets XDG_RUNTIME_DIR, so a test
// starts with neither a runtime folder nor the user's temporary one. The tests then lay out
// folders, links and owners, set the variable, and compare the plain path functions with what
// ensureInstanceRuntimeFolder makes on disk. Modes are read with lstat, so a link is seen as
// itself, and masked with 07777, which keeps the sticky bit of 01777.
mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

class InstanceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The system temporary folder of these tests is one they own.
        makeFolder("tmp", 01777);
        qputenv("TMPDIR", QFile::encodeName(path("tmp")));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    QString path(const QString& name) const { return root.filePath(name); }
    // The chmod after mkpath sets the exact mode, which the umask would otherwise trim, and resets
    // it when the folder already exists. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void makeFolder(const QString& name, mode_t mode) {
        ASSERT_TRUE(QDir().mkpath(path(name)));
        ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0);
    }
    // The name carries the effective user id: for user 1000 it is tmp/kirevan-1000.
    QString userTemp() const { return path(QStringLiteral("tmp/kirevan-%1").arg(::geteuid())); }

    // Built with the fixture, so before SetUp changes either variable.
    SavedEnvironment saved{"XDG_RUNTIME_DIR", "TMPDIR"};
    QTemporaryDir root;
};

}  // namespace

TEST_F(InstanceFolderTest, APrivateRuntimeFolderHoldsLockAndSocket) {
    makeFolder("runtime", 0700);
    // Three spellings of one folder. The expected paths have no trailing slash and no "..", so the
    // value must be tidied before it is returned.
    for (const QString& given : {path("runtime"), path("runtime") + "/", path("runtime/../runtime")}) {
        SCOPED_TRACE(given.toStdString());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(given));
        EXPECT_EQ(instanceRuntimeFolder(), path("runtime"));
        const PrivateFolder folder = ensureInstanceRuntimeFolder();
        EXPECT_TRUE(folder.ok()) << folder.error.toStdString();
        EXPECT_EQ(instanceLockPath(QStringLiteral("k")), path("runtime/k.lock"));
        EXPECT_EQ(instanceSocketPath(QStringLiteral("k")), path("runtime/k.socket"));
    }
    EXPECT_FALSE(QFileInfo::exists(userTemp())) << "the temporary folder is not touched";
}

// Without a runtime folder the desktop vouches for, the user's own folder in
// the temporary folder is used: never a name in the shared folder itself.
TEST_F(InstanceFolderTest, AnyOtherRuntimeFolderGivesTheUsersTemporaryFolder) {
    // Each gives the value of XDG_RUNTIME_DIR; no function: unset.
    struct Case {
        const char* name;
        // Run only when its case comes up in the loop, so the folder or link is made just before
        // it is looked at.
        std::function<QByteArray()> runtime;
    };
    const auto folder = [&](const char* name, mode_t mode) {
        makeFolder(QString::fromUtf8(name), mode);
        return QFile::encodeName(path(QString::fromUtf8(name)));
    };
    // The target has mode 0700 and would do by itself, so the link alone is the reason to pass it
    // over. The slash matters because lstat on "link2/" follows the link and reports the folder
    // behind it.
    const auto link = [&](const char* name, const QString& suffix) {
        QFile::link(folder("private", 0700), path(QString::fromUtf8(name)));
        return QFile::encodeName(path(QString::fromUtf8(name)) + suffix);
    };
    std::vector<Case> cases = {
        {"unset", nullptr},
        {"empty", [] { return QByteArray(); }},
        {"relative", [] { return QByteArray("runtime"); }},
        {"missing", [&] { return QFile::encodeName(path("missing")); }},
        {"open to all", [&] { return folder("open", 0777); }},
        {"shared like /tmp", [&] { return folder("shared", 01777); }},
        {"readable by others", [&] { return folder("readable", 0755); }},
        {"a link to a private folder", [&] { return link("link", {}); }},
        {"a link with a slash", [&] { return link("link2", QStringLiteral("/")); }},
        {"a file",
         [&] {
             QFile f(path("file"));
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             return QFile::encodeName(path("file"));
         }},
    };
    // Only root may give a folder away with chown, so other users run the list without this case.
    // The mode stays 0700, which leaves the owner as the one thing wrong.
    if (::geteuid() == 0)
        cases.push_back({"a private folder of another user", [&] {
                             const QByteArray theirs = folder("theirs", 0700);
                             EXPECT_EQ(::chown(theirs.constData(), 65534, 65534), 0);
                             return theirs;
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the user's folder, so the 0700 checked below belongs to a
        // folder made in this round and not to one left by the case before.
        QDir(userTemp()).removeRecursively();
        if (c.runtime) qputenv("XDG_RUNTIME_DIR", c.runtime());
        else qunsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(instanceRuntimeFolder(), userTemp());
        EXPECT_EQ(instanceLockPath(QStringLiteral("k")), userTemp() + "/k.lock");
        const PrivateFolder folder = ensureInstanceRuntimeFolder();
        EXPECT_TRUE(folder.ok()) << folder.error.toStdString();
        EXPECT_EQ(folder.path, userTemp());
        EXPECT_EQ(modeOf(userTemp()), 0700u);
    }
    EXPECT_EQ(modeOf(path("open")), 0777u) << "a folder the rule passes over is left as it is";
    EXPECT_EQ(modeOf(path("shared")), 01777u);
}

// The user's own name in the temporary folder is already taken, first by a link and then, when run
// as root, by another user's folder. Both must end in an error, not in use of what is there.
TEST_F(InstanceFolderTest, ATemporaryFolderPlantedBySomeoneElseIsRefused) {
    makeFolder("planted", 0777);
    ASSERT_TRUE(QFile::link(path("planted"), userTemp()));
    PrivateFolder folder = ensureInstanceRuntimeFolder();
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error.contains(QStringLiteral("symbolic link"))) << folder.error.toStdString();
    EXPECT_FALSE(sendInstanceWord(InstanceWord::Reload, 1, QStringLiteral("k")));
    // The target still has 0777 and no entries, so neither call above followed the link to tighten
    // the mode or leave a file behind.
    EXPECT_EQ(modeOf(path("planted")), 0777u);
    EXPECT_TRUE(QDir(path("planted")).isEmpty());

    if (::geteuid() != 0) return;
    // Removes the link itself and leaves its target, which frees the name for a real folder.
    QFile::remove(userTemp());
    makeFolder(QStringLiteral("tmp/kirevan-%1").arg(::geteuid()), 0777);
    // This folder is wrong in both mode and owner; the error must name the owner.
    ASSERT_EQ(::chown(QFile::encodeName(userTemp()).constData(), 65534, 65534), 0);
    folder = ensureInstanceRuntimeFolder();
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error.contains(QStringLiteral("another user"))) << folder.error.toStdString();
}
