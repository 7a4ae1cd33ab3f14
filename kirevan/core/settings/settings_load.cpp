// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_load.h"

#include <QDir>
#include <QStringList>

namespace kirevan {

QString SettingsLoad::message(const StringTables& strings) const {
    const QString shown = QDir::toNativeSeparators(file);
    // The write failed for the same reason the file could not be read.
    if (!unreadable.isEmpty()) return strings.text(Text::SettingsFileUnreadable).arg(shown, unreadable);
    QStringList told;
    if (repaired)
        told << (brokenCopy.isEmpty()
                     ? strings.text(Text::SettingsFileRepairedNoCopy).arg(shown)
                     : strings.text(Text::SettingsFileRepaired).arg(shown, QDir::toNativeSeparators(brokenCopy)));
    if (!writeFailure.isEmpty()) told << writeFailure;
    return told.join(QLatin1Char('\n'));
}

}  // namespace kirevan
