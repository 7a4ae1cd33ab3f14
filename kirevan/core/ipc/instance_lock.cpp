// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ipc/instance_lock.h"

#include "core/files/private_folder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kirevan {
namespace {

// Never through a link, never blocking on a pipe, never handed to the
// programs Kirevan starts (a child holding the lock would keep it after
// Kirevan ended).
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Another start removing an unusable thing takes only a moment.
constexpr int kTurnWaitMs = 2000;

struct Opened {
    int fd = -1;
    int error = 0;          // when fd < 0
    bool inTheWay = false;  // something is there that cannot carry the lock
};

// Opens what is at `native` to lock it, creating the file when nothing is
// there.
Opened openForLock(const QByteArray& native) {
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | kOpenFlags, 0600);
    int error = errno;
    if (fd < 0 && (error == EACCES || error == EISDIR || error == EPERM || error == EROFS)) {
        // A lock file of another user (left by a copy started through sudo)
        // or a folder in its place still carries the lock if it can be read.
        fd = ::open(native.constData(), O_RDONLY | kOpenFlags);
        // With nothing there, the first answer tells why it could not be made.
        if (fd < 0 && errno != ENOENT) error = errno;
    }
    if (fd < 0) return {-1, error, error == ELOOP || error == EACCES || error == ENXIO || error == EPERM};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
        ::close(fd);
        return {-1, ENXIO, true};  // a pipe or a device
    }
    return {fd, 0, false};
}

// Whether `native` still names the file open as `fd`.
bool namesFile(const QByteArray& native, int fd) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(native.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void writePid(int fd) {
    struct stat st {};
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
    const QByteArray text = QByteArray::number(qint64(::getpid())) + '\n';
    // Only for a second start's message: a failure here changes nothing.
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.constData(), size_t(text.size()), 0);
}

}  // namespace

InstanceLock::InstanceLock(QString path) : path_(std::move(path)) {}

InstanceLock::~InstanceLock() { release(); }

InstanceLock::State InstanceLock::tryLock() {
    if (state_ == State::Locked) return state_;
    error_.clear();
    return state_ = lock(true);
}

InstanceLock::State InstanceLock::lock(bool mayRemove) {
    const QByteArray native = QFile::encodeName(path_);
    // A few rounds: each one that fails was beaten by a start or an end of
    // another copy between two steps.
    for (int round = 0; round < 10; ++round) {
        const Opened opened = openForLock(native);
        if (opened.fd < 0) {
            if (!opened.inTheWay) {
                error_ = QStringLiteral("Cannot open %1: %2").arg(path_, systemError(opened.error));
                return State::Failed;
            }
            if (!mayRemove) {
                error_ = QStringLiteral("%1 cannot be used as a lock file: %2").arg(path_, systemError(opened.error));
                return State::Failed;
            }
            if (!removeUnusable()) return State::Failed;
            continue;
        }
        if (::flock(opened.fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(opened.fd);
            if (error == EWOULDBLOCK) return State::HeldByOther;
            error_ = QStringLiteral("Cannot lock %1: %2").arg(path_, systemError(error));
            return State::Failed;
        }
        // A copy that was ending removed its file after we opened it: a lock
        // on a file that is no longer there keeps nobody out.
        if (!namesFile(native, opened.fd)) {
            ::close(opened.fd);
            continue;
        }
        fd_ = opened.fd;
        writePid(fd_);
        return State::Locked;
    }
    error_ = QStringLiteral("%1 keeps changing").arg(path_);
    return State::Failed;
}

bool InstanceLock::removeUnusable() {
    // Two starts must not both remove: the second would remove the lock file
    // the first has just made and locked.
    InstanceLock turn(path_ + QStringLiteral(".rm"));
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const State state = turn.lock(false);
        if (state == State::Locked) break;
        if (state == State::Failed) {
            error_ = turn.error();
            return false;
        }
        if (waited.elapsed() > kTurnWaitMs) {
            error_ = QStringLiteral("%1 cannot be used as a lock file, and %2 stays locked").arg(path_, turn.path_);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Look again in turn: the start before may have replaced it already.
    const QByteArray native = QFile::encodeName(path_);
    const Opened again = openForLock(native);
    if (again.fd >= 0) ::close(again.fd);
    if (!again.inTheWay) return true;
    struct stat st {};
    const bool folder = ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    if ((folder ? ::rmdir(native.constData()) : ::unlink(native.constData())) != 0 && errno != ENOENT) {
        error_ =
            QStringLiteral("%1 cannot be used as a lock file and cannot be removed: %2").arg(path_, systemError(errno));
        return false;
    }
    return true;
}

void InstanceLock::release() {
    if (fd_ < 0) return;
    // Removed while still held: a start that opened it meanwhile finds it
    // gone once it gets the lock, and tries again.
    const QByteArray native = QFile::encodeName(path_);
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && namesFile(native, fd_)) ::unlink(native.constData());
    ::close(fd_);
    fd_ = -1;
    state_ = State::Unlocked;
}

qint64 InstanceLock::holderPid(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | kOpenFlags);
    if (fd < 0) return 0;
    char text[32];
    const ssize_t length = ::read(fd, text, sizeof text);
    ::close(fd);
    if (length <= 0) return 0;
    bool number = false;
    const qint64 pid = QByteArray(text, int(length)).split('\n').constFirst().toLongLong(&number);
    if (!number || pid <= 0 || pid > INT_MAX) return 0;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM ? pid : 0;
}

}  // namespace kirevan
