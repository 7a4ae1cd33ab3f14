// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance guard of the real Kirevan: what an earlier copy left
// behind never blocks a start, a copy that does not answer is named, the
// lock and socket never lie in a shared folder, and simultaneous starts
// leave one copy running.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <functional>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/file_locks.h"
#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(kBinDir + QStringLiteral("/libalmacore.so")))
            GTEST_SKIP() << "the almanac library is not built (its message box would wait for a click)";
        ASSERT_TRUE(home.isValid());
        makeFolder(runtime(), 0700);
        makeFolder(temp(), 01777);  // the test's own shared temporary folder
        env = home.env;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("TMPDIR"), temp());
        // A name of its own for each test, so no two ever meet; short, as a
        // socket's path may not be longer than 107 bytes.
        const QByteArray test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        env.insert(QStringLiteral("KIREVAN_INSTANCE_NAME"), QStringLiteral("kv-") + QString::number(qHash(test), 36));
        env.insert(QStringLiteral("KIREVAN_TRACE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        home.writeSettings("[General]\nCheckUpdates=0\n");  // a test never asks the Internet
    }

    static void makeFolder(const QString& folder, mode_t mode) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
    }
    QString runtime() const { return home.filePath(QStringLiteral("runtime")); }
    QString temp() const { return home.filePath(QStringLiteral("tmp")); }
    QString userTemp() const { return temp() + QStringLiteral("/kirevan-%1").arg(::geteuid()); }
    QString name() const { return env.value(QStringLiteral("KIREVAN_INSTANCE_NAME")); }
    QString lockIn(const QString& folder) const { return folder + '/' + name() + QStringLiteral(".lock"); }

    std::unique_ptr<StartedProgram> start() { return StartedProgram::start(kBinDir + QStringLiteral("/Kirevan"), env); }

    // A second start brings the first forward and ends with 0, silently.
    void expectSecondStartActivates(StartedProgram& first) {
        auto second = start();
        ASSERT_TRUE(second->waitForEnd());
        EXPECT_EQ(second->process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->process->exitCode(), 0);
        EXPECT_FALSE(second->out.contains("tray icon shown"));
        EXPECT_FALSE(second->err.contains("Kirevan")) << second->err.toStdString();
        EXPECT_TRUE(first.waitForLine("activation requested", 10000)) << first.out.toStdString();
    }

    TestHome home;
    QProcessEnvironment env;
};

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

}  // namespace

