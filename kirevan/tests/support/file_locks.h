// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the kernel says about advisory locks: a positive sign that a thread
// or process is blocked waiting for a lock, instead of a fixed sleep.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <sys/stat.h>

namespace kirevan::testing {

// The lines of /proc/locks about the file at `path`, matched by its inode:
// "1: FLOCK  ADVISORY  WRITE 5666 fe:00:10952765 0 EOF" for a lock held,
// "1: -> FLOCK ..." for someone waiting for it.
inline QList<QByteArray> locksOn(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return {};
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino)) + ' ';
    QList<QByteArray> lines;
    for (const QByteArray& line : locks.readAll().split('\n'))
        if (line.contains(inode)) lines << line;
    return lines;
}

inline bool lockIsHeld(const QString& path) {
    for (const QByteArray& line : locksOn(path))
        if (!line.contains(" -> ")) return true;
    return false;
}

inline bool someoneWaitsForLock(const QString& path) {
    for (const QByteArray& line : locksOn(path))
        if (line.contains(" -> ")) return true;
    return false;
}

}  // namespace kirevan::testing
