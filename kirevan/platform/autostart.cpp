// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/files/whole_file.h"

// Where the installed layout puts the link to the tray program, seen from
// the program's folder (cmake/Install.cmake says it for the configured
// layout).
#ifndef KIREVAN_LAUNCHER_FROM_PROGRAM_FOLDER
#define KIREVAN_LAUNCHER_FROM_PROGRAM_FOLDER "../../bin/kirevan"
#endif

namespace kirevan {

XdgAutostart::XdgAutostart(QString programPath, QString folder)
    : programPath_(std::move(programPath)), folder_(std::move(folder)) {}

QString XdgAutostart::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString XdgAutostart::entryPath() const { return QDir(folder_).filePath(QStringLiteral("kirevan.desktop")); }

QString XdgAutostart::execValue(const QString& programPath) {
    // The program as one quoted argument: inside the quotes a double quote,
    // backquote, dollar or backslash takes a backslash, and a percent sign
    // is doubled so it is no field code.
    QString quoted;
    for (QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += c;
    }
    const QString arg = QLatin1Char('"') + quoted + QLatin1Char('"');
    // Then the value is a string of the desktop file, with its own escapes.
    QString value;
    for (QChar c : arg) {
        switch (c.unicode()) {
            case '\\': value += QStringLiteral("\\\\"); break;
            case '\n': value += QStringLiteral("\\n"); break;
            case '\t': value += QStringLiteral("\\t"); break;
            case '\r': value += QStringLiteral("\\r"); break;
            default: value += c;
        }
    }
    return value;
}

QString XdgAutostart::launcherFor(const QString& programPath) {
    const QFileInfo program(programPath);
    const QString launcher = QDir::cleanPath(program.absolutePath() + QLatin1Char('/') +
                                             QStringLiteral(KIREVAN_LAUNCHER_FROM_PROGRAM_FOLDER));
    const QString target = program.canonicalFilePath();
    if (!target.isEmpty() && QFileInfo(launcher).canonicalFilePath() == target) return launcher;
    return programPath;
}

void XdgAutostart::RunAtStartupEntry(bool on) {
    if (!on) {
        QFile::remove(entryPath());
        return;
    }
    if (!QDir().mkpath(folder_)) return;
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Kirevan\n"
                             "Comment=Sunrise and sunset ceremony times and reminders\n"
                             "Exec=%1\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n")
                             .arg(execValue(launcherFor(programPath_)));
    // Whole or not at all: a cut entry would start nothing, or something else.
    writeWholeFile(entryPath(), text.toUtf8());
}

}  // namespace kirevan
