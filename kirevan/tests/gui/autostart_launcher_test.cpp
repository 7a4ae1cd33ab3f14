// SPDX-License-Identifier: GPL-3.0-or-later
// The log-in entry of an installed Kirevan starts the link on the PATH, whose
// name outlives upgrades; anywhere else it starts the program itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/autostart.h"
#include "support/test_printers.h"

using namespace kirevan;

namespace {

// An installed layout in a temporary prefix: lib/kirevan/Kirevan and, when
// asked, bin/kirevan linking to `linkTarget`.
struct Prefix {
    explicit Prefix(const QString& linkTarget = QString()) {
        QDir().mkpath(dir.filePath("lib/kirevan"));
        QDir().mkpath(dir.filePath("bin"));
        QFile program(this->program());
        EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        if (!linkTarget.isEmpty()) {
            EXPECT_TRUE(QFile::link(linkTarget, link()));
        }
    }
    QString program() const { return dir.filePath("lib/kirevan/Kirevan"); }
    QString link() const { return dir.filePath("bin/kirevan"); }
    QTemporaryDir dir;
};

}  // namespace

TEST(AutostartLauncher, TheBinLinkWhenItLeadsToThisProgram) {
    Prefix relative("../lib/kirevan/Kirevan");
    EXPECT_EQ(XdgAutostart::launcherFor(relative.program()), relative.link());

    // The entry written names the link.
    XdgAutostart entry(relative.program(), relative.dir.filePath("autostart"));
    entry.RunAtStartupEntry(true);
    QFile f(entry.entryPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\nExec=\"" + relative.link().toUtf8() + "\"\n"));
}

TEST(AutostartLauncher, TheProgramItselfOtherwise) {
    Prefix none;  // no link: a build folder or a copied folder
    EXPECT_EQ(XdgAutostart::launcherFor(none.program()), none.program());

    Prefix elsewhere;  // a link of that name leading to another program
    QFile other(elsewhere.dir.filePath("lib/kirevan/Other"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link("../lib/kirevan/Other", elsewhere.link()));
    EXPECT_EQ(XdgAutostart::launcherFor(elsewhere.program()), elsewhere.program());

    Prefix dangling("../lib/kirevan/Gone");
    EXPECT_EQ(XdgAutostart::launcherFor(dangling.program()), dangling.program());

    // A program path that does not exist is never matched, not even by a
    // missing link.
    EXPECT_EQ(XdgAutostart::launcherFor("/nonexistent/lib/kirevan/Kirevan"), "/nonexistent/lib/kirevan/Kirevan");
}
