// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/files/private_folder.h"

namespace kirevan {

// Where the calendar page is exported for printing and mailing: the folder
// "KireTemp", private to the user, with the file "alma.html" in it. The
// calendar window writes the file and calpost reads it, so both follow this
// one rule:
//   - under $TEMP when the user has set it to an absolute path,
//   - otherwise under $XDG_RUNTIME_DIR,
//   - otherwise under the user's own folder in the system's temporary folder
//     (userTempFolderPath()).
// A $TEMP or $XDG_RUNTIME_DIR that other users may write to (TEMP=/tmp) gets
// the user's own "kirevan-<uid>" folder in between, so two users never
// compete for one "KireTemp" and nobody else can plant or read the page.
QString exportFolderPath();
QString exportFilePath();

struct ExportFolder {
    QString path;    // the folder
    QString error;   // "Cannot create <folder> directory." or empty
    QString detail;  // the reason behind the error, for a closer look
    bool ok() const { return error.isEmpty(); }
};

// Creates the export folder when missing and checks that it, and the user's
// folder it sits in, are private to the user.
ExportFolder ensureExportFolder();

}  // namespace kirevan
