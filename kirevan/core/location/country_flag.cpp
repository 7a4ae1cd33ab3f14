// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/country_flag.h"

#include <QDir>
#include <QFileInfo>

namespace kirevan {

// Turns a country code into the path of an existing flag picture, letting only codes of 1 to 8
// ASCII letters and digits into the path, so it cannot leave the flag folder.
bool isFlagCode(const QString& code) {
    if (code.isEmpty() || code.size() > 8) return false;
    for (const QChar c : code) {
        const bool letterOrDigit = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                   (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                   (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!letterOrDigit) return false;
    }
    return true;
}

QString countryFlagFile(const QString& programFolder, const QString& code) {
    if (!isFlagCode(code)) return {};
    const QDir flags(QDir(programFolder).filePath(QStringLiteral("Gfx/Flags")));
    // Where file names are case-sensitive, "de" tries de.bmp, then DE.bmp.
    for (const QString& name : {code, code.toUpper()}) {
        const QString path = flags.filePath(name + QStringLiteral(".bmp"));
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

}  // namespace kirevan