// A crash while the lock was being written leaves an empty file; a copy
// killed or crashed leaves its number; a hand may leave anything.
TEST_F(SingleInstanceTest, WhatAnEarlierCopyLeftNeverBlocksAStart) {
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());

    struct Case {
        const char* name;
        std::function<void(const QString&)> plant;
    };
    std::vector<Case> cases = {
        {"empty", [](const QString& lock) { writeFile(lock, ""); }},
        {"garbage", [](const QString& lock) { writeFile(lock, QByteArray("\x01\xff garbage\n", 11)); }},
        {"a process that is gone",
         [&](const QString& lock) { writeFile(lock, QByteArray::number(deadPid) + "\nKirevan\nhost\n"); }},
        {"a folder", [](const QString& lock) { QDir().mkpath(lock + "/inside"); }},
        {"a link", [](const QString& lock) { QFile::link(QStringLiteral("/nowhere"), lock); }},
    };
    if (::geteuid() != 0)  // root reads any file
        cases.push_back({"a file that cannot be read", [](const QString& lock) {
                             writeFile(lock, "1\n");
                             QFile::setPermissions(lock, {});
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString lock = lockIn(runtime());
        c.plant(lock);
        auto first = start();
        ASSERT_TRUE(first->waitForLine("tray icon shown")) << first->out.toStdString() << first->err.toStdString();
        EXPECT_FALSE(first->err.contains("Kirevan")) << first->err.toStdString();
        expectSecondStartActivates(*first);
        first.reset();  // killed: it leaves its lock file to the next case
        QDir(lock).removeRecursively();
        QFile::remove(lock);
    }
}

// A copy that holds the lock but never answers, here one stopped by a
// signal, must not leave the user with a start that does nothing at all.
TEST_F(SingleInstanceTest, ACopyThatDoesNotAnswerIsNamed) {
    auto first = start();
    ASSERT_TRUE(first->waitForLine("tray icon shown")) << first->err.toStdString();
    ASSERT_EQ(::kill(pid_t(first->pid()), SIGSTOP), 0);

    QElapsedTimer took;
    took.start();
    auto second = start();
    ASSERT_TRUE(second->waitForEnd(30000));
    std::printf("a second start gave up on a stopped copy after %lld ms\n", took.elapsed());
    EXPECT_EQ(second->process->exitCode(), 0);
    EXPECT_FALSE(second->out.contains("tray icon shown"));
    EXPECT_TRUE(second->err.contains(QStringLiteral("Kirevan is already running (process %1) but does not answer; "
                                                    "end that process and start Kirevan again.\n")
                                         .arg(first->pid())
                                         .toUtf8()))
        << second->err.toStdString();

    // Woken again, it answers as before.
    ::kill(pid_t(first->pid()), SIGCONT);
    first->waitForLine("activation requested", 5000);  // the word the stopped copy received late
    first->out.clear();
    expectSecondStartActivates(*first);
}

// Something else holds the lock and never listens (here flock(1)); it wrote
// no number, so none is named.
TEST_F(SingleInstanceTest, AHolderThatNeverListensIsReported) {
    QProcess holder;
    holder.start(QStringLiteral("flock"), {lockIn(runtime()), QStringLiteral("sleep"), QStringLiteral("60")});
    if (!holder.waitForStarted()) GTEST_SKIP() << "flock(1) is not installed";
    ASSERT_TRUE(waitFor("the first copy to hold the lock", [&] { return lockIsHeld(lockIn(runtime())); }));

    auto second = start();
    ASSERT_TRUE(second->waitForEnd(30000));
    EXPECT_EQ(second->process->exitCode(), 0);
    EXPECT_FALSE(second->out.contains("tray icon shown"));
    EXPECT_TRUE(
        second->err.contains("Kirevan is already running but does not answer; end that copy and start "
                             "Kirevan again.\n"))
        << second->err.toStdString();
    holder.kill();
    holder.waitForFinished();
}

// Without a runtime folder private to the user, lock and socket go to the
// user's own folder in the temporary folder, which is made private.
TEST_F(SingleInstanceTest, WithoutAPrivateRuntimeFolderTheUsersTemporaryFolderIsUsed) {
    struct Case {
        const char* name;
        std::function<void()> setRuntime;
    };
    std::vector<Case> cases = {
        {"unset", [&] { env.remove(QStringLiteral("XDG_RUNTIME_DIR")); }},
        {"open to all",
         [&] {
             makeFolder(runtime(), 0777);
             env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
         }},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's", [&] {
                             makeFolder(runtime(), 0700);
                             ASSERT_EQ(::chown(QFile::encodeName(runtime()).constData(), 65534, 65534), 0);
                             env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setRuntime();
        auto first = start();
        ASSERT_TRUE(first->waitForLine("tray icon shown")) << first->err.toStdString();
        EXPECT_FALSE(first->err.contains("Kirevan")) << first->err.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(userTemp()).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_TRUE(QFileInfo::exists(lockIn(userTemp())));
        EXPECT_TRUE(QFileInfo::exists(userTemp() + '/' + name() + QStringLiteral(".socket")));
        EXPECT_FALSE(QFileInfo::exists(lockIn(temp()))) << "never a fixed name in the shared folder";
        EXPECT_FALSE(QFileInfo::exists(lockIn(runtime())));
        expectSecondStartActivates(*first);
    }
}

// Someone put a link where the user's temporary folder would be. Kirevan
// cannot keep its lock there, says so, and runs rather than never starting.
TEST_F(SingleInstanceTest, APlantedTemporaryFolderIsRefusedAndKirevanStillRuns) {
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString planted = home.filePath(QStringLiteral("planted"));
    makeFolder(planted, 0777);
    ASSERT_TRUE(QFile::link(planted, userTemp()));

    auto first = start();
    ASSERT_TRUE(first->waitForLine("tray icon shown")) << first->err.toStdString();
    EXPECT_TRUE(first->err.contains(
        QStringLiteral("Kirevan: cannot make sure that only one copy runs (%1 is a symbolic link); starting anyway.\n")
            .arg(userTemp())
            .toUtf8()))
        << first->err.toStdString();
    EXPECT_TRUE(QDir(planted).isEmpty()) << "nothing is put into it";
}

// Several starts at the same moment end with one copy running; the others
// bring it forward and end.
TEST_F(SingleInstanceTest, SimultaneousStartsLeaveExactlyOneCopy) {
    constexpr int kStarts = 4;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) writeFile(lockIn(runtime()), "");  // and with a leftover in the way
        std::vector<std::unique_ptr<StartedProgram>> copies;
        for (int i = 0; i < kStarts; ++i) copies.push_back(start());
        // The others end once the winner answers; the winner runs on.
        const auto running = [&] {
            std::vector<StartedProgram*> left;
            for (auto& copy : copies) {
                copy->read();
                if (copy->process->state() != QProcess::NotRunning) left.push_back(copy.get());
            }
            return left;
        };
        std::vector<StartedProgram*> left;
        waitFor(
            "all copies but one to end and it to show its icon",
            [&] {
                left = running();
                return left.empty() || (left.size() == 1 && left.front()->out.contains("tray icon shown"));
            },
            true, 30000);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(left.front()->out.contains("tray icon shown")) << left.front()->err.toStdString();
        for (auto& copy : copies) {
            if (copy.get() == left.front()) continue;
            EXPECT_EQ(copy->process->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(copy->process->exitCode(), 0);
            EXPECT_FALSE(copy->out.contains("tray icon shown")) << copy->out.toStdString();
        }
        copies.clear();  // killed, as a crash would end it
    }
}
