// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli: the tray program's answers on the console, from the same code
// and the same settings file.

#include <QCoreApplication>
#include <clocale>
#include <csignal>
#include <cstdio>

#include "cli/cli_support.h"
#include "cli/commands.h"

namespace kirevan::cli {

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
                 "      field of the library's day records\n"
                 "  kirevan-cli location\n"
                 "      the location in force: name, country, coordinates, zone, daylight saving\n"
                 "  kirevan-cli location --site NAME [--country COUNTRY] [--dst]\n"
                 "      makes a place of the shipped site list the location in force (the first\n"
                 "      of that exact name, in COUNTRY when given); --dst: daylight saving is on\n"
                 "  kirevan-cli location --custom NAME --lat LAT --lon LON --tz TZ [--dst]\n"
                 "                      [--country COUNTRY]\n"
                 "      makes a place of your own the location in force and adds it to your\n"
                 "      custom list; LAT -75..75, LON -180..180 (north, east positive), TZ -12..12\n"
                 "  kirevan-cli places [--country COUNTRY] [--search TEXT] [--custom]\n"
                 "      the places of the site list (or of your custom list), tab-separated:\n"
                 "      name, country, latitude, longitude, zone\n"
                 "  COUNTRY is a country name as listed, or its two-letter code. A running\n"
                 "  Kirevan takes up a new location at once.\n"
                 "  kirevan-cli export (--month YYYY-MM | --year YYYY) [--mail] [--out FILE]\n"
                 "                    [--lat LAT --lon LON --tz TZ [--name NAME] [--country NAME]]\n"
                 "      the calendar page of a month or a year (1900 to 2100) as the calendar\n"
                 "      window exports it, for the stored location and options; --mail gives\n"
                 "      the page for a mail (the web site as a link); without --out it goes\n"
                 "      to the file the mail helper reads, whose path is printed; --lat, --lon\n"
                 "      and --tz give another place (TZ with its daylight-saving hour)\n"
                 "  kirevan-cli ics (--month YYYY-MM | --year YYYY) [--out FILE]\n"
                 "      the sunrise and sunset ceremonies of a month or a year (1900 to 2100) as\n"
                 "      a calendar file (iCalendar) for calendar apps, for the stored location\n"
                 "      and options, with an alarm when the reminder is on; without --out it\n"
                 "      goes to standard output\n");
    return kUsageError;
}

namespace {

int dispatch(QStringList args) {
    if (args.isEmpty()) return usageError(QStringLiteral("a command is needed"));
    const QString command = args.takeFirst();
    if (command == QLatin1String("sun")) return sunCommand(args);
    if (command == QLatin1String("next")) return nextCommand(args);
    if (command == QLatin1String("almanac")) return almanacCommand(args);
    if (command == QLatin1String("location")) return locationCommand(args);
    if (command == QLatin1String("places")) return placesCommand(args);
    if (command == QLatin1String("export")) return exportCommand(args);
    if (command == QLatin1String("ics")) return icsCommand(args);
    return usageError(QStringLiteral("unknown command '%1'").arg(command));
}

}  // namespace
}  // namespace kirevan::cli

int main(int argc, char* argv[]) {
    using namespace kirevan::cli;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Kirevan"));
    std::setlocale(LC_NUMERIC, "C");  // "%.17g" writes a point in every locale
    std::signal(SIGPIPE, SIG_IGN);     // a closed pipe fails the write, reported as such
    std::signal(SIGXFSZ, SIG_IGN);     // so does a file-size limit

    const QStringList args = QCoreApplication::arguments().mid(1);
    return runCommand([&] { return dispatch(args); });
}
