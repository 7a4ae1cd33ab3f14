// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/export_target.h"

#include <QDir>
#include <QStandardPaths>

namespace kirevan {

QString exportFilePath() {
    // Qt makes sure the runtime folder belongs to the user and is private.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime).filePath(QStringLiteral("KireTemp/alma.html"));
}

}  // namespace kirevan
