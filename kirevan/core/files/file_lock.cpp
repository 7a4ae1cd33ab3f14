// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/file_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/files/private_folder.h"

namespace kirevan {

// Holds an exclusive flock for the object's lifetime. fd_ is set only once the lock is taken, so
// after a failure it stays -1 and the destructor closes nothing.
FileLock::FileLock(const QString& lockPath) {
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = systemError(errno);
        return;
    }
    int taken;
    do taken = ::flock(fd, LOCK_EX);
    while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        // Read errno first, since close() may overwrite it.
        error_ = systemError(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
}

}  // namespace kirevan
