// SPDX-License-Identifier: GPL-3.0-or-later
// The real Kirevan starting with a settings file or language file it cannot
// use: it never waits on a FIFO or replaces a device, tells the user in one
// box, and a SIGTERM while that box is open ends it as Exit does, with no
// second box and no tray coming up after it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// What the settings file is made before the start, and the box it brings.
struct StartUp {
    const char* name;
    std::function<bool(const TestHome&)> make;  // false: not possible here (the reason is printed)
    const char* box;                            // the start of the one box's text, after the file's path
    bool settingsNamed = true;                  // the box names the settings file first
};

bool makeFifo(const TestHome& home) {
    return QDir().mkpath(QFileInfo(home.settingsFile()).absolutePath()) &&
           ::mkfifo(QFile::encodeName(home.settingsFile()).constData(), 0600) == 0;
}

// A zero device of the test's own, with the settings file a link to it.
bool makeDeviceLink(const TestHome& home) {
    const QString zero = home.filePath(QStringLiteral("myzero"));
    if (::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
        std::printf("mknod: %s (a device needs root); left out\n", std::strerror(errno));
        return false;
    }
    return QDir().mkpath(QFileInfo(home.settingsFile()).absolutePath()) && QFile::link(zero, home.settingsFile());
}

class StartupBoxesTest : public ::testing::TestWithParam<StartUp>, protected TrayHome {
protected:
    void SetUp() override { prepare("kv-boxes-"); }
};

}  // namespace

TEST_P(StartupBoxesTest, OneBoxAndASignalWhileItIsOpenEndsTheProgram) {
    const StartUp& s = GetParam();
    if (!s.make(home)) GTEST_SKIP() << "this case cannot be made here";
    struct stat before {};
    const bool special = ::stat(QFile::encodeName(home.settingsFile()).constData(), &before) == 0 &&
                         !S_ISREG(before.st_mode) && !S_ISDIR(before.st_mode);

    auto running = start();
    // Never stuck opening the file: the box comes.
    ASSERT_TRUE(running->waitForLine("message box:")) << running->out.toStdString() << running->err.toStdString();
    const QString expected = QStringLiteral("message box: ") + QLatin1String(s.box);
    const QString out = QString::fromUtf8(running->out);
    EXPECT_TRUE(out.contains(s.settingsNamed ? expected.arg(home.settingsFile()) : expected)) << out.toStdString();

    ASSERT_EQ(::kill(pid_t(running->pid()), SIGTERM), 0);
    ASSERT_TRUE(running->waitForEnd()) << "the box kept the program alive";
    EXPECT_EQ(running->process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running->process->exitCode(), 0) << running->err.toStdString();
    EXPECT_EQ(running->out.count("message box:"), 1) << running->out.toStdString();
    EXPECT_FALSE(running->out.contains("tray icon shown")) << running->out.toStdString();
    EXPECT_FALSE(QFile::exists(instanceFile(".lock")));
    EXPECT_FALSE(QFile::exists(instanceFile(".socket")));

    // A FIFO or device is where it was, as it was.
    if (special) {
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(home.settingsFile()).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupBoxesTest,
    ::testing::Values(StartUp{"SettingsFifo", makeFifo,
                              "The settings file %1 cannot be read: it is not a regular file."},
                      StartUp{"SettingsLinkToADevice", makeDeviceLink,
                              "The settings file %1 cannot be read: it is not a regular file."},
                      StartUp{"SettingsFolder", [](const TestHome& home) { return QDir().mkpath(home.settingsFile()); },
                              "The settings file %1 cannot be read: it is a folder."},
                      StartUp{"UnreadableLines",
                              [](const TestHome& home) {
                                  home.writeSettings("[General]\n=x\nFirstRun=0\nCheckUpdates=0\n");
                                  return true;
                              },
                              "Some lines of the settings file %1 could not be read."},
                      StartUp{"MissingLanguageFile",
                              [](const TestHome& home) {
                                  home.writeSettings("[General]\nFirstRun=0\nCheckUpdates=0\nLanguageName=Klingon\n");
                                  return true;
                              },
                              "File not found: Lng/Klingon.xml", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines that could not be read are told of once: the file is set aside
// and saved whole, so the next start has nothing to say.
TEST_F(StartupBoxesTest, UnreadableLinesAreToldOfOnce) {
    const QByteArray broken = "[General]\n=x\nFirstRun=0\nCheckUpdates=0\nBLocationName=Pokhara\nBCountryName=Nepal\n";
    home.writeSettings(broken);
    {
        auto first = start();
        ASSERT_TRUE(first->waitForLine("message box:")) << first->err.toStdString();
        ASSERT_EQ(::kill(pid_t(first->pid()), SIGTERM), 0);
        ASSERT_TRUE(first->waitForEnd());
    }
    const QFileInfoList aside = QDir(QFileInfo(home.settingsFile()).absolutePath())
                                    .entryInfoList({QStringLiteral("Kirevan.ini.broken-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile copy(aside.first().filePath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), broken);

    auto next = start();
    ASSERT_TRUE(next->waitForLine("tray icon shown")) << next->out.toStdString() << next->err.toStdString();
    EXPECT_FALSE(next->out.contains("message box:")) << next->out.toStdString();
    // What could be read was kept.
    const ProcessResult shown = runProcess(kBinDir + QStringLiteral("/kirevan-cli"), {"location"}, env);
    EXPECT_TRUE(shown.out.contains("LocationName=Pokhara\n")) << shown.out.toStdString();
}
