// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ipc/unix_socket_client.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kirevan {
namespace {

// Polls `fd` for `events` until the deadline; interrupted waits go on.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline, short* revents = nullptr) {
    for (;;) {
        pollfd p{fd, events, 0};
        const qint64 left = deadline.remainingTime();
        const int n = ::poll(&p, 1, left < 0 ? -1 : int(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (revents) *revents = p.revents;
        return true;
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool connectWithin(int fd, const QByteArray& path, int connectMs) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    // EAGAIN: the listener's queue is full. The socket is not connecting
    // then, and a wait for it to be writable would end at once as if it were.
    if (errno != EINPROGRESS && errno != EINTR) return false;
    short revents = 0;
    if (!waitFor(fd, POLLOUT, QDeadlineTimer(connectMs), &revents)) return false;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

UnixSocketDelivery deliverToUnixSocket(const QString& path, const QByteArray& bytes, int connectMs, int answerMs) {
    UnixSocketDelivery result;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) return result;
    if (!connectWithin(socket.get(), QFile::encodeName(path), connectMs)) return result;
    result.connected = true;

    const QDeadlineTimer writeDeadline(1000);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket.get(), bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && waitFor(socket.get(), POLLOUT, writeDeadline)) continue;
        return result;
    }
    result.written = true;
    if (answerMs <= 0) return result;

    // The peer answers by closing: read until the end of the stream.
    const QDeadlineTimer answerDeadline(answerMs);
    char scratch[64];
    while (waitFor(socket.get(), POLLIN, answerDeadline)) {
        const ssize_t n = ::read(socket.get(), scratch, sizeof scratch);
        if (n > 0 && result.answer.size() < qsizetype(sizeof scratch))
            result.answer.append(scratch, std::min<qsizetype>(n, qsizetype(sizeof scratch) - result.answer.size()));
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
            result.answered = true;  // closed, or reset by a peer that went away
            return result;
        }
    }
    return result;
}

}  // namespace kirevan
