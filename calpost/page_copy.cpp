// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/files/whole_file.h"

namespace calpost {
namespace {

// Gives each message a folder of its own with one copy of the page, and clears away the folders
// that have grown old. The clean-up recognises what the writer made by the shared prefix alone.
const QString kPrefix = QStringLiteral("mail-");
constexpr qint64 kKeepSeconds = 24 * 60 * 60;

}  // namespace

std::optional<QString> writePageCopy(const QString& folder, const QByteArray& page) {
    QTemporaryDir copyFolder(QDir(folder).filePath(kPrefix + QStringLiteral("XXXXXX")));
    if (!copyFolder.isValid()) return std::nullopt;
    const QString path = copyFolder.filePath(QStringLiteral("kirevan-calendar.html"));
    if (!kirevan::writeWholeFile(path, page).ok()) return std::nullopt;  // the folder goes with copyFolder
    // Only a complete copy outlives this function; on the early returns the destructor deletes the
    // folder.
    copyFolder.setAutoRemove(false);
    return path;
}

void removeOldPageCopies(const QString& folder, const QDateTime& now) {
    const QFileInfoList copies = QDir(folder).entryInfoList({kPrefix + QStringLiteral("*")},
                                                            QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& copy : copies) {
        // The age is that of the folder, not the page in it; at exactly 86400 seconds it stays.
        if (copy.lastModified().secsTo(now) > kKeepSeconds) QDir(copy.absoluteFilePath()).removeRecursively();
    }
}

}  // namespace calpost
