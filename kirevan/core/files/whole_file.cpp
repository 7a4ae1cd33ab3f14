// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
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

QString sizeText(qint64 bytes) {
    constexpr qint64 mb = 1024 * 1024;
    if (bytes >= mb && bytes % mb == 0) return QStringLiteral("%1 MB").arg(bytes / mb);
    if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

FileRead readWholeFile(const QString& path, qint64 maxBytes, Links links) {
    FileRead result;
    const QByteArray native = QFile::encodeName(path);
    const auto refuse = [&result](const struct stat& st) {
        if (S_ISDIR(st.st_mode)) result.error = QStringLiteral("it is a folder");
        else if (S_ISLNK(st.st_mode)) result.error = QStringLiteral("it is a symbolic link");
        else if (!S_ISREG(st.st_mode)) result.error = QStringLiteral("it is not a regular file");
        result.notAFile = !result.error.isEmpty();
        return result.notAFile;
    };
    // Looked at before it is opened: opening a device can itself do something.
    struct stat seen {};
    const bool follow = links == Links::Follow;
    if ((follow ? ::stat(native.constData(), &seen) : ::lstat(native.constData(), &seen)) != 0) {
        // A part of the path that is not a folder: there is no file either.
        if (errno == ENOENT || errno == ENOTDIR) result.missing = true;
        else result.error = systemError(errno);
        return result;
    }
    if (refuse(seen)) return result;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ENOENT) result.missing = true;
        else result.error = systemError(errno);
        return result;
    }
    // Swapped since it was looked at: what was opened is what counts.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) result.error = systemError(errno);
    else if (!refuse(opened) && opened.st_size > maxBytes)
        result.error = QStringLiteral("it is larger than %1").arg(sizeText(maxBytes));
    if (!result.error.isEmpty()) {
        ::close(fd);
        return result;
    }
    // Up to one byte past the limit: a file that grows while it is read is
    // refused all the same.
    result.data.resize(qsizetype(opened.st_size));
    qint64 have = 0;
    for (;;) {
        if (have == result.data.size()) {
            if (have > maxBytes) break;
            result.data.resize(qsizetype(std::min<qint64>(std::max<qint64>(have * 2, 4096), maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, result.data.data() + have, size_t(result.data.size() - have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = systemError(errno);
            break;
        }
        if (n == 0) break;
        have += n;
    }
    ::close(fd);
    if (result.error.isEmpty() && have > maxBytes)
        result.error = QStringLiteral("it is larger than %1").arg(sizeText(maxBytes));
    if (!result.error.isEmpty()) result.data.clear();
    else result.data.resize(qsizetype(have));
    return result;
}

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
