// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/private_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kirevan {
namespace {

// Names a per-user folder and makes sure a folder is private before use. ensurePrivateFolder looks
// at the path, creates the folder if missing, opens it, then checks owner and mode on what it
// opened; a failed step leaves through refused() with the path and the reason.
PrivateFolder refused(const QString& path, const QString& why) { return {path, why}; }

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString cannotCreateFolderMessage(const QString& folder) {
    return QStringLiteral("Cannot create %1 directory.").arg(folder);
}

PrivateFolder ensurePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat seen {};
    // lstat() reports a link itself, not its target, which the link test below relies on.
    if (::lstat(native.constData(), &seen) != 0) {
        if (errno != ENOENT) return refused(path, QStringLiteral("Cannot reach %1: %2").arg(path, systemError(errno)));
        // EEXIST is no failure here: whatever appeared meanwhile goes through the same checks as
        // an entry found at first.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return refused(path, QStringLiteral("Cannot create %1: %2").arg(path, systemError(errno)));
        // Someone may have put something there between the two calls: look again.
        if (::lstat(native.constData(), &seen) != 0)
            return refused(path, QStringLiteral("Cannot reach %1: %2").arg(path, systemError(errno)));
    }
    if (S_ISLNK(seen.st_mode)) return refused(path, QStringLiteral("%1 is a symbolic link").arg(path));
    if (!S_ISDIR(seen.st_mode)) return refused(path, QStringLiteral("%1 is not a folder").arg(path));

    // Check and tighten through a descriptor of the folder itself, so a link
    // swapped in after lstat() cannot redirect the chmod.
    const Descriptor folder{::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (folder.fd < 0) return refused(path, QStringLiteral("Cannot open %1: %2").arg(path, systemError(errno)));
    struct stat held {};
    if (::fstat(folder.fd, &held) != 0)
        return refused(path, QStringLiteral("Cannot reach %1: %2").arg(path, systemError(errno)));
    // Device and inode together identify a folder, so a difference means the name now leads to
    // another one.
    if (held.st_dev != seen.st_dev || held.st_ino != seen.st_ino)
        return refused(path, QStringLiteral("%1 was replaced while it was checked").arg(path));
    // Comes before the chmod, so that a folder of another user is never altered, even when running
    // as root.
    if (held.st_uid != ::geteuid()) return refused(path, QStringLiteral("%1 belongs to another user").arg(path));
    // The mask includes the setuid, setgid and sticky bits: 0755 and 02700 are both reset to 0700.
    if ((held.st_mode & 07777) != 0700 && ::fchmod(folder.fd, 0700) != 0)
        return refused(path, QStringLiteral("Cannot make %1 private: %2").arg(path, systemError(errno)));
    return {path, {}};
}

// Uses the effective uid, the same one the owner check compares with: uid 1000 in /tmp gives
// /tmp/kirevan-1000.
QString userFolderIn(const QString& base) { return QDir(base).filePath(QStringLiteral("kirevan-%1").arg(::geteuid())); }

QString userTempFolderPath() { return userFolderIn(QDir::tempPath()); }

}  // namespace kirevan
