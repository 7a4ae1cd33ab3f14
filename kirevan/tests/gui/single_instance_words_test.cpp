// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's socket understands exactly its fixed words.

#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/ipc/instance_socket.h"
#include "support/saved_environment.h"
#include "support/test_printers.h"

using namespace kirevan;
using kirevan::testing::SavedEnvironment;

TEST(SingleInstanceWords, OnlyActivateAndReloadAreUnderstood) {
    const SavedEnvironment saved{"XDG_RUNTIME_DIR"};
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString name = QStringLiteral("kirevan-words-test");
    {
        SingleInstance guard(name);
        ASSERT_TRUE(guard.acquire());
        EXPECT_EQ(guard.socketPath(), instanceSocketPath(name));
        int activations = 0, reloads = 0;
        QObject::connect(&guard, &SingleInstance::activationRequested, [&] { ++activations; });
        QObject::connect(&guard, &SingleInstance::reloadRequested, [&] { ++reloads; });

        EXPECT_TRUE(sendInstanceWord(InstanceWord::Reload, 1, name));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reloads == 1; }, 10000));
        EXPECT_TRUE(sendInstanceWord(InstanceWord::Activate, 1, name));
        ASSERT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 10000));

        // Anything else is dropped: other words, a word without its line end,
        // a word in other letters, a long line.
        for (const QByteArray& junk : {QByteArray("reboot\n"), QByteArray("reload"), QByteArray("RELOAD\n"),
                                       QByteArray("reload now\n"), QByteArray(4096, 'x'), QByteArray("\n")}) {
            QLocalSocket peer;
            peer.connectToServer(guard.socketPath());
            ASSERT_TRUE(peer.waitForConnected(1000));
            peer.write(junk);
            peer.waitForBytesWritten(1000);
            // Dropped at once, or (a word without its line end) left to time out.
            static_cast<void>(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 300));
        }
        EXPECT_EQ(activations, 1);
        EXPECT_EQ(reloads, 1);
    }
    // With no running copy a word reaches nobody.
    EXPECT_FALSE(sendInstanceWord(InstanceWord::Reload, 1, name));
}

TEST(SingleInstanceWords, TheWordsAreFixed) {
    EXPECT_EQ(instanceWordText(InstanceWord::Activate), "activate\n");
    EXPECT_EQ(instanceWordText(InstanceWord::Reload), "reload\n");
    EXPECT_EQ(instanceWordOf("reload"), InstanceWord::Reload);
    EXPECT_EQ(instanceWordOf("activate"), InstanceWord::Activate);
    for (const char* other : {"", "reload\n", "Reload", " reload", "activate reload"})
        EXPECT_FALSE(instanceWordOf(other).has_value()) << other;
}

namespace {

// Silent connections that hold the server's socket: they never write.
class SilentPeers {
public:
    // Connects up to `count` (fewer when the process runs out of files).
    SilentPeers(const QString& socketPath, int count) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) break;
            fds_.push_back(fd);
            static_cast<void>(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address));
        }
    }
    ~SilentPeers() {
        for (int fd : fds_) ::close(fd);
    }
    int count() const { return static_cast<int>(fds_.size()); }

private:
    std::vector<int> fds_;
};

class SingleInstanceFlood : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(guard.acquire());
        ASSERT_EQ(guard.problem(), "");
        QObject::connect(&guard, &SingleInstance::reloadRequested, [this] { ++reloads; });
    }
    // A reload word gets through again within `ms`: sent every half second,
    // as often as the connections of a flood may still turn it away.
    bool reloadHeardWithin(int ms) {
        const int before = reloads;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            sendInstanceWord(InstanceWord::Reload, 1, name);
            if (QTest::qWaitFor([&] { return reloads > before; }, 500)) {
                std::printf("heard again after %lld ms\n", static_cast<long long>(clock.elapsed()));
                return true;
            }
        }
        return false;
    }

    const SavedEnvironment saved{"XDG_RUNTIME_DIR"};
    QTemporaryDir runtime;
    const QString name = QStringLiteral("kirevan-flood-test");
    SingleInstance guard{name};
    int reloads = 0;
};

}  // namespace

TEST_F(SingleInstanceFlood, AFloodOfSilentConnectionsLeavesTheSocketListening) {
    {
        const SilentPeers flood(guard.socketPath(), 600);
        ASSERT_EQ(flood.count(), 600);
        QTest::qWait(300);  // the server takes them
        EXPECT_TRUE(reloadHeardWithin(15000));
    }
    EXPECT_TRUE(reloadHeardWithin(5000));
}

TEST_F(SingleInstanceFlood, AServerThatRanOutOfFilesListensAgain) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    {
        // Files run out: the connections fill what is left, so the server
        // cannot accept them, and Qt closes it.
        rlimit few = saved;
        few.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 1024);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
        const SilentPeers flood(guard.socketPath(), 4096);
        QTest::qWait(500);
        setrlimit(RLIMIT_NOFILE, &saved);
    }
    EXPECT_TRUE(reloadHeardWithin(10000));
    EXPECT_TRUE(QFileInfo::exists(guard.socketPath()));
}
