// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include "core/time/date_time.h"
#include "core/sun/next_ceremony.h"
#include "core/text/string_tables.h"

namespace kirevan {

// The texts the tray menu and icon show for the next-ceremony state.
struct TrayCaptions {
    QString MYCITY;
    QString SUNRISE;
    QString SUNSET;
    QString NEXTKIREVAN;
    QString hint;
};

// The locale's long (with seconds) or short time format, without the time
// zone: ceremony times are in the stored location's zone, not the machine's.
QString timeFormatWithoutZone(const QLocale& locale, bool withSeconds);

// "<time> (<abbreviated month> <day>)", the time in the locale's long format
// when timeAccuracy is 0, in its short format otherwise.
QString formatCeremonyTime(DateTime dt, int timeAccuracy, const QLocale& locale);

// Qt would take a single "&" in a place name for a mnemonic marker.
QString escapeMnemonics(QString text);

TrayCaptions buildTrayCaptions(const NextCeremonyState& state, const StringTables& strings, const QString& locationName,
                               int timeAccuracy, const QLocale& locale);

}  // namespace kirevan
