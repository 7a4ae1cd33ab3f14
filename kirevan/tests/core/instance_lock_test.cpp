// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's lock: held only by a living process, whatever an
// earlier copy left in its place.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <barrier>
#include <chrono>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/ipc/instance_lock.h"
#include "support/test_printers.h"

using kirevan::InstanceLock;
using State = InstanceLock::State;

namespace {

// Checks that one holder at a time has the lock, that it is free again once the holder ends or is
// killed, and that leftovers at its path do not block a start. An InstanceLock takes the lock in
// tryLock and gives it up when destroyed, so the blocks and resets in the tests decide who holds
// it and when. Single attempts come first, then threads that race for one path. Each test works in
// a temporary folder of its own.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }
    QString path(const char* name) const { return root.filePath(QString::fromUtf8(name)); }
    QString lockPath() const { return path("kirevan.lock"); }

    void writeFile(const QString& file, const QByteArray& content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    static QByteArray readFile(const QString& file) {
        QFile f(file);
        // A marker instead of an empty array, so that a file that cannot be opened does not pass
        // for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir root;
};

// A process number that no process has now.
pid_t deadPid() {
    // The child ends at once and waitpid collects it; before that, its number would still belong
    // to a zombie. The system may give the number out again later.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST_F(InstanceLockTest, OneHolderAtATimeAndTheLockEndsWithIt) {
    auto first = std::make_unique<InstanceLock>(lockPath());
    ASSERT_EQ(first->tryLock(), State::Locked) << first->error().toStdString();
    EXPECT_EQ(readFile(lockPath()), QByteArray::number(qint64(::getpid())) + '\n');
    EXPECT_EQ(InstanceLock::holderPid(lockPath()), ::getpid());

    // Both objects are in one process, so the lock must exclude other objects and not just other
    // processes.
    InstanceLock second(lockPath());
    EXPECT_EQ(second.tryLock(), State::HeldByOther);
    EXPECT_EQ(second.tryLock(), State::HeldByOther) << "asking again changes nothing";
    EXPECT_EQ(first->tryLock(), State::Locked) << "the holder keeps it";

    // Destroying the holder frees the lock. The second object can then take it in spite of its
    // earlier refusals.
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(lockPath())) << "a copy that ends removes its lock file";
    EXPECT_EQ(InstanceLock::holderPid(lockPath()), 0);
    EXPECT_EQ(second.tryLock(), State::Locked);
}

// What a copy that crashed or was killed leaves, and what a hand or another
// program may put there: none of it may block a start.
TEST_F(InstanceLockTest, NothingLeftInItsPlaceBlocksAStart) {
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    const QString target = path("elsewhere/precious");
    const QByteArray precious = "not a lock file\n";

    struct Case {
        const char* name;
        // Called at the start of each case, when the place is empty again.
        std::function<void()> plant;
        QByteArray contentAfter;  // empty: not checked
    } cases[] = {
        {"an empty file (a crash before the number was written)", [&] { writeFile(lockPath(), ""); }, {}},
        {"a cut-off number", [&] { writeFile(lockPath(), "12"); }, {}},
        {"garbage", [&] { writeFile(lockPath(), QByteArray("\xff\xfe\0garbage", 10) + QByteArray(5000, 'x')); }, {}},
        {"a process long gone",
         [&] { writeFile(lockPath(), QByteArray::number(deadPid()) + "\nKirevan\nsomehost\n"); },
         {}},
        {"the number of an unrelated running process", [&] { writeFile(lockPath(), "1\nKirevan\n\n"); }, {}},
        {"a file without any permission",
         [&] {
             writeFile(lockPath(), "1\n");
             ::chmod(QFile::encodeName(lockPath()).constData(), 0);
         },
         {}},
        {"an empty folder", [&] { QDir().mkpath(lockPath()); }, {}},
        {"a folder with files",
         [&] {
             QDir().mkpath(lockPath());
             writeFile(lockPath() + "/inside", "x");
         },
         {}},
        {"a folder without any permission",
         [&] {
             QDir().mkpath(lockPath());
             ::chmod(QFile::encodeName(lockPath()).constData(), 0);
         },
         {}},
        {"a link to another file",
         [&] {
             // Written anew with known content, so that anything written through the link would
             // show in contentAfter.
             writeFile(target, precious);
             QFile::link(target, lockPath());
         },
         precious},
        {"a dangling link", [&] { QFile::link(path("nowhere"), lockPath()); }, {}},
        {"a pipe", [&] { ::mkfifo(QFile::encodeName(lockPath()).constData(), 0600); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        {
            // The second object must be refused while the first is alive. Both end with this
            // block, so the checks below see what a finished copy leaves.
            InstanceLock lock(lockPath());
            EXPECT_EQ(lock.tryLock(), State::Locked) << lock.error().toStdString();
            InstanceLock other(lockPath());
            EXPECT_EQ(other.tryLock(), State::HeldByOther) << "and it excludes the next one";
        }
        if (!c.contentAfter.isEmpty()) {
            EXPECT_EQ(readFile(target), c.contentAfter) << "a link is never followed";
        }
        // The lock that guards the removal of things in the way must not stay behind either.
        EXPECT_FALSE(QFileInfo::exists(lockPath() + ".rm"));
        ::chmod(QFile::encodeName(lockPath()).constData(), 0700);
        // Empties the place for the next case, whether a folder or a file is left. The mode is
        // restored first because the content of a folder without permissions cannot be listed.
        QDir(lockPath()).removeRecursively();
        QFile::remove(lockPath());
    }
}

TEST_F(InstanceLockTest, ALockOfAKilledProcessIsFree) {
    // The pipe makes the parent wait until the child has tried; otherwise the parent could be
    // first and take the lock itself.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // This object is never destroyed: the child waits in pause until SIGKILL, which runs no
        // destructors. The file therefore stays, as after a crash.
        InstanceLock lock(lockPath());
        const char said = lock.tryLock() == State::Locked ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &said, 1);
        ::pause();
        ::_exit(0);
    }
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(said, 'y');

    InstanceLock lock(lockPath());
    EXPECT_EQ(lock.tryLock(), State::HeldByOther);
    EXPECT_EQ(InstanceLock::holderPid(lockPath()), child);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(QFileInfo::exists(lockPath())) << "a killed holder leaves its file";
    EXPECT_EQ(InstanceLock::holderPid(lockPath()), 0) << "naming a process that is gone";
    EXPECT_EQ(lock.tryLock(), State::Locked);
}

// Many starts at the same moment, also while an unusable thing is in the
// lock's place and all of them want it removed: exactly one gets the lock.
TEST_F(InstanceLockTest, SimultaneousStartsEndWithExactlyOneHolder) {
    constexpr int kStarts = 8;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // The rounds take turns: nothing in the place, a dangling link, an empty file.
        if (round % 3 == 1) QFile::link(path("nowhere"), lockPath());
        if (round % 3 == 2) writeFile(lockPath(), "");
        // The objects outlive their threads, so the winner still holds the lock when its thread is
        // done. As locals of the threads they would free it early, and a late thread could rightly
        // become a second holder.
        std::vector<std::unique_ptr<InstanceLock>> locks;
        for (int i = 0; i < kStarts; ++i) locks.push_back(std::make_unique<InstanceLock>(lockPath()));
        // Lets the threads go only when all eight have arrived, so that their attempts overlap.
        std::barrier start(kStarts);
        std::atomic<int> holders{0}, failed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kStarts; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                const State state = locks[size_t(i)]->tryLock();
                if (state == State::Locked) ++holders;
                // The seven that lose must get HeldByOther: coming too late is not a failure.
                if (state == State::Failed) ++failed;
            });
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(holders, 1);
        EXPECT_EQ(failed, 0);
        // The holders end in any order; the next round starts from what they leave.
        locks.clear();
        EXPECT_FALSE(QFileInfo::exists(lockPath()));
    }
}

