// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's socket understands exactly its fixed words.

#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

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
