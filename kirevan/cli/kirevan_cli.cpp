// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli: the tray program's ceremony times on the console, from the
// same code and the same settings file.

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QStringList>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/almanac_library.h"
#include "core/country_list.h"
#include "core/clock.h"
#include "core/next_ceremony.h"
#include "core/settings_model.h"
#include "core/settings_store.h"
#include "core/string_tables.h"
#include "core/sun_time_text.h"
#include "core/sun_times.h"
#include "core/tray_captions.h"

using namespace kirevan;

namespace {

// Runs one of three console commands: sun times for given values, the next ceremony, or a year's
// lunar calendar. main picks the handler by the first word and passes it the rest. Each handler
// checks its own arguments and returns usage() when they do not fit, so help goes to standard
// error and the exit status is 2. The next command takes its place from the stored settings, and
// almanac does so when none is given. The almanac lines are gathered while the library's output is
// diverted and printed only after the diversion ends.
constexpr int kUsageError = 2;

// Returns the status as well as printing, so a handler can leave with a single return usage().
int usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  kirevan-cli sun DATE LAT LON TZ [ACCURACY]\n"
                 "      DATE as YYYY-MM-DD; LAT, LON in degrees (north, east positive);\n"
                 "      TZ in hours east of UT; ACCURACY 0 (seconds, default) or 1 (minutes)\n"
                 "  kirevan-cli next [--at \"YYYY-MM-DD HH:MM:SS\"]\n"
                 "      the next ceremony for the stored location, now or at the given local time\n"
                 "  kirevan-cli almanac YEAR [--lat LAT --lon LON --tz TZ] [--csv]\n"
                 "      the lunar calendar of YEAR (1 to 9999) from the almanac library, one line\n"
                 "      per day, for the stored location or the one given; --csv prints every\n"
                 "      field of the library's day records\n");
    return kUsageError;
}

// Reads with the C locale, so 27.5 means the same under every system language. Words such as nan
// and inf convert successfully, hence the separate test for a finite value.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Seventeen significant digits are enough to read back exactly the same double. NaN gets a fixed
// word because printf may write it with a sign.
QString encoded(double v) {
    return std::isnan(v) ? QStringLiteral("nan") : QString::asprintf("%.17g", v);
}

void print(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

int sunCommand(const QStringList& args) {
    if (args.size() != 4 && args.size() != 5) return usage();
    // A string that does not fit the pattern, or a day such as 2024-02-30, gives an invalid date,
    // which is caught below together with the numbers.
    const QDate date = QDate::fromString(args[0], QStringLiteral("yyyy-MM-dd"));
    const auto lat = number(args[1]);
    const auto lon = number(args[2]);
    const auto zone = number(args[3]);
    int accuracy = 0;
    if (args.size() == 5) {
        // Comparing the text itself lets only these two spellings through, so 01 is refused and
        // toInt cannot fail afterwards.
        if (args[4] != QLatin1String("0") && args[4] != QLatin1String("1")) return usage();
        accuracy = args[4].toInt();
    }
    if (!date.isValid() || !lat || !lon || !zone) return usage();

    // The zone, longitude and latitude go in the reverse of their command-line order. All three
    // are doubles, so a swap would compile without complaint.
    const SunTimes t = ComputeSunTimes(date.day(), date.month(), date.year(), *zone, *lon, *lat, accuracy);
    // The first line gives the raw values at full precision, the second the same times as text in
    // the chosen accuracy.
    print(QStringLiteral("sunrise=%1 sunset=%2").arg(encoded(t.sunrise), encoded(t.sunset)));
    print(QStringLiteral("sunrise %1 sunset %2")
              .arg(sunTimeText(t.sunrise, accuracy, 0), sunTimeText(t.sunset, accuracy, 0)));
    return 0;
}

// The settings the tray program would load, read without writing anything.
SettingsModel storedSettings() {
    // applicationDirPath needs the application object, so this may run only after main has created
    // it.
    const QString folder = QCoreApplication::applicationDirPath();
    const CountryList countries = CountryList::load(QDir(folder).absoluteFilePath(QStringLiteral("countrylist.csv")));
    SettingsModel model(countries);
    ReadSettings(SettingsStore(), countries, model);
    return model;
}

// A null time prints as none, which keeps the line present for a reader that looks for its key.
QString dateTimeText(DateTime dt) {
    if (dt.isNull()) return QStringLiteral("none");
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                             p.minute, p.second);
}

