// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli almanac: a year of the lunar calendar from the almanac library,
// loaded as the tray program loads it.

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <cstdio>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/library_output.h"
#include "cli/numbers.h"
#include "cli/output.h"
#include "cli/output_format.h"
#include "cli/place_options.h"
#include "cli/run_command.h"
#include "cli/stored_settings.h"
#include "core/almanac/almanac_library.h"
#include "core/almanac/day_numbers.h"
#include "core/calendar/year_data_cache.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {
namespace {

// Turns a year from the command line into one record a day and writes them as text, TSV, CSV or
// JSON. run checks the arguments first, then loads the library and copies each day into a Day
// while the library's own output is kept off standard output. Only after the library is unloaded
// do the line and JSON builders run, on those copies and the stored strings. Refused arguments
// leave through refuse, which throws, so no calendar line has been written by then.
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The digits are read as hours and minutes, so 612 gives 06:12 and 5 gives 00:05.
QString clockText(int hhmm) { return QString::asprintf("%02d:%02d", hhmm / 100, hhmm % 100); }

const char* weekdayOf(const DayRecord& r) { return r.weekday >= 0 && r.weekday <= 6 ? kWeekdays[r.weekday] : "???"; }

// One day copied out of the library, so it stays usable after unload. paran packs the window to
// break a fast as start times 10000 plus end: 6120945 is 06:12 to 09:45, and 0 means no window.
struct Day {
    QDate date;
    int n;
    DayRecord record;
    int paran;
    QList<int> events;
};

QString dayLine(const Day& d, const StringTables& strings) {
    const DayRecord& r = d.record;
    // The toUtf8 temporaries live until the end of this statement, so their constData pointers
    // must be used within it.
    QString line =
        QString::asprintf("%s %s %-13s month %2d  fast %d", d.date.toString(Qt::ISODate).toUtf8().constData(),
                          weekdayOf(r), strings.tithi(r.tithi).toUtf8().constData(), r.masa, r.fast);
    if (d.paran != 0)
        line += QStringLiteral("  parana %1-%2").arg(clockText(d.paran / 10000), clockText(d.paran % 10000));
    if (!d.events.isEmpty()) {
        line += QStringLiteral("  events");
        for (int e : d.events) line += QLatin1Char(' ') + QString::number(e);
    }
    return line;
}

// Event codes are joined with spaces inside the last field, so the number of commas stays the same
// however many events a day has.
QString csvLine(const Day& d) {
    const DayRecord& r = d.record;
    QStringList codes;
    for (int e : d.events) codes << QString::number(e);
    // The fields must keep the order of the header row printed in run. Seventeen significant
    // digits let the doubles be read back exactly.
    return QString::asprintf("%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%d,",
                             d.date.toString(Qt::ISODate).toUtf8().constData(), d.n, r.tithi, r.yoga, r.naksatra,
                             r.masa, r.weekday, r.fast, r.faste, r.eventCount, r.sunrise, r.sunset, r.moonrise,
                             r.moonset, r.muhurta, d.paran) +
           codes.join(QLatin1Char(' '));
}

// Both window columns stay empty on a day without a window, so each row keeps nine fields. The
// lunar day's name goes through tsvField because a tab in it would shift the columns.
QString tsvLine(const Day& d, const StringTables& strings) {
    const DayRecord& r = d.record;
    QStringList codes;
    for (int e : d.events) codes << QString::number(e);
    return QStringList{d.date.toString(Qt::ISODate),
                       QLatin1String(weekdayOf(r)),
                       QString::number(r.tithi),
                       tsvField(strings.tithi(r.tithi)),
                       QString::number(r.masa),
                       QString::number(r.fast),
                       d.paran != 0 ? clockText(d.paran / 10000) : QString(),
                       d.paran != 0 ? clockText(d.paran % 10000) : QString(),
                       codes.join(QLatin1Char(' '))}
        .join(QLatin1Char('\t'));
}

// The name the program has for an event code (the calendar's special days),
// null for the codes that carry none.
QJsonValue eventName(int code, const StringTables& strings) {
    if (code == kKrsnastamiEvent) return strings.text(Text::Krsnastami);
    if (code == kRadhastamiEvent) return strings.text(Text::Radhastami);
    return QJsonValue::Null;
}

QJsonObject dayJson(const Day& d, const StringTables& strings) {
    const DayRecord& r = d.record;
    QJsonArray events;
    for (int e : d.events)
        events.append(QJsonObject{{QStringLiteral("code"), e}, {QStringLiteral("name"), eventName(e, strings)}});
    // Any fast code above 0 gets the one name Ekadasi, so only the code beside it tells different
    // fasts apart.
    QJsonObject day{{QStringLiteral("date"), d.date.toString(Qt::ISODate)},
                    {QStringLiteral("weekday"), QLatin1String(weekdayOf(r))},
                    {QStringLiteral("tithi"), QJsonObject{{QStringLiteral("number"), r.tithi},
                                                          {QStringLiteral("name"), strings.tithi(r.tithi)}}},
                    {QStringLiteral("month"), r.masa},
                    {QStringLiteral("fast"),
                     QJsonObject{{QStringLiteral("code"), r.fast},
                                 {QStringLiteral("name"), r.fast > 0 ? QJsonValue(strings.text(Text::Ekadasi))
                                                                     : QJsonValue(QJsonValue::Null)}}},
                    {QStringLiteral("events"), events}};
    // The key is written even without a window, as null, so readers find the same keys on every
    // day.
    day.insert(QStringLiteral("parana"),
               d.paran == 0 ? QJsonValue(QJsonValue::Null)
                            : QJsonValue(QJsonObject{{QStringLiteral("start"), clockText(d.paran / 10000)},
                                                     {QStringLiteral("end"), clockText(d.paran % 10000)}}));
    return day;
}

int run(const Arguments& args) {
    if (args.positionals().isEmpty()) refuse(QStringLiteral("almanac needs a YEAR"));
    const QString yearText = args.positionals().first();
    const std::optional<int> whole = wholeNumber(yearText);
    if (!whole) refuse(QStringLiteral("year '%1' is not a whole number").arg(yearText));
    const int year = *whole;
    if (year < 1 || year > 9999) refuse(QStringLiteral("year %1 is out of range (1 to 9999)").arg(yearText));
    // outputFormat looks only at --format and --json, so a clash with --csv has to be caught here.
    if (args.has("--csv") && (args.has("--format") || args.has("--json")))
        refuse(QStringLiteral("give --csv or --format, not both"));
    const Format format = outputFormat(args);

    const QDate today = QDate::currentDate();
    const SettingsModel model = settingsWithPlace(args, today);
    // The zone as the tray hands it over today.
    const double zone = model.zoneOn(today);

    AlmanacLibrary library;
    if (!library.load(programFolder())) {
        std::fprintf(stderr, "%s%s", library.errorMessage().toUtf8().constData(),
                     library.detail().toUtf8().constData());
        return 1;
    }
    // The lunar days' and events' names in the stored language.
    const StringTables strings = storedStrings(model);

    QList<Day> days;
    {
        // The redirection lasts until the end of this block; calendar lines printed inside it
        // would go to stderr or nowhere.
        LibraryOutputToStderr progress;
        // One offset serves the whole year: today's, even for days on the other side of a daylight
        // saving change.
        library.calculateYear(year, model.main.Latitude, model.main.Longitude, zone);
        const int count = QDate(year, 1, 1).daysInYear();
        // Day numbers run on from that of 1 January, 365 or 366 of them, so a leap year gets its
        // extra day.
        for (int n = kFirstDayNumberOfJanuary; n < kFirstDayNumberOfJanuary + count; ++n) {
            Day d{dateOfDayNumber(year, n), n, library.getbasic(n), library.getparan(n), {}};
            for (int p = 1; p <= d.record.eventCount; ++p) d.events << library.getevent(n, p);
            days << d;
        }
    }
    library.unload();

    if (args.has("--csv")) {
        print(
            QStringLiteral("date,n,tithi,yoga,naksatra,masa,weekday,fast,faste,eventCount,"
                           "sunrise,sunset,moonrise,moonset,muhurta,paran,events"));
        for (const Day& d : days) print(csvLine(d));
        return 0;
    }
    if (format == Format::Json) {
        QJsonArray list;
        for (const Day& d : days) list.append(dayJson(d, strings));
        QJsonObject place = placeJson(model);
        place.insert(QStringLiteral("zoneHours"), zone);
        printJson(QJsonObject{
            {QStringLiteral("year"), year}, {QStringLiteral("place"), place}, {QStringLiteral("days"), list}});
        return 0;
    }
    for (const Day& d : days) print(format == Format::Tsv ? tsvLine(d, strings) : dayLine(d, strings));
    return 0;
}

}  // namespace

// The static command keeps the addresses of the shared option lists, so those must last as long as
// it does. Parsing accepts at most one positional, but a missing year is left for run to refuse.
const Command& almanacCommand() {
    static const Command command{
        "almanac",
        "a year of the lunar calendar",
        "Usage: kirevan-cli almanac YEAR [PLACE] [--csv | --format FORMAT]\n",
        "The lunar calendar of YEAR (1 to 9999) from the almanac library, one line a\n"
        "day: date, weekday, lunar day, lunar month, fast code, the window to break a\n"
        "fast and the day's event codes.\n",
        {{"--csv", nullptr, "every field of the library's day records, comma-separated"}},
        {&placeOptions(), &formatOptions()},
        1,
        ValueKind::Text,
        run,
    };
    return command;
}

}  // namespace kirevan::cli
