// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli location: the location in force, or a new one stored as the
// location dialog's Save stores it, for people who set Kirevan up from a
// terminal and for scripts. kirevan-cli places: the places of the lists.

#include <QDate>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <cmath>
#include <cstdio>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/place_options.h"
#include "core/ipc/instance_socket.h"
#include "core/location/country_list.h"
#include "core/location/custom_list.h"
#include "core/location/decimal_degrees.h"
#include "core/location/site_list.h"
#include "core/location/site_record.h"
#include "core/settings/settings_store.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {
namespace {

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

CountryList shippedCountries() {
    return CountryList::load(QDir(programFolder()).filePath(QStringLiteral("countrylist.csv")));
}

// A country by its NAME (exact, then in any letter case) or its CODE.
int countryIndex(const CountryList& countries, const QString& text) {
    const int exact = countries.indexOfName(text);
    if (exact >= 0) return exact;
    const QList<CountryList::Country>& rows = countries.rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].name.compare(text, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].code.compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Country NAMEs by upper-cased CODE: a list row names its country by CODE.
QHash<QString, QString> countryNamesByCode(const CountryList& countries) {
    QHash<QString, QString> names;
    for (const CountryList::Country& c : countries.rows()) names.insert(c.code.toUpper(), c.name);
    return names;
}

QString countryNameOfCode(const QHash<QString, QString>& names, const QString& code) {
    return names.value(code.toUpper(), code);
}

QList<SiteRow> shippedSites() { return readSiteList(QDir(programFolder()).filePath(QStringLiteral("sitelist.csv"))); }

QString shortest(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

QString yesNo(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

QString dms(int degrees, int minutes, int seconds, char hemisphere) {
    return QStringLiteral("%1\u00b0%2'%3\"%4").arg(degrees).arg(minutes).arg(seconds).arg(QLatin1Char(hemisphere));
}

void printLocation(const SettingsModel& model, Format format = Format::Text) {
    const LocationRecord& r = model.activeRecord();
    const QDate today = QDate::currentDate();
    const QString latitudeDms = dms(r.latDegrees, r.latMinutes, r.latSeconds, r.latHemisphere == 1 ? 'S' : 'N');
    const QString longitudeDms = dms(r.lonDegrees, r.lonMinutes, r.lonSeconds, r.lonHemisphere == 1 ? 'W' : 'E');
    const bool automatic = model.ticks.ticked(Item::AutoDaylightSaving1);
    const QString tab = model.selectedTab == BuiltInTab ? QStringLiteral("Built-in") : QStringLiteral("Custom");
    if (format == Format::Json) {
        printJson(QJsonObject{{QStringLiteral("name"), model.main.LocationName},
                              {QStringLiteral("country"), model.main.CountryName},
                              {QStringLiteral("latitude"), model.main.Latitude},
                              {QStringLiteral("longitude"), model.main.Longitude},
                              {QStringLiteral("latitudeDMS"), latitudeDms},
                              {QStringLiteral("longitudeDMS"), longitudeDms},
                              {QStringLiteral("zoneHours"), r.zoneHours},
                              {QStringLiteral("dst"), r.dstActive},
                              {QStringLiteral("timeZone"), model.main.TimeZone},
                              {QStringLiteral("autoDaylightSaving"), automatic},
                              {QStringLiteral("utcOffsetToday"), offsetText(model.zoneOn(today))},
                              {QStringLiteral("list"), model.selectedTab == BuiltInTab ? QStringLiteral("built-in")
                                                                                       : QStringLiteral("custom")}});
        return;
    }
    if (format == Format::Tsv) {
        print(QStringList{tsvField(model.main.LocationName), tsvField(model.main.CountryName),
                          shortest(model.main.Latitude), shortest(model.main.Longitude), zoneText(r.zoneHours),
                          yesNo(r.dstActive), offsetText(model.zoneOn(today))}
                  .join(QLatin1Char('\t')));
        return;
    }
    printField(QStringLiteral("LocationName"), model.main.LocationName);
    printField(QStringLiteral("CountryName"), model.main.CountryName);
    printField(QStringLiteral("Latitude"), shortest(model.main.Latitude));
    printField(QStringLiteral("Longitude"), shortest(model.main.Longitude));
    printField(QStringLiteral("LatitudeDMS"), latitudeDms);
    printField(QStringLiteral("LongitudeDMS"), longitudeDms);
    printField(QStringLiteral("ZoneHours"), zoneText(r.zoneHours));
    printField(QStringLiteral("DST"), yesNo(r.dstActive));
    printField(QStringLiteral("TimeZone"), shortest(model.main.TimeZone));
    // With daylight saving from the computer's clock, today's zone may differ.
    printField(QStringLiteral("AutoDaylightSaving"), yesNo(automatic));
    printField(QStringLiteral("ZoneToday"), shortest(model.zoneOn(today)));
    printField(QStringLiteral("Tab"), tab);
    printField(QStringLiteral("UtcOffsetToday"), offsetText(model.zoneOn(today)));
}

// How long a running Kirevan has to confirm that it takes up a new place.
constexpr int kReloadWithinMs = 4000;

// Stores the model's location; a running Kirevan is told to take it up.
void store(SettingsModel& model) {
    ApplyLocation(model);
    try {
        SettingsStore settings;
        SaveLocation(settings, model);
    } catch (const SettingsWriteError& e) {
        throw Failure{e.message()};
    }
    // The place is stored either way; a running tray that did not confirm
    // taking it up (stuck, its queue full for seconds) is named.
    if (tellInstance(InstanceWord::Reload, kReloadWithinMs) == InstanceReply::NoAnswer)
        std::fprintf(stderr, "kirevan-cli: warning: %s\n",
                     qPrintable(StringTables::english().text(Text::ReloadNotTaken)));
    printLocation(model);
}

struct LocationArguments {
    QString site, custom, country;
    std::optional<double> lat, lon, zone;
    bool dst = false;
    bool siteGiven = false, customGiven = false, countryGiven = false;
};

// The arguments, or the message that refuses them.
std::optional<QString> parse(QStringList args, LocationArguments& a) {
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--dst")) {
            if (a.dst) return QStringLiteral("--dst is given twice");
            a.dst = true;
            continue;
        }
        struct Text {
            const char* name;
            QString* value;
            bool* given;
        };
        const Text texts[] = {{"--site", &a.site, &a.siteGiven},
                              {"--custom", &a.custom, &a.customGiven},
                              {"--country", &a.country, &a.countryGiven}};
        struct Number {
            const char* name;
            std::optional<double>* value;
            const char* what;
        };
        const Number numbers[] = {{"--lat", &a.lat, "latitude in degrees"},
                                  {"--lon", &a.lon, "longitude in degrees"},
                                  {"--tz", &a.zone, "time zone in hours"}};
        bool known = false;
        for (const Text& t : texts) {
            if (option != QLatin1String(t.name)) continue;
            known = true;
            if (*t.given) return option + QStringLiteral(" is given twice");
            if (args.isEmpty()) return option + QStringLiteral(" needs a value");
            *t.value = args.takeFirst();
            *t.given = true;
        }
        for (const Number& n : numbers) {
            if (option != QLatin1String(n.name)) continue;
            known = true;
            if (n.value->has_value()) return option + QStringLiteral(" is given twice");
            if (args.isEmpty()) return option + QStringLiteral(" needs a value");
            const QString text = args.takeFirst();
            // The lists' own forms too (27N42, 85E19, which would read as
            // numbers), and zones as +05:45.
            *n.value = option == QLatin1String("--tz") ? offsetHours(text)
                                                       : listCoordinate(text, option == QLatin1String("--lat"));
            if (!n.value->has_value()) *n.value = number(text);
            if (!n.value->has_value())
                return QStringLiteral("%1 %2: not a number (the %3, with a point for decimals)")
                    .arg(option, quoted(text), QLatin1String(n.what));
        }
        if (!known) return QStringLiteral("unknown argument ") + quoted(option);
    }
    return std::nullopt;
}

int storeSite(const LocationArguments& a) {
    const CountryList countries = shippedCountries();
    int country = -1;
    if (a.countryGiven) {
        country = countryIndex(countries, a.country);
        if (country < 0) refuse(QStringLiteral("unknown country ") + quoted(a.country));
    }
    const QList<SiteRow> sites = shippedSites();
    const QList<int> candidates = country >= 0 ? FilterSites(sites, countries.rows()[country].code)
                                               : FilterSites(sites, QLatin1String(kAllCountriesCode));
    int found = -1;
    for (int row : candidates) {
        if (sites[row].name == a.site) {
            found = row;
            break;
        }
    }
    if (found < 0) {
        QString message = QStringLiteral("unknown site ") + quoted(a.site);
        if (country >= 0) message += QStringLiteral(" in ") + countries.rows()[country].name;
        refuse(message + QStringLiteral(" (kirevan-cli places --search TEXT lists the sites)"));
    }

    SettingsModel model = storedSettings();
    LocationRecord& r = model.BuiltInRecord;
    LoadBuiltInSite(sites[found], r);
    r.country = country >= 0 ? countries.rows()[country].name
                             : countryNameOfCode(countryNamesByCode(countries), sites[found].country);
    r.dstActive = a.dst;
    model.selectedTab = BuiltInTab;
    store(model);
    return 0;
}

int storeCustom(const LocationArguments& a) {
    if (!a.lat || !a.lon || !a.zone) refuse(QStringLiteral("--custom needs --lat, --lon and --tz"));
    const QString name = a.custom.trimmed();
    if (name.isEmpty()) refuse(QStringLiteral("--custom needs a place name"));
    if (name.size() > LocationRecord::kMaxNameLength)
        refuse(QStringLiteral("--custom %1: a place name has at most %2 characters")
                   .arg(quoted(name))
                   .arg(LocationRecord::kMaxNameLength));
    if (withoutControlCharacters(name) != name)
        refuse(QStringLiteral("--custom: a place name cannot hold control characters"));
    if (std::fabs(*a.lat) > 75)
        refuse(QStringLiteral("--lat %1: the latitude must lie between -75 and 75").arg(shortest(*a.lat)));
    if (std::fabs(*a.lon) >= 180)
        refuse(QStringLiteral("--lon %1: the longitude must lie between -180 and 180").arg(shortest(*a.lon)));
    if (std::fabs(*a.zone) > 12)
        refuse(QStringLiteral("--tz %1: the time zone must lie between -12 and 12").arg(shortest(*a.zone)));

    const CountryList countries = shippedCountries();
    QString country = countries.isEmpty() ? QStringLiteral("Any") : countries.rows().first().name;
    if (const int any = countryIndex(countries, QLatin1String(kAllCountriesCode)); any >= 0)
        country = countries.rows()[any].name;
    if (a.countryGiven) {
        const int i = countryIndex(countries, a.country);
        if (i < 0) refuse(QStringLiteral("unknown country ") + quoted(a.country));
        country = countries.rows()[i].name;
    }

    CustomList list;
    if (const QString error = list.open(); !error.isEmpty()) throw Failure{error};

    SettingsModel model = storedSettings();
    LocationRecord& r = model.CustomRecord;
    r.name = name;
    r.country = country;
    setCoordinates(r, *a.lat, *a.lon);
    r.zoneHours = zoneFieldValue(*a.zone);
    r.dstActive = a.dst;
    model.selectedTab = CustomTab;
    // The place joins the list first: a location whose list row could not
    // be written is not stored either.
    if (const CustomList::Change change = list.add(r, countries.codeOf(r.country)); !change.error.isEmpty())
        throw Failure{change.error};
    store(model);
    return 0;
}

}  // namespace

