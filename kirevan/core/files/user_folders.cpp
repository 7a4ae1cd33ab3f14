// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kirevan {

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt names ~/Documents even where it was never made.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace kirevan
