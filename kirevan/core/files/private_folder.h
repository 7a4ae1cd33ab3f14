// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// A folder only its user can reach, or why it cannot be had.
struct PrivateFolder {
    QString path;   // the folder, set in both cases
    QString error;  // empty when the folder is usable
    bool ok() const { return error.isEmpty(); }
};

// Makes sure `path` is a folder private to the effective user: created with
// mode 0700 when missing (its parent must exist); when present it must be a
// real folder, not a symbolic link, owned by the user, and it is tightened
// to 0700 when group or others could reach it. A folder of another user, a
// link or a file is refused and left as it is.
PrivateFolder ensurePrivateFolder(const QString& path);

// "Cannot create <folder> directory.": what the user is told when a folder
// the program keeps its files in cannot be made.
QString cannotCreateFolderMessage(const QString& folder);

// The system's text for an errno value ("Permission denied").
QString systemError(int error);

// The user's own folder in `base`, a folder others may write to:
// "<base>/kirevan-<uid>". Only a name: ensurePrivateFolder() makes it safe
// to use, since anyone may create that name first.
QString userFolderIn(const QString& base);
// The user's own folder in the system's temporary folder (TMPDIR, else /tmp).
QString userTempFolderPath();

}  // namespace kirevan
