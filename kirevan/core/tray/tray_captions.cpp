// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tray/tray_captions.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace kirevan {
namespace {

// Turns the next-ceremony state into finished tray texts. buildTrayCaptions joins labels from the
// string tables with times from formatCeremonyTime, which takes its pattern from
// timeFormatWithoutZone. A null DateTime shows as these dashes instead of a date in 1899. Nothing
// is kept between calls, so the captions have to be built again when the state, language or
// location changes.
const QString kNoTime = QStringLiteral("------");

// Removes the zone tokens ("t", "tt", "tttt") outside quoted literals.
QString stripZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        // A doubled quote, which stands for a literal one, toggles twice and leaves the state as
        // it was.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        out += c;
    }
    // Dropping the zone leaves its space behind: "HH:mm:ss t" becomes "HH:mm:ss " and is trimmed
    // here.
    return out.simplified();
}

}  // namespace

QString timeFormatWithoutZone(const QLocale& locale, bool withSeconds) {
    QString format = stripZone(locale.timeFormat(withSeconds ? QLocale::LongFormat : QLocale::ShortFormat));
    // Some locales (C among them) keep seconds in the short format too.
    if (!withSeconds) format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return format;
}

QString formatCeremonyTime(DateTime dt, int timeAccuracy, const QLocale& locale) {
    const DateParts p = DecodeDateTime(dt);
    const QTime time(p.hour, p.minute, p.second);
    // The three texts go into one arg() call, so a percent sign in one of them is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2 %3)")
        .arg(locale.toString(time, timeFormatWithoutZone(locale, timeAccuracy == 0)),
             locale.monthName(p.month, QLocale::ShortFormat), QString::number(p.day));
}

QString escapeMnemonics(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

TrayCaptions buildTrayCaptions(const NextCeremonyState& state, const StringTables& strings, const QString& locationName,
                               int timeAccuracy, const QLocale& locale) {
    auto shown = [&](DateTime dt) { return dt.isNull() ? kNoTime : formatCeremonyTime(dt, timeAccuracy, locale); };
    TrayCaptions c;
    c.MYCITY = strings.text(Text::MyCity) + escapeMnemonics(locationName);
    c.SUNRISE = strings.text(Text::Sunrise) + shown(state.sunrise);
    c.SUNSET = strings.text(Text::Sunset) + shown(state.sunset);
    c.hint = strings.text(Text::NextAt) + shown(state.NextCeremony);
    if (state.found()) {
        // Whole minutes, rounded down: 7384 seconds give 2 hours and 3 minutes, and the last 4
        // seconds are dropped.
        c.NEXTKIREVAN = strings.text(Text::NextIn) + QString::number(state.SecondsToNext / 3600) +
                        strings.text(Text::Hours) + QString::number(state.SecondsToNext % 3600 / 60) +
                        strings.text(Text::Minutes);
    } else {
        c.NEXTKIREVAN = strings.text(Text::NextIn) + kNoTime;
    }
    return c;
}

}  // namespace kirevan
