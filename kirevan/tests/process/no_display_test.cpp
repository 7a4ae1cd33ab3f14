// SPDX-License-Identifier: GPL-3.0-or-later
// Kirevan started where there is no desktop (over ssh, on a console): one
// line that says what works instead, exit code 1, instead of Qt's abort.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

TEST(NoDisplay, KirevanSaysItNeedsADesktopSessionAndExits1) {
    TestHome home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = home.env;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    const ProcessResult r = runProcess(kBinDir + QStringLiteral("/Kirevan"), {}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("needs a desktop session"))) << r.err.toStdString();
    // Started by its path, it names kirevan-cli beside it.
    EXPECT_TRUE(r.err.contains(kBinDir + QStringLiteral("/kirevan-cli"))) << r.err.toStdString();
    // It stopped before anything: no settings written, no instance lock taken.
    EXPECT_FALSE(QFile::exists(home.settingsFile()));
    EXPECT_TRUE(QDir(runtime).isEmpty());
}