int locationCommand(const QStringList& args) {
    // Without --site or --custom the location is shown, in the format asked.
    bool onlyFormat = true;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--json") || args[i].startsWith(QLatin1String("--format="))) continue;
        if (args[i] == QLatin1String("--format") && i + 1 < args.size()) {
            ++i;
            continue;
        }
        onlyFormat = false;
    }
    if (onlyFormat) {
        printLocation(storedSettings(), outputFormat(Arguments(args, {kFormatOptions})));
        return 0;
    }
    LocationArguments a;
    if (const std::optional<QString> error = parse(args, a)) refuse(*error);
    if (a.siteGiven == a.customGiven) refuse(QStringLiteral("give either --site NAME or --custom NAME"));
    if (a.siteGiven) {
        if (a.lat || a.lon || a.zone)
            refuse(QStringLiteral("--site takes its coordinates and zone from the site list"));
        return storeSite(a);
    }
    return storeCustom(a);
}

int placesCommand(const QStringList& arguments) {
    QStringList args = arguments;
    QString country, search, formatText;
    bool countryGiven = false, searchGiven = false, custom = false, json = false, formatGiven = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--custom") && !custom) {
            custom = true;
        } else if (option == QLatin1String("--json") && !json) {
            json = true;
        } else if (option == QLatin1String("--format") && !formatGiven) {
            if (args.isEmpty()) refuse(option + QStringLiteral(" needs a value"));
            formatText = args.takeFirst();
            formatGiven = true;
        } else if ((option == QLatin1String("--country") && !countryGiven) ||
                   (option == QLatin1String("--search") && !searchGiven)) {
            if (args.isEmpty()) refuse(option + QStringLiteral(" needs a value"));
            (option == QLatin1String("--country") ? country : search) = args.takeFirst();
            (option == QLatin1String("--country") ? countryGiven : searchGiven) = true;
        } else {
            refuse(QStringLiteral("unknown or repeated argument ") + quoted(option));
        }
    }

    QStringList formatArgs;
    if (json) formatArgs << QStringLiteral("--json");
    if (formatGiven) formatArgs << QStringLiteral("--format") << formatText;
    const Format format = outputFormat(Arguments(formatArgs, {kFormatOptions}));

    const CountryList countries = shippedCountries();
    QString code = QLatin1String(kAllCountriesCode);
    if (countryGiven) {
        const int i = countryIndex(countries, country);
        if (i < 0) refuse(QStringLiteral("unknown country ") + quoted(country));
        code = countries.rows()[i].code;
    }
    QList<SiteRow> rows;
    if (custom) {
        CustomList list;
        if (const QString error = list.open(); !error.isEmpty()) throw Failure{error};
        rows = list.rows();
    } else {
        rows = shippedSites();
    }
    const QHash<QString, QString> names = countryNamesByCode(countries);
    QJsonArray list;
    for (int i : FilterSites(rows, code)) {
        const SiteRow& r = rows[i];
        if (searchGiven && !r.name.contains(search, Qt::CaseInsensitive)) continue;
        if (format != Format::Json) {
            print(QStringList{tsvField(r.name), tsvField(countryNameOfCode(names, r.country)), tsvField(r.lat),
                              tsvField(r.lon), tsvField(r.timezone)}
                      .join(QLatin1Char('\t')));
            continue;
        }
        // The decimal coordinates as the location dialog reads the row.
        SettingsModel place;
        (custom ? LoadCustomSite : LoadBuiltInSite)(r, place.BuiltInRecord);
        ApplyLocation(place);
        list.append(QJsonObject{{QStringLiteral("name"), r.name},
                                {QStringLiteral("country"), countryNameOfCode(names, r.country)},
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

}  // namespace kirevan::cli
