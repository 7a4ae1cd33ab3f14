// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli next: the next ceremony and the tray's captions for the stored
// location.

#include <QDateTime>
#include <QLocale>
#include <cstdio>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/sun/next_ceremony.h"
#include "core/text/language_file.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "core/tray/tray_captions.h"

namespace kirevan::cli {
namespace {

QString dateTimeText(DateTime dt) {
    if (dt.isNull()) return QStringLiteral("none");
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                             p.minute, p.second);
}

}  // namespace

int nextCommand(const QStringList& args) {
    DateTime now = SystemClock().now();
    if (args.size() == 2 && args[0] == QLatin1String("--at")) {
        const QDateTime at = QDateTime::fromString(args[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!at.isValid()) return usage();
        now = EncodeDateTime({at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
                              at.time().minute(), at.time().second(), 0});
    } else if (!args.isEmpty()) {
        return usage();
    }

    const SettingsModel model = storedSettings();
    // The tray's captions in the stored language; its messages go to stderr.
    StringTables strings = StringTables::english();
    CaptionTable captions = CaptionTable::english();
    const LanguageLoad language = loadLanguage(programFolder(), model.main.LanguageName, captions, strings);
    if (!language.ok())
        std::fprintf(stderr, "kirevan-cli: %s\n", qPrintable(language.message + (language.detail.isEmpty() ? QString() : QStringLiteral(" (") + language.detail + QLatin1Char(')'))));
    const NextCeremonyState s = computeNextCeremony(now, model.observer());
    const TrayCaptions c = buildTrayCaptions(s, strings, model.main.LocationName,
                                             model.main.TimeAccuracy, QLocale::system());
    print(QStringLiteral("NextCeremony=") + dateTimeText(s.NextCeremony));
    print(QStringLiteral("NextIsSunrise=") + (s.NextIsSunrise ? QStringLiteral("true") : QStringLiteral("false")));
    print(QStringLiteral("SecondsToNext=") + (s.found() ? QString::number(s.SecondsToNext) : QStringLiteral("none")));
    print(QStringLiteral("MYCITY=") + c.MYCITY);
    print(QStringLiteral("SUNRISE=") + c.SUNRISE);
    print(QStringLiteral("SUNSET=") + c.SUNSET);
    print(QStringLiteral("NEXTKIREVAN=") + c.NEXTKIREVAN);
    print(QStringLiteral("hint=") + c.hint);
    return 0;
}

}  // namespace kirevan::cli
