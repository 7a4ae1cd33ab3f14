// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli places: the places of the site list or of the custom list.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/output_format.h"
#include "cli/run_command.h"
#include "cli/site_lookup.h"
#include "cli/stored_settings.h"
#include "core/location/country_list.h"
#include "core/location/custom_list.h"
#include "core/location/site_list.h"
#include "core/location/site_record.h"

namespace kirevan::cli {
namespace {

// Country NAMEs by upper-cased CODE: a list row names its country by CODE,
// and a list has thousands of rows.
QHash<QString, QString> countryNamesByCode(const CountryList& countries) {
    // Keys are upper-cased here and again at the lookup in run, so a row that writes "us" still
    // finds the entry for "US". Of two countries with the same code the later name stays, because
    // insert replaces.
    QHash<QString, QString> names;
    for (const CountryList::Country& c : countries.rows()) names.insert(c.code.toUpper(), c.name);
    return names;
}

// Text and TSV rows are printed as they are found; JSON rows are gathered and printed as one array
// after the loop. Finding nothing is no failure: it gives an empty array or no lines, and returns
// 0.
int run(const Arguments& args) {
    const Format format = outputFormat(args);
    const bool custom = args.has("--custom");
    const std::optional<QString> search = args.value("--search");

    const CountryList countries = shippedCountries();
    // Without --country the code for every country stands, so the filter below needs no separate
    // case.
    QString code = QLatin1String(kAllCountriesCode);
    if (const std::optional<QString> country = args.value("--country")) {
        // The user may type a name or a code; the rows are then filtered by the code as the
        // country list spells it.
        const int i = countryIndex(countries, *country);
        if (i < 0) refuse(QStringLiteral("unknown country \"%1\"").arg(*country));
        code = countries.rows()[i].code;
    }
    QList<SiteRow> rows;
    if (custom) {
        CustomList list;
        // An error here leaves with the default exit code 1 of Failure, whereas an unknown country
        // above goes through refuse and ends with 2.
        if (const QString error = list.open(); !error.isEmpty()) throw Failure{error};
        rows = list.rows();
    } else {
        rows = shippedSites();
    }
    const QHash<QString, QString> names = countryNamesByCode(countries);
    // A code that the country list lacks is shown as the row writes it.
    const auto countryName = [&names](const QString& c) { return names.value(c.toUpper(), c); };
    QJsonArray list;
    for (int i : FilterSites(rows, code)) {
        const SiteRow& r = rows[i];
        // An empty TEXT is contained in every name, so it filters nothing.
        if (search && !r.name.contains(*search, Qt::CaseInsensitive)) continue;
        if (format != Format::Json) {
            print(QStringList{tsvField(r.name), tsvField(countryName(r.country)), tsvField(r.lat), tsvField(r.lon),
                              tsvField(r.timezone)}
                      .join(QLatin1Char('\t')));
            continue;
        }
        // The decimal coordinates as the location dialog reads the row.
        SettingsModel place;
        (custom ? LoadCustomSite : LoadBuiltInSite)(r, place.BuiltInRecord);
        // This has to come between the load of the record and the reading of place.main below. The
        // model is made anew for each row, so nothing carries over from the row before.
        ApplyLocation(place);
        list.append(QJsonObject{{QStringLiteral("name"), r.name},
                                {QStringLiteral("country"), countryName(r.country)},
                                {QStringLiteral("countryCode"), r.country},
                                {QStringLiteral("latitude"), place.main.Latitude},
                                {QStringLiteral("longitude"), place.main.Longitude},
                                {QStringLiteral("zoneHours"), place.BuiltInRecord.zoneHours},
                                {QStringLiteral("listLatitude"), r.lat},
                                {QStringLiteral("listLongitude"), r.lon}});
    }
    if (format == Format::Json) printJson(list);
    return 0;
}

}  // namespace

const Command& placesCommand() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const Command command{
        "places",
        "the places of the site list or of your custom list",
        "Usage: kirevan-cli places [--country COUNTRY] [--search TEXT] [--custom]\n"
        "                          [--format FORMAT]\n",
        "The places of the site list (or of your custom list): name, country,\n"
        "latitude, longitude and zone, tab-separated, as the lists write them.\n",
        {
            {"--country", "COUNTRY", "one country: its name as listed, or its two-letter code"},
            {"--search", "TEXT", "the places whose name holds TEXT, in any letter case"},
            {"--custom", nullptr, "your custom list instead of the site list"},
        },
        {&formatOptions()},
        0,
        ValueKind::Text,
        run,
    };
    return command;
}

}  // namespace kirevan::cli
