// SPDX-License-Identifier: GPL-3.0-or-later
// The real Kirevan ended by the desktop (log-out, shutdown, kill, Ctrl+C):
// it ends with 0 through its normal path, asks nothing, leaves neither its
// lock nor its socket behind, and a new start runs at once.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <initializer_list>
#include <signal.h>
#include <sys/stat.h>
#include <vector>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

struct Ending {
    const char* name;
    std::vector<int> sent;  // the signals, in this order
};

class SessionEndTest : public ::testing::TestWithParam<Ending>, protected TrayHome {
protected:
    void SetUp() override {
        prepare("kv-end-");
        if (IsSkipped() || HasFatalFailure()) return;
        home.writeSettings("[General]\nCheckUpdates=0\nFirstRun=0\n");
    }
};

}  // namespace

TEST_P(SessionEndTest, EndsWithZeroAndLeavesNoLockBehind) {
    auto running = start();
    ASSERT_TRUE(running->waitForLine("tray icon shown")) << running->err.toStdString();
    ASSERT_TRUE(QFile::exists(instanceFile(".lock")));
    ASSERT_TRUE(QFile::exists(instanceFile(".socket")));

    for (int s : GetParam().sent) ASSERT_EQ(::kill(pid_t(running->pid()), s), 0);
    ASSERT_TRUE(running->waitForEnd());
    EXPECT_EQ(running->process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running->process->exitCode(), 0) << running->err.toStdString();
    EXPECT_FALSE(running->out.contains("message box:")) << "nothing asked: " << running->out.toStdString();
    EXPECT_FALSE(QFile::exists(instanceFile(".lock")));
    EXPECT_FALSE(QFile::exists(instanceFile(".socket")));
    // The settings file is whole: read back as it was written.
    EXPECT_EQ(QSettings(home.settingsFile(), QSettings::IniFormat).status(), QSettings::NoError);

    // A new start is the running copy at once, not a second start.
    QElapsedTimer took;
    took.start();
    auto next = start();
    ASSERT_TRUE(next->waitForLine("tray icon shown")) << next->err.toStdString();
    std::printf("%s: the next start showed its icon after %lld ms\n", GetParam().name, took.elapsed());
    EXPECT_FALSE(next->err.contains("already running")) << next->err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest,
                         ::testing::Values(Ending{"SIGTERM", {SIGTERM}}, Ending{"SIGINT", {SIGINT}},
                                           Ending{"LogOut", {SIGTERM, SIGHUP}}),
                         [](const auto& info) { return std::string(info.param.name); });