// Copies starting while others end, over and over: never two holders at
// once, also when one removes its file just as another opens it.
TEST_F(InstanceLockTest, HoldersComingAndGoingNeverOverlap) {
    constexpr int kThreads = 6;
    std::atomic<int> inside{0}, overlaps{0}, held{0}, failed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            for (int n = 0; n < 3000; ++n) {
                InstanceLock lock(lockPath());
                const State state = lock.tryLock();
                if (state == State::Failed) ++failed;
                if (state != State::Locked) continue;
                ++held;
                // A count above one means that two threads hold the lock at once. It goes down
                // before the lock is destroyed at the end of the pass, so a rightful successor is
                // not counted as an overlap.
                if (++inside > 1) ++overlaps;
                // Lets other threads run, and try, while the lock is held.
                std::this_thread::yield();
                --inside;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(failed, 0);
    // Without this the test would also pass if no thread ever got the lock.
    EXPECT_GT(held, 0);
}

// Removing what is in the way waits its turn: otherwise a start that saw the
// old thing could remove the lock file another start has just made and
// locked.
TEST_F(InstanceLockTest, RemovingWhatIsInTheWayWaitsItsTurn) {
    ASSERT_TRUE(QFile::link(path("nowhere"), lockPath()));
    // Stands for another start that is just now removing something.
    auto turn = std::make_unique<InstanceLock>(lockPath() + ".rm");
    ASSERT_EQ(turn->tryLock(), State::Locked);

    InstanceLock lock(lockPath());
    // Unlocked is the value from before the call, so finding it below means that tryLock has not
    // returned yet.
    std::atomic<State> result{State::Unlocked};
    std::thread start([&] { result = lock.tryLock(); });
    // Time for the thread to reach its wait. A thread that starts later still passes the two
    // checks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(QFileInfo(lockPath()).isSymLink()) << "not removed out of turn";
    EXPECT_EQ(result, State::Unlocked) << "still waiting";
    // The turn must be given up before the join, since the thread waits for it and would not end.
    turn.reset();
    start.join();
    EXPECT_EQ(result, State::Locked) << lock.error().toStdString();
}

TEST_F(InstanceLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
    // The missing folder is not created; the error gives both the path and the system's reason.
    InstanceLock lock(path("missing/kirevan.lock"));
    EXPECT_EQ(lock.tryLock(), State::Failed);
    EXPECT_TRUE(lock.error().contains(path("missing/kirevan.lock"))) << lock.error().toStdString();
    EXPECT_TRUE(lock.error().contains(QStringLiteral("No such file"))) << lock.error().toStdString();
}
