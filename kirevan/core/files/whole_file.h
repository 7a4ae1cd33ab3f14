// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace kirevan {

// What writeWholeFile() does with an entry at the path that is not a
// regular file.
enum class OtherEntry {
    // A symbolic link is followed: its target is replaced and the link kept.
    // A target that is not a regular file (a FIFO, a device, a folder) is
    // refused and left as it is.
    FollowLinks,
    // For a folder only its user can reach: a link, FIFO, socket or device
    // planted at the name is removed and the file written in its place, so
    // nothing is ever written through it. A folder at the name is refused.
    ReplaceNonRegular,
};

// How a write ended. `error` is empty when everything was written, else the
// reason ("No space left on device", "File too large", "it is a folder");
// `opened` tells whether the file could be made at all.
struct FileWrite {
    QString error;
    bool opened = false;
    bool ok() const { return error.isEmpty(); }
};

// How a read ended. `missing` when there is nothing at the path (no error
// then: the caller's defaults apply); else `error` is empty when the file
// was read whole, or says why not ("it is not a regular file", "it is
// larger than 64 MB", the system's reason).
struct FileRead {
    QByteArray data;
    QString error;
    bool missing = false;
    bool notAFile = false;  // a folder, FIFO, socket or device (or a refused link) is there
    bool ok() const { return error.isEmpty() && !missing; }
};

// The largest settings file or list file that is read; anything larger is
// not one of ours.
inline constexpr qint64 kListFileLimit = 64 * 1024 * 1024;

// Whether readWholeFile() follows a symbolic link at the path.
enum class Links { Follow, Refuse };

// Reads the regular file at `path` whole, never waiting: it is opened
// without blocking and looked at before anything is read, so a FIFO,
// socket, device or folder there (or, with Links::Refuse, a link) is
// refused instead of waited on or read without end. A file larger than
// `maxBytes` is refused.
FileRead readWholeFile(const QString& path, qint64 maxBytes, Links links = Links::Follow);

// "64 MB" and the like, for a refusal that names the limit.
QString sizeText(qint64 bytes);

// Writes `data` to `path` whole or not at all: into a new file beside it,
// written unbuffered (a failed write shows at once, where a buffered file
// would only fail when flushed and still be renamed into place), synced,
// and renamed over `path` only when complete. A failure leaves the former
// file as it was.
FileWrite writeWholeFile(const QString& path, const QByteArray& data, OtherEntry other = OtherEntry::FollowLinks);

// Writes `data` to an output a user named: "-" is standard output; a FIFO,
// a character device or any other existing entry that is not a regular file
// (or a link to one) is opened for writing and written directly, never
// replaced; anything else is a file written by writeWholeFile().
FileWrite writeOutputTarget(const QString& target, const QByteArray& data);

// Writes all of `data` to an open descriptor, going on after a short write
// or an interrupted call. Returns an empty text, or the reason.
QString writeToDescriptor(int fd, const QByteArray& data);

}  // namespace kirevan
