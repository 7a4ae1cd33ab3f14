// SPDX-License-Identifier: GPL-3.0-or-later
// The folder save dialogs open in.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/files/user_folders.h"
#include "support/saved_environment.h"
#include "support/test_printers.h"

using namespace kirevan;

TEST(UserFolders, SaveDialogsOpenInDocumentsOrElseAtHome) {
    kirevan::testing::SavedEnvironment saved({"HOME", "XDG_CONFIG_HOME"});
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));

    // No Documents folder: home, never the current (program) folder.
    EXPECT_EQ(documentsFolder(), home.path());

    ASSERT_TRUE(QDir(home.path()).mkpath("Documents"));
    EXPECT_EQ(documentsFolder(), home.filePath("Documents"));

    // The desktop's own name for it, in the user's language.
    ASSERT_TRUE(QDir(home.path()).mkpath(".config"));
    ASSERT_TRUE(QDir(home.path()).mkpath("Dokumente"));
    QFile dirs(home.filePath(".config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    dirs.close();
    EXPECT_EQ(documentsFolder(), home.filePath("Dokumente"));
}