// Accepts either no arguments or exactly --at with one value; the time has to be quoted in the
// shell, since it contains a space.
int nextCommand(const QStringList& args) {
    DateTime now = SystemClock().now();
    if (args.size() == 2 && args[0] == QLatin1String("--at")) {
        const QDateTime at = QDateTime::fromString(args[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // QDateTime is valid only when both parts are, so an hour of 25 ends here as well as a day
        // that does not exist.
        if (!at.isValid()) return usage();
        now = EncodeDateTime({at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
                              at.time().minute(), at.time().second(), 0});
    } else if (!args.isEmpty()) {
        return usage();
    }

    const SettingsModel model = storedSettings();
    const NextCeremonyState s = computeNextCeremony(now, model.observer());
    // The words are English whatever language is stored, while the system locale is handed over
    // for the formatting.
    const TrayCaptions c = buildTrayCaptions(s, StringTables::english(), model.main.LocationName,
                                             model.main.TimeAccuracy, QLocale::system());
    print(QStringLiteral("NextCeremony=") + dateTimeText(s.NextCeremony));
    print(QStringLiteral("NextIsSunrise=") + (s.NextIsSunrise ? QStringLiteral("true") : QStringLiteral("false")));
    // SecondsToNext is printed only when a ceremony was found; otherwise the line says none, so
    // that no number can be mistaken for a real wait.
    print(QStringLiteral("SecondsToNext=") + (s.found() ? QString::number(s.SecondsToNext) : QStringLiteral("none")));
    print(QStringLiteral("MYCITY=") + c.MYCITY);
    print(QStringLiteral("SUNRISE=") + c.SUNRISE);
    print(QStringLiteral("SUNSET=") + c.SUNSET);
    print(QStringLiteral("NEXTKIREVAN=") + c.NEXTKIREVAN);
    print(QStringLiteral("hint=") + c.hint);
    return 0;
}

// While it lives, what the almanac library writes to standard output (its
// progress dots and warnings) goes to standard error, so the command's own
// output stays clean for pipes.
class LibraryOutputToStderr {
public:
    LibraryOutputToStderr() {
        // Text still in stdio's buffer would otherwise be written after the switch and land on
        // standard error.
        std::fflush(stdout);
        // The copy keeps the real standard output open. If dup fails, saved_ is negative, nothing
        // is diverted and the destructor restores nothing.
        saved_ = dup(STDOUT_FILENO);
        if (saved_ >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~LibraryOutputToStderr() {
        // Library text may still sit in the buffer; it has to leave before the descriptor is put
        // back, or it would mix with the command's output.
        std::fflush(stdout);
        if (saved_ >= 0) {
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
        }
        std::fputc('\n', stderr);  // the library ends no line
    }
    // A copy would hold the same descriptor number, and both destructors would restore and close
    // it.
    LibraryOutputToStderr(const LibraryOutputToStderr&) = delete;
    LibraryOutputToStderr& operator=(const LibraryOutputToStderr&) = delete;

private:
    int saved_ = -1;
};

// Splits a clock time held as one number: 930 gives 9 and 30, shown as 09:30, and 5 gives 00:05.
QString clockText(int hhmm) { return QString::asprintf("%02d:%02d", hhmm / 100, hhmm % 100); }

QString dayLine(const QDate& date, const DayRecord& r, int paran, const QList<int>& events,
                const StringTables& strings) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const char* weekday = r.weekday >= 0 && r.weekday <= 6 ? kWeekdays[r.weekday] : "???";
    QString line = QString::asprintf("%s %s %-13s month %2d  fast %d",
                                     date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8().constData(),
                                     weekday, strings.tithi(r.tithi).toUtf8().constData(), r.masa,
                                     r.fast);
    // Zero means there is no parana to show. Otherwise two clock times share one number: 6300945
    // divides into 630 and 945, shown as 06:30-09:45.
    if (paran != 0)
        line += QStringLiteral("  parana %1-%2").arg(clockText(paran / 10000), clockText(paran % 10000));
    if (!events.isEmpty()) {
        line += QStringLiteral("  events");
        for (int e : events) line += QLatin1Char(' ') + QString::number(e);
    }
    return line;
}

// The fields must stay in the order of the header that almanacCommand prints. Event codes are
// joined by spaces so they fill one column, and a day without events ends in a comma with that
// column empty.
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

// Takes its own copy of the list because parsing consumes it from the front.
int almanacCommand(QStringList args) {
    if (args.isEmpty()) return usage();
    bool yearOk = false;
    const int year = args.takeFirst().toInt(&yearOk);
    if (!yearOk || year < 1 || year > 9999) return usage();

    std::optional<double> lat, lon, zone;
    bool csv = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--csv")) {
            csv = true;
            continue;
        }
        // Maps the option to the variable it fills; an unknown option maps to nullptr.
        std::optional<double>* target = option == QLatin1String("--lat")   ? &lat
                                        : option == QLatin1String("--lon") ? &lon
                                        : option == QLatin1String("--tz")  ? &zone
                                                                           : nullptr;
        // Three cases end here: an unknown option, one given twice, and one with no value after
        // it. The null test must come first, before target is dereferenced.
        if (target == nullptr || target->has_value() || args.isEmpty()) return usage();
        *target = number(args.takeFirst());
        if (!target->has_value()) return usage();
    }
    // A place is given whole or not at all.
    const int given = int(lat.has_value()) + int(lon.has_value()) + int(zone.has_value());
    // With only --lat and --lon the count is 2, which is refused, so a given place is never
    // completed from the stored one.
    if (given != 0 && given != 3) return usage();
    // The limits themselves are allowed. Only a place from the command line is tested; stored
    // values are used as they are.
    if (given == 3 && (std::fabs(*lat) > 90 || std::fabs(*lon) > 180 || std::fabs(*zone) > 14))
        return usage();

    const QString folder = QCoreApplication::applicationDirPath();
    if (given == 0) {
        const SettingsModel model = storedSettings();
        lat = model.main.Latitude;
        lon = model.main.Longitude;
        zone = model.main.TimeZone;
    }

    AlmanacLibrary library;
    // A library that cannot be loaded gives status 1, apart from the 2 of a wrong command line.
    if (!library.load(folder)) {
        std::fprintf(stderr, "%s%s", library.errorMessage().toUtf8().constData(),
                     library.detail().toUtf8().constData());
        return 1;
    }

    // Day number n is 1 January + (n - 3) days, as in the tray program's year cache.
    const QDate january1(year, 1, 1);
    QStringList lines;
    {
        // Every printing of results has to wait until this scope ends; a line printed inside it
        // would go to standard error.
        LibraryOutputToStderr progress;
        // The getters below take only a day number, so the year and place they answer for come
        // from this call, which must run first.
        library.calculateYear(year, *lat, *lon, *zone);
        const StringTables strings = StringTables::english();
        // Day 3 is 1 January and day 34 is 1 February. A common year ends at 367, a leap year at
        // 368.
        for (int n = 3; n < 3 + january1.daysInYear(); ++n) {
            const QDate date = january1.addDays(n - 3);
            const DayRecord r = library.getbasic(n);
            const int paran = library.getparan(n);
            QList<int> events;
            // Event positions count from 1, so the last one equals eventCount.
            for (int p = 1; p <= r.eventCount; ++p) events << library.getevent(n, p);
            lines << (csv ? csvLine(date, n, r, paran, events) : dayLine(date, r, paran, events, strings));
        }
    }
    // By now each record has been turned into text in lines, so nothing printed below needs the
    // library.
    library.unload();

    if (csv)
        print(QStringLiteral("date,n,tithi,yoga,naksatra,masa,weekday,fast,faste,eventCount,"
                             "sunrise,sunset,moonrise,moonset,muhurta,paran,events"));
    for (const QString& line : lines) print(line);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Kirevan"));
    // This must follow the application object, whose constructor sets the C library's locale from
    // the environment on Unix and would undo it.
    std::setlocale(LC_NUMERIC, "C");  // "%.17g" writes a point in every locale

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("sun")) return sunCommand(args);
    if (command == QLatin1String("next")) return nextCommand(args);
    if (command == QLatin1String("almanac")) return almanacCommand(args);
    return usage();
}
