// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli export: the calendar page of a month or a year, as the
// calendar window writes it for printing (or, with --mail, for a mail), for
// the stored location and options, or a place given.

#include <QLocale>
#include <cstdio>

#include "cli/arguments.h"
#include "cli/calendar_period.h"
#include "cli/commands.h"
#include "cli/library_output.h"
#include "cli/output.h"
#include "cli/place_options.h"
#include "cli/run_command.h"
#include "cli/stored_settings.h"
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

// Turns the parsed options into one calendar page. The period and the file name are checked before
// any settings are read; then settings, strings and almanac tables are gathered into the sources
// ExportCalendar works from. A library that fails to load is reported and the export goes on, but
// an unusable folder or a failed export throws a Failure.
int run(const Arguments& args) {
    bool yearMode = false;
    const std::optional<QDate> month = calendarPeriod(args, yearMode);
    const bool mail = args.has("--mail");
    const QString out = args.value("--out").value_or(QString());
    // An absent --out and an empty one (--out=) both leave `out` empty, and empty means the
    // default file below. Without this check an empty name would silently go there.
    if (args.has("--out") && out.isEmpty()) refuse(QStringLiteral("--out needs a file name"));

    const SettingsModel model = settingsWithPlace(args, *month);
    const SettingsStore store;
    // The special days' names in the stored language, as the window writes them.
    const StringTables strings = storedStrings(model);
    AlmanacLibrary library;
    YearDataCache cache(library, model.main);
    const QDate today = QDate::currentDate();
    // The callback holds `model` by reference, so the model must outlive the cache. `today` is
    // copied, so every call uses the same date even if the run crosses midnight.
    cache.zoneHours = [&model, today] { return model.zoneOn(today); };
    if (library.load(programFolder())) {
        // Lives only for this block, so standard output is back to normal before the page or its
        // path is written there.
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
            throw Failure{QStringLiteral("%1 (%2)").arg(folder.error, folder.detail)};
        }
    }
    // A given name is passed on as it stands, "-" included; only the default path needs the folder
    // ensured above.
    const QString path = out.isEmpty() ? exportFilePath() : out;
    const ExportResult result =
        ExportCalendar(request, sources, path, out.isEmpty() ? ExportTarget::ExportFolder : ExportTarget::Output);
    // Comes before the result is checked, because a failed export leaves by the throw below.
    library.unload();
    if (!result.ok()) {
        const QString reason = result.reason.isEmpty() ? QString() : QStringLiteral(": ") + result.reason;
        // The three-argument arg() fills all places in one pass, so a path that itself contains
        // "%3" stays intact.
        throw Failure{QStringLiteral("%1 (%2)%3").arg(result.message, path, reason)};
    }
    if (out.isEmpty()) print(path);
    return 0;
}

}  // namespace

const Command& exportCommand() {
    static const Command command{
        "export",
        "the calendar page of a month or a year (HTML)",
        "Usage: kirevan-cli export (--month YYYY-MM | --year YYYY) [--mail] [--out FILE]\n"
        "                          [PLACE]\n",
        "The calendar page of a month or a year (1900 to 2100) as the calendar\n"
        "window exports it, for the stored options. Without --out it goes to the\n"
        "file the mail helper reads, whose path is printed.\n",
        [] {
            // Runs once, when the static is first built. The order of the pushes is the order in
            // the help.
            std::vector<Option> options = calendarPeriodOptions();
            options.push_back({"--mail", nullptr, "the page for a mail (the web site as a link)"});
            options.push_back({"--out", "FILE", "the file to write (- for standard output)", ValueKind::File});
            return options;
        }(),
        {&placeOptions()},
        0,
        ValueKind::Text,
        run,
    };
    return command;
}

}  // namespace kirevan::cli
