// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli's help and version texts, and the guess at a mistyped command.

#include "cli/help.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

#include "cli/cli_support.h"

namespace kirevan::cli {
namespace {

const char* const kPlaceHelp =
    "Place (the stored location when none is given; nothing is stored):\n"
    "  --site NAME        a place of the site list or of your custom list\n"
    "  --country COUNTRY  the site's country, when a name is in several\n"
    "  --lat LAT --lon LON\n"
    "                     decimal degrees, north and east positive, or as the\n"
    "                     lists write them: 27N42, 85E19 (seconds after a point)\n"
    "  --tz ZONE          hours east of UT with daylight saving (5.75), or an\n"
    "                     offset (+05:45); --zone NAME: a zone of the system's\n"
    "                     database (Europe/Berlin), daylight saving following\n"
    "                     it on each date. Needed with --lat, else optional\n"
    "  --name TEXT        the place's name in the output\n";

const char* const kFormatHelp =
    "  --format FORMAT    text (for people, the default), tsv or json\n"
    "  --json             the same as --format json\n";

struct CommandHelp {
    const char* name;
    const char* summary;
    const char* text;
    bool place;
    bool format;
};

const CommandHelp kCommands[] = {
    {"sun", "sunrise and sunset of a date or a range of dates",
     "Usage: kirevan-cli sun [DATE | --month YYYY-MM | --year YYYY | --from DATE --to DATE]\n"
     "                       [PLACE] [--accuracy 0|1] [--format FORMAT]\n"
     "       kirevan-cli sun DATE LAT LON TZ [ACCURACY]\n"
     "The sunrise and sunset (the ceremony times) of each date, one line a date:\n"
     "today by default, DATE (YYYY-MM-DD), a month, a year or the dates from\n"
     "--from to --to (at most 100 years). Local times carry their UTC offset.\n"
     "  --accuracy 0|1     times to the second (0, the default) or to the minute\n"
     "The second form is the sun engine's raw answer for scripts that used it:\n"
     "the times as hours*100+minutes with fraction, then as clock times.\n",
     true, true},
    {"next", "the next ceremony, now or at a given local time",
     "Usage: kirevan-cli next [--at \"YYYY-MM-DD HH:MM:SS\"] [PLACE] [--format FORMAT]\n"
     "The next sunrise, sunset and ceremony as seen now (or at the local time of\n"
     "--at), and the tray menu's captions in the stored language.\n",
     true, true},
    {"almanac", "a year of the lunar calendar",
     "Usage: kirevan-cli almanac YEAR [PLACE] [--csv | --format FORMAT]\n"
     "The lunar calendar of YEAR (1 to 9999) from the almanac library, one line a\n"
     "day: date, weekday, lunar day, lunar month, fast code, the window to break a\n"
     "fast and the day's event codes.\n"
     "  --csv              every field of the library's day records, comma-separated\n",
     true, true},
    {"location", "show the location in force, or store a new one",
     "Usage: kirevan-cli location [--format FORMAT]\n"
     "       kirevan-cli location --site NAME [--country COUNTRY] [--dst]\n"
     "       kirevan-cli location --custom NAME --lat LAT --lon LON --tz TZ [--dst]\n"
     "                            [--country COUNTRY]\n"
     "Without options: the location in force. --site stores a place of the site\n"
     "list as the location; --custom stores a place of your own (LAT -75..75,\n"
     "LON -180..180, TZ -12..12 hours) and adds it to your custom list. --dst:\n"
     "daylight saving is on. A running Kirevan takes up a new location at once.\n",
     false, true},
    {"places", "the places of the site list or of your custom list",
     "Usage: kirevan-cli places [--country COUNTRY] [--search TEXT] [--custom]\n"
     "                          [--format FORMAT]\n"
     "The places of the site list (or of your custom list): name, country,\n"
     "latitude, longitude and zone, tab-separated, as the lists write them.\n"
     "COUNTRY is a country name as listed, or its two-letter code.\n",
     false, true},
    {"export", "the calendar page of a month or a year (HTML)",
     "Usage: kirevan-cli export (--month YYYY-MM | --year YYYY) [--mail] [--out FILE]\n"
     "                          [PLACE]\n"
     "The calendar page of a month or a year (1900 to 2100) as the calendar\n"
     "window exports it, for the stored options. --mail gives the page for a mail\n"
     "(the web site as a link). Without --out it goes to the file the mail helper\n"
     "reads, whose path is printed.\n",
     true, false},
    {"ics", "the ceremonies of a month or a year as a calendar file",
     "Usage: kirevan-cli ics (--month YYYY-MM | --year YYYY) [--out FILE] [PLACE]\n"
     "Every sunrise and sunset ceremony of a month or a year (1900 to 2100) as an\n"
     "iCalendar file for calendar apps, with an alarm when the reminder is on.\n"
     "Without --out it goes to standard output.\n",
     true, false},
    {"help", "the help of kirevan-cli or of a command", "Usage: kirevan-cli help [COMMAND]\n", false, false},
};

const CommandHelp* find(const QString& name) {
    for (const CommandHelp& c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

int editDistance(const QString& a, const QString& b) {
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j) row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min(
                {above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

}  // namespace

const QStringList& commandNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const CommandHelp& c : kCommands) n << QLatin1String(c.name);
        return n;
    }();
    return names;
}

void printHelp(const QString& command) {
    if (const CommandHelp* c = find(command)) {
        QString text = QLatin1String(c->text);
        if (c->place || c->format) text += QLatin1String("\n");
        if (c->place) text += QLatin1String(kPlaceHelp);
        if (c->format) text += (c->place ? QString() : QStringLiteral("Output:\n")) + QLatin1String(kFormatHelp);
        text += QLatin1String("\nThe manual page kirevan-cli(1) describes every field.\n");
        printBytes(text.toUtf8());
        return;
    }
    QString text = QStringLiteral(
        "Usage: kirevan-cli COMMAND [OPTIONS]\n"
        "Kirevan's ceremony times, places and lunar calendar on the console, from the\n"
        "same code and the same settings as the tray program.\n\n"
        "Commands:\n");
    for (const CommandHelp& c : kCommands) text += QString::asprintf("  %-10s %s\n", c.name, c.summary);
    text += QStringLiteral(
        "\n"
        "  -h, --help       this help; 'kirevan-cli COMMAND --help' for a command's\n"
        "  -V, --version    the version\n\n"
        "Examples:\n"
        "  kirevan-cli next\n"
        "  kirevan-cli sun --year 2027 --site Kathmandu --format tsv\n"
        "  kirevan-cli sun 2027-03-20 --lat 52.52 --lon 13.40 --zone Europe/Berlin --json\n\n"
        "Exit status: 0 done, 1 a file or the output could not be read or written,\n"
        "2 a bad command line. See kirevan-cli(1).\n");
    printBytes(text.toUtf8());
}

void printVersion() {
    printBytes(QStringLiteral("kirevan-cli (Kirevan) %1\n"
                              "License GPL-3.0-or-later: GNU GPL version 3 or later.\n"
                              "This is free software: you are free to change and redistribute it.\n"
                              "There is NO WARRANTY, to the extent permitted by law.\n")
                   .arg(QCoreApplication::applicationVersion())
                   .toUtf8());
}

QString nearestCommand(const QString& typed) {
    QString best;
    int bestDistance = 3;  // two edits at most, and fewer than the word is long
    for (const CommandHelp& c : kCommands) {
        const QString name = QLatin1String(c.name);
        int d = editDistance(typed, name);
        if (name.startsWith(typed, Qt::CaseInsensitive) && typed.size() >= 2) d = std::min(d, 1);
        if (d < bestDistance && d < name.size() - 1) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace kirevan::cli
