// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/export_folder.h"

#include "core/files/private_folder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace kirevan {
namespace {

const QString kFolderName = QStringLiteral("KireTemp");
const QString kFileName = QStringLiteral("alma.html");

QString absoluteVariable(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // A relative value would mean different folders for the tray program and
    // calpost, which run in different working folders.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// A folder where others may create entries.
bool isShared(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The folder that holds "KireTemp", and whether it is a per-user folder we
// must make sure of first.
struct Base {
    QString path;
    bool perUser;
};

Base exportBase() {
    for (const char* name : {"TEMP", "XDG_RUNTIME_DIR"}) {
        const QString value = absoluteVariable(name);
        if (value.isEmpty()) continue;
        if (isShared(value)) return {userFolderIn(value), true};
        return {value, false};
    }
    return {userTempFolderPath(), true};
}

}  // namespace

QString exportFolderPath() { return QDir(exportBase().path).filePath(kFolderName); }

QString exportFilePath() { return QDir(exportFolderPath()).filePath(kFileName); }

ExportFolder ensureExportFolder() {
    const Base base = exportBase();
    const QString folder = QDir(base.path).filePath(kFolderName);
    const QString error = cannotCreateFolderMessage(folder);
    if (base.perUser) {
        const PrivateFolder user = ensurePrivateFolder(base.path);
        if (!user.ok()) return {folder, error, user.error};
    }
    const PrivateFolder own = ensurePrivateFolder(folder);
    if (!own.ok()) return {folder, error, own.error};
    return {folder, {}, {}};
}

}  // namespace kirevan
