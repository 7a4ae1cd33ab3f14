// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli export: the calendar page of a month or a year, as the
// calendar window writes it for printing (or, with --mail, for a mail), for
// the stored location and options.

#include <QLocale>
#include <cstdio>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/almanac/almanac_library.h"
#include "core/calendar/calendar_export.h"
#include "core/calendar/export_folder.h"
#include "core/calendar/month_navigation.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_store.h"
#include "core/text/string_tables.h"
#include "core/tray/web_addresses.h"

namespace kirevan::cli {
namespace {

int badArgument(const QString& what, const QString& argument) {
    std::fprintf(stderr, "kirevan-cli export: %s '%s'\n", what.toUtf8().constData(), argument.toUtf8().constData());
    return usage();
}

}  // namespace

int exportCommand(QStringList args) {
    std::optional<QDate> month;
    bool yearMode = false, mail = false;
    QString out;
    // Another place than the stored one: given whole, its name optional.
    std::optional<double> lat, lon, tz;
    std::optional<QString> name, country;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--lat") || option == QLatin1String("--lon") || option == QLatin1String("--tz")) {
            std::optional<double>& target = option == QLatin1String("--lat") ? lat : option == QLatin1String("--lon") ? lon : tz;
            if (target) return badArgument(QStringLiteral("option given twice"), option);
            if (args.isEmpty()) return badArgument(QStringLiteral("missing value after"), option);
            const QString value = args.takeFirst();
            target = option == QLatin1String("--lat") ? latitude(value) : option == QLatin1String("--lon") ? longitude(value) : zone(value);
            if (!target) return kUsageError;
            continue;
        }
        if (option == QLatin1String("--name") || option == QLatin1String("--country")) {
            std::optional<QString>& target = option == QLatin1String("--name") ? name : country;
            if (target) return badArgument(QStringLiteral("option given twice"), option);
            if (args.isEmpty()) return badArgument(QStringLiteral("missing value after"), option);
            target = args.takeFirst();
            continue;
        }
        if (option == QLatin1String("--mail")) {
            if (mail) return badArgument(QStringLiteral("option given twice"), option);
            mail = true;
            continue;
        }
        if (option != QLatin1String("--month") && option != QLatin1String("--year") &&
            option != QLatin1String("--out"))
            return badArgument(QStringLiteral("unknown argument"), option);
        if (args.isEmpty()) return badArgument(QStringLiteral("missing value after"), option);
        const QString value = args.takeFirst();
        if (option == QLatin1String("--out")) {
            if (!out.isEmpty()) return badArgument(QStringLiteral("option given twice"), option);
            if (value.isEmpty()) return badArgument(QStringLiteral("empty file name after"), option);
            out = value;
            continue;
        }
        if (month) return badArgument(QStringLiteral("give one of --month and --year, not"), option);
        yearMode = option == QLatin1String("--year");
        month = yearMode ? yearFromText(value) : monthFromText(value);
        if (!month)
            return badArgument(yearMode ? QStringLiteral("year not within 1900 to 2100:")
                                        : QStringLiteral("month not of the form YYYY-MM within 1900 to 2100:"),
                               value);
    }
    if (!month) {
        std::fprintf(stderr, "kirevan-cli export: give --month YYYY-MM or --year YYYY\n");
        return usage();
    }

    const int placeParts = int(lat.has_value()) + int(lon.has_value()) + int(tz.has_value());
    if (placeParts != 0 && placeParts != 3) {
        std::fprintf(stderr, "kirevan-cli export: a place is given with all of --lat, --lon and --tz\n");
        return usage();
    }
    if (placeParts == 0 && (name || country)) {
        std::fprintf(stderr, "kirevan-cli export: --name and --country go with --lat, --lon and --tz\n");
        return usage();
    }

    SettingsModel model = storedSettings();
    if (placeParts == 3) {
        model.main.Latitude = *lat;
        model.main.Longitude = *lon;
        model.main.TimeZone = *tz;
        // A zone given whole: the computer's daylight saving is not asked.
        model.ticks.untick(Item::AutoDaylightSaving1);
        if (name) model.main.LocationName = *name;
        if (country) model.main.CountryName = *country;
    }
    const SettingsStore store;
    // The special days' names in the stored language, as the window writes them.
    const StringTables strings = storedStrings(model);
    AlmanacLibrary library;
    YearDataCache cache(library, model.main);
    const QDate today = QDate::currentDate();
    cache.zoneHours = [&model, today] { return model.zoneOn(today); };
    if (library.load(programFolder())) {
        LibraryOutputToStderr progress;
        cache.LoadYearTables(month->year(), true);
    } else {
        // As in the window: without the library the page has no special days.
        std::fprintf(stderr, "%s%s", library.errorMessage().toUtf8().constData(),
                     library.detail().toUtf8().constData());
    }

    const CalendarSources sources = calendarSources(model, strings, cache);
    const ExportRequest request{*month, yearMode, !mail, WebSites::read(store).software, QLocale()};
    if (out.isEmpty()) {
        const ExportFolder folder = ensureExportFolder();
        if (!folder.ok()) {
            std::fprintf(stderr, "kirevan-cli export: %s (%s)\n", folder.error.toUtf8().constData(),
                         folder.detail.toUtf8().constData());
            return 1;
        }
    }
    const QString path = out.isEmpty() ? exportFilePath() : out;
    const ExportResult result =
        ExportCalendar(request, sources, path, out.isEmpty() ? ExportTarget::ExportFolder : ExportTarget::Output);
    library.unload();
    if (!result.ok()) {
        const QString reason = result.reason.isEmpty() ? QString() : QStringLiteral(": ") + result.reason;
        std::fprintf(stderr, "kirevan-cli export: %s (%s)%s\n", result.message.toUtf8().constData(),
                     path.toUtf8().constData(), reason.toUtf8().constData());
        return 1;
    }
    if (out.isEmpty()) print(path);
    return 0;
}

}  // namespace kirevan::cli
