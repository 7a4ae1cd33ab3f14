// SPDX-License-Identifier: GPL-3.0-or-later
// Where the calendar page is exported: the folder rule and its safety checks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/calendar/export_folder.h"
#include "core/files/private_folder.h"
#include "support/test_printers.h"

namespace {

// Checks which folder the calendar page is exported to, and that making it refuses a folder that
// somebody else could control. Each test has a fresh temporary root, with TEMP, XDG_RUNTIME_DIR
// and TMPDIR pointed into it or unset. The code under test follows the variables as they are at
// each call, so a test sets them first and then asks for the path or the folder; the fixture puts
// the former values back at the end.
const QString kUser = QStringLiteral("kirevan-%1").arg(::geteuid());

mode_t modeOf(const QString& path) {
    struct stat st {};
    // lstat looks at a link itself, so a symbolic link in the folder's place cannot pass with the
    // mode of its target.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // The mask keeps the sticky and set-id bits as well, so a result of 0700 also says that none
    // of these is set.
    return st.st_mode & 07777;
}

// The three variables of the rule, set by the test and restored afterwards.
class ExportFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // An unset variable is kept as nullopt and not as an empty value, so that it can be unset
        // again afterwards. The order is that of kNames, since TearDown pairs the two by index.
        for (const char* name : kNames)
            saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        // The system temporary folder of these tests is one they own.
        makeFolder(QStringLiteral("sys"), 01777);
        setVariables(std::nullopt, std::nullopt);
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved[i]) qputenv(kNames[i], *saved[i]);
            else qunsetenv(kNames[i]);
        }
    }

    void setVariables(std::optional<QString> temp, std::optional<QString> runtime) {
        // In the order of kNames. TMPDIR points at sys on every call, so the fallback does not
        // reach the machine's real temporary folder.
        const std::optional<QString> values[] = {temp, runtime, path("sys")};
        for (size_t i = 0; i < std::size(kNames); ++i) {
            // QString() is a value and not nullopt: it sets the variable to an empty text, which
            // sets the "empty values" case apart from "neither".
            if (values[i]) qputenv(kNames[i], values[i]->toLocal8Bit());
            else qunsetenv(kNames[i]);
        }
    }
    QString path(const QString& name) const { return root.filePath(name); }
    void makeFolder(const QString& name, mode_t mode) {
        ASSERT_TRUE(QDir().mkpath(path(name)));
        // The umask takes bits away from what mkpath makes, so the exact mode, 01777 for a shared
        // folder, has to be set on its own.
        ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0);
    }

    static constexpr const char* kNames[] = {"TEMP", "XDG_RUNTIME_DIR", "TMPDIR"};
    std::vector<std::optional<QByteArray>> saved;
    QTemporaryDir root;
};

}  // namespace

TEST_F(ExportFolderTest, FolderFollowsTheEnvironment) {
    makeFolder(QStringLiteral("temp"), 0755);
    makeFolder(QStringLiteral("run"), 0700);
    makeFolder(QStringLiteral("shared"), 01777);
    struct Case {
        const char* what;
        std::optional<QString> temp, runtime;
        QString folder;      // relative to the test's root
        QString userFolder;  // made private first, when the rule goes through one
    } cases[] = {
        {"TEMP set", path("temp"), path("run"), QStringLiteral("temp/KireTemp"), {}},
        {"XDG_RUNTIME_DIR only", std::nullopt, path("run"), QStringLiteral("run/KireTemp"), {}},
        {"neither", std::nullopt, std::nullopt, QStringLiteral("sys/%1/KireTemp").arg(kUser),
         QStringLiteral("sys/") + kUser},
        {"empty values count as unset", QString(), QString(), QStringLiteral("sys/%1/KireTemp").arg(kUser),
         QStringLiteral("sys/") + kUser},
        {"relative TEMP is ignored", QStringLiteral("temp"), path("run"), QStringLiteral("run/KireTemp"), {}},
        {"TEMP shared with others", path("shared"), path("run"), QStringLiteral("shared/%1/KireTemp").arg(kUser),
         QStringLiteral("shared/") + kUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setVariables(c.temp, c.runtime);
        EXPECT_EQ(kirevan::exportFolderPath(), path(c.folder));
        EXPECT_EQ(kirevan::exportFilePath(), path(c.folder + QStringLiteral("/alma.html")));

        const kirevan::ExportFolder made = kirevan::ensureExportFolder();
        ASSERT_TRUE(made.ok()) << made.error.toStdString() << " " << made.detail.toStdString();
        EXPECT_EQ(made.path, path(c.folder));
        EXPECT_EQ(modeOf(path(c.folder)), 0700u);
        // Where the rule goes through a folder of the user's, that one must be 0700 too: whoever
        // can write to it could replace the KireTemp inside.
        if (!c.userFolder.isEmpty()) {
            EXPECT_EQ(modeOf(path(c.userFolder)), 0700u);
        }
    }
}

// Someone who creates the user's predictable folder in a shared temporary
// folder first must not get to read or replace the page.
TEST_F(ExportFolderTest, UnsafeFoldersAreRefusedWithTheFolderInTheError) {
    const QString folder = path(QStringLiteral("sys/%1/KireTemp").arg(kUser));
    const QString error = QStringLiteral("Cannot create %1 directory.").arg(folder);

    // A link to a folder the planter can read.
    makeFolder(QStringLiteral("planted"), 0777);
    ASSERT_TRUE(QFile::link(path("planted"), path("sys/" + kUser)));
    kirevan::ExportFolder made = kirevan::ensureExportFolder();
    EXPECT_EQ(made.error, error);
    EXPECT_TRUE(made.detail.contains(QStringLiteral("symbolic link"))) << made.detail.toStdString();
    // A KireTemp behind the link would show that the link was followed before it was refused.
    EXPECT_FALSE(QFileInfo::exists(path("planted/KireTemp")));
    ASSERT_TRUE(QFile::remove(path("sys/" + kUser)));

    // A KireTemp that is a link inside the user's own folder.
    ASSERT_TRUE(kirevan::ensurePrivateFolder(path("sys/" + kUser)).ok());
    // The user's folder passes this time, so the last folder of the path needs the link check as
    // well.
    ASSERT_TRUE(QFile::link(path("planted"), folder));
    made = kirevan::ensureExportFolder();
    EXPECT_EQ(made.error, error);
    ASSERT_TRUE(QFile::remove(folder));

    // $TEMP pointing at a folder that does not exist.
    setVariables(path("nowhere"), std::nullopt);
    made = kirevan::ensureExportFolder();
    // A TEMP that does not exist is an error and no reason to fall back to sys; the message names
    // the path below it.
    EXPECT_EQ(made.error, QStringLiteral("Cannot create %1 directory.").arg(path("nowhere/KireTemp")));
}

TEST_F(ExportFolderTest, UserFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    makeFolder(QStringLiteral("sys/") + kUser, 0700);
    // The mode is already 0700, so the owner alone can be the reason for the refusal.
    ASSERT_EQ(::chown(QFile::encodeName(path("sys/" + kUser)).constData(), 65534, 65534), 0);
    const kirevan::ExportFolder made = kirevan::ensureExportFolder();
    EXPECT_FALSE(made.ok());
    EXPECT_TRUE(made.detail.contains(QStringLiteral("belongs to another user"))) << made.detail.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("sys/%1/KireTemp").arg(kUser))));
}
