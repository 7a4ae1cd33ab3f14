// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli almanac: a year of the lunar calendar from the almanac library,
// loaded as the tray program loads it.

#include <QDate>
#include <cmath>
#include <cstdio>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/almanac/almanac_library.h"
#include "core/almanac/day_numbers.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {
namespace {

QString clockText(int hhmm) { return QString::asprintf("%02d:%02d", hhmm / 100, hhmm % 100); }

QString dayLine(const QDate& date, const DayRecord& r, int paran, const QList<int>& events,
                const StringTables& strings) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const char* weekday = r.weekday >= 0 && r.weekday <= 6 ? kWeekdays[r.weekday] : "???";
    QString line = QString::asprintf("%s %s %-13s month %2d  fast %d",
                                     date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8().constData(),
                                     weekday, strings.tithi(r.tithi).toUtf8().constData(), r.masa,
                                     r.fast);
    if (paran != 0)
        line += QStringLiteral("  parana %1-%2").arg(clockText(paran / 10000), clockText(paran % 10000));
    if (!events.isEmpty()) {
        line += QStringLiteral("  events");
        for (int e : events) line += QLatin1Char(' ') + QString::number(e);
    }
    return line;
}

QString csvLine(const QDate& date, int n, const DayRecord& r, int paran, const QList<int>& events) {
    QStringList codes;
    for (int e : events) codes << QString::number(e);
    return QString::asprintf("%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%d,",
                             date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8().constData(), n,
                             r.tithi, r.yoga, r.naksatra, r.masa, r.weekday, r.fast, r.faste,
                             r.eventCount, r.sunrise, r.sunset, r.moonrise, r.moonset, r.muhurta,
                             paran) +
           codes.join(QLatin1Char(' '));
}

}  // namespace

int almanacCommand(QStringList args) {
    if (args.isEmpty()) return usageError(QStringLiteral("almanac needs a YEAR"));
    const QString yearText = args.takeFirst();
    bool yearOk = false;
    const int year = yearText.toInt(&yearOk);
    if (!yearOk) return usageError(QStringLiteral("year '%1' is not a whole number").arg(yearText));
    if (year < 1 || year > 9999)
        return usageError(QStringLiteral("year %1 is out of range (1 to 9999)").arg(yearText));

    std::optional<QString> latText, lonText, zoneText;
    bool csv = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--csv")) {
            csv = true;
            continue;
        }
        std::optional<QString>* target = option == QLatin1String("--lat")   ? &latText
                          : option == QLatin1String("--lon") ? &lonText
                          : option == QLatin1String("--tz")  ? &zoneText
                                                             : nullptr;
        if (target == nullptr)
            return usageError(option.startsWith(QLatin1Char('-'))
                                  ? QStringLiteral("almanac does not take '%1'").arg(option)
                                  : QStringLiteral("unexpected argument '%1'").arg(option));
        if (target->has_value()) return usageError(QStringLiteral("%1 is given twice").arg(option));
        if (args.isEmpty()) return usageError(QStringLiteral("%1 needs a value").arg(option));
        *target = args.takeFirst();
    }
    // A place is given whole or not at all.
    const int given = int(latText.has_value()) + int(lonText.has_value()) + int(zoneText.has_value());
    if (given != 0 && given != 3)
        return usageError(QStringLiteral("a place needs --lat, --lon and --tz together"));
    std::optional<double> lat, lon, zone;
    if (given == 3) {
        if (!(lat = latitude(*latText)) || !(lon = longitude(*lonText)) || !(zone = cli::zone(*zoneText)))
            return kUsageError;
    }

    if (given == 0) {
        const SettingsModel model = storedSettings();
        lat = model.main.Latitude;
        lon = model.main.Longitude;
        zone = model.zoneOn(QDate::currentDate());  // as the tray hands it over today
    }

    AlmanacLibrary library;
    if (!library.load(programFolder())) {
        std::fprintf(stderr, "%s%s", library.errorMessage().toUtf8().constData(),
                     library.detail().toUtf8().constData());
        return 1;
    }

    QStringList lines;
    {
        LibraryOutputToStderr progress;
        library.calculateYear(year, *lat, *lon, *zone);
        const StringTables strings = StringTables::english();
        const int days = QDate(year, 1, 1).daysInYear();
        for (int n = kFirstDayNumberOfJanuary; n < kFirstDayNumberOfJanuary + days; ++n) {
            const QDate date = dateOfDayNumber(year, n);
            const DayRecord r = library.getbasic(n);
            const int paran = library.getparan(n);
            QList<int> events;
            for (int p = 1; p <= r.eventCount; ++p) events << library.getevent(n, p);
            lines << (csv ? csvLine(date, n, r, paran, events) : dayLine(date, r, paran, events, strings));
        }
    }
    library.unload();

    if (csv)
        print(QStringLiteral("date,n,tithi,yoga,naksatra,masa,weekday,fast,faste,eventCount,"
                             "sunrise,sunset,moonrise,moonset,muhurta,paran,events"));
    for (const QString& line : lines) print(line);
    return 0;
}

}  // namespace kirevan::cli
