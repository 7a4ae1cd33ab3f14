// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// An advisory lock on a lock file, held while the object lives: writers of
// one file that all take it change the file one at a time. The kernel lets
// go when the holder ends, however it ends, so a killed writer never
// blocks the next. Waits for a writer that holds it.
class FileLock {
public:
    // Creates `lockPath` when missing (mode 0600, never through a link) and
    // takes the lock.
    explicit FileLock(const QString& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }
    // Why the lock could not be taken; empty when it is held.
    QString error() const { return error_; }

private:
    int fd_ = -1;
    QString error_;
};

}  // namespace kirevan
