// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli: the tray program's answers on the console, from the same code
// and the same settings file.

#include <QCoreApplication>
#include <clocale>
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
                 "  kirevan-cli export (--month YYYY-MM | --year YYYY) [--mail] [--out FILE]\n"
                 "      the calendar page of a month or a year (1900 to 2100) as the calendar\n"
                 "      window exports it, for the stored location and options; --mail gives\n"
                 "      the page for a mail (the web site as a link); without --out it goes\n"
                 "      to the file the mail helper reads, whose path is printed\n");
    return kUsageError;
}

}  // namespace kirevan::cli

int main(int argc, char* argv[]) {
    using namespace kirevan::cli;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Kirevan"));
    std::setlocale(LC_NUMERIC, "C");  // "%.17g" writes a point in every locale

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("sun")) return sunCommand(args);
    if (command == QLatin1String("next")) return nextCommand(args);
    if (command == QLatin1String("almanac")) return almanacCommand(args);
    if (command == QLatin1String("export")) return exportCommand(args);
    return usage();
}
