// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/private_folder.h"

namespace kirevan {
namespace {

FileWrite notOpened(const QString& why) { return {why, false}; }
FileWrite isFolder() { return notOpened(QStringLiteral("it is a folder")); }
FileWrite notRegular() { return notOpened(QStringLiteral("it is not a regular file")); }

// Replaces `path` through a temporary file beside it.
FileWrite replaceWhole(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.handle() < 0)
        return notOpened(file.errorString());
    // Straight to the descriptor, for the system's own reason when it fails.
    if (const QString why = writeToDescriptor(static_cast<int>(file.handle()), data); !why.isEmpty()) {
        file.cancelWriting();
        return {why, true};
    }
    if (!file.commit()) return {file.errorString(), true};
    return {{}, true};
}

}  // namespace

QString writeToDescriptor(int fd, const QByteArray& data) {
    const char* at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return systemError(errno);
        }
        at += n;
        left -= n;
    }
    return {};
}

FileWrite writeWholeFile(const QString& path, const QByteArray& data, OtherEntry other) {
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(native.constData(), &entry) == 0) {
        if (S_ISDIR(entry.st_mode)) return isFolder();
        if (other == OtherEntry::ReplaceNonRegular) {
            // The name itself is replaced, never what it points to.
            if (!S_ISREG(entry.st_mode) && ::unlink(native.constData()) != 0 && errno != ENOENT)
                return notOpened(systemError(errno));
        } else if (S_ISLNK(entry.st_mode)) {
            struct stat target {};
            if (::stat(native.constData(), &target) == 0) {
                if (S_ISDIR(target.st_mode)) return isFolder();
                if (!S_ISREG(target.st_mode)) return notRegular();
            }
        } else if (!S_ISREG(entry.st_mode)) {
            return notRegular();
        }
    } else if (errno != ENOENT) {
        return notOpened(systemError(errno));
    }
    return replaceWhole(path, data);
}

FileWrite writeOutputTarget(const QString& target, const QByteArray& data) {
    if (target == QLatin1String("-")) {
        std::fflush(stdout);  // after what was printed before
        return {writeToDescriptor(STDOUT_FILENO, data), true};
    }
    const QByteArray native = QFile::encodeName(target);
    struct stat seen {};
    if (::stat(native.constData(), &seen) != 0 || S_ISREG(seen.st_mode) || S_ISDIR(seen.st_mode))
        return writeWholeFile(target, data);
    // A pipe, a terminal, /dev/null: written to as it is. No O_CREAT, so a
    // name removed meanwhile is not made a file; no O_TRUNC, which means
    // nothing to these.
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return notOpened(systemError(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        // Swapped for a regular file since it was looked at: replace it whole instead.
        ::close(fd);
        return writeWholeFile(target, data);
    }
    QString why = writeToDescriptor(fd, data);
    if (::close(fd) != 0 && why.isEmpty() && errno != EINTR) why = systemError(errno);
    return {why, true};
}

}  // namespace kirevan
