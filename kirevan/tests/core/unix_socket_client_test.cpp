// SPDX-License-Identifier: GPL-3.0-or-later
// The plain socket client that tells a running tray to reload: against a
// real listening socket in another thread, as the tray's server is one.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/ipc/unix_socket_client.h"

using namespace kirevan;

namespace {

// A listening stream socket at `path`; -1 on failure.
int listenAt(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

// Accepts one peer, reads up to a line, and closes after `holdMs`.
QByteArray serveOnce(int listener, int holdMs) {
    const int peer = ::accept(listener, nullptr, nullptr);
    if (peer < 0) return "accept failed";
    QByteArray line;
    char c;
    while (!line.endsWith('\n') && ::read(peer, &c, 1) == 1) line += c;
    if (holdMs > 0) ::usleep(useconds_t(holdMs) * 1000);
    ::close(peer);
    return line;
}

TEST(UnixSocketClient, TheWordArrivesAndTheCloseIsTheAnswer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("k.socket");
    const int listener = listenAt(path.toUtf8());
    ASSERT_GE(listener, 0);

    auto served = std::async(std::launch::async, serveOnce, listener, 0);
    const UnixSocketDelivery d = deliverToUnixSocket(path, "reload\n", 250, 2000);
    EXPECT_TRUE(d.connected && d.written && d.answered);
    EXPECT_EQ(served.get(), "reload\n");

    // A peer that reads but does not close in time has not answered.
    served = std::async(std::launch::async, serveOnce, listener, 600);
    const UnixSocketDelivery late = deliverToUnixSocket(path, "activate\n", 250, 100);
    EXPECT_TRUE(late.connected && late.written);
    EXPECT_FALSE(late.answered);
    EXPECT_EQ(served.get(), "activate\n");
    ::close(listener);

    // Nobody listening, no such file, a name too long for a socket.
    EXPECT_FALSE(deliverToUnixSocket(path, "reload\n", 250, 0).connected);
    EXPECT_FALSE(deliverToUnixSocket(dir.filePath("none"), "reload\n", 250, 0).connected);
    EXPECT_FALSE(deliverToUnixSocket(dir.filePath(QString(200, 'x')), "reload\n", 250, 0).connected);
}

}  // namespace
