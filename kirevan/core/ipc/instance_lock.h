// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// The lock that makes one copy the running one. It is a kernel lock (flock)
// on a file: only a living process can hold it, and the kernel drops it when
// its holder ends, however it ends. What the file contains is never
// consulted for that, so an empty, cut-off or foreign file, or a number of
// a process long gone, cannot block a start; the holder writes its process
// number into it only so that a second start can name it.
//
// A thing in place of the file that cannot carry a lock (a symbolic link, a
// socket, a file without read permission) is removed; two starts doing so
// at once take turns through "<path>.rm".
class InstanceLock {
public:
    enum class State {
        Unlocked,
        Locked,       // this object holds the lock
        HeldByOther,  // a living process holds it
        Failed,       // the lock cannot be had here; see error()
    };

    explicit InstanceLock(QString path);
    // Releases the lock and removes its file.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock if nobody holds it; never waits for a holder.
    State tryLock();
    State state() const { return state_; }
    QString error() const { return error_; }

    // The running process that the lock file at `path` names; 0 when the
    // file names none.
    static qint64 holderPid(const QString& path);

private:
    State lock(bool mayRemove);
    bool removeUnusable();
    void release();

    QString path_;
    int fd_ = -1;
    State state_ = State::Unlocked;
    QString error_;
};

}  // namespace kirevan
