// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli location: the location in force, or a new one stored as the
// location dialog's Save stores it, for people who set Kirevan up from a
// terminal and for scripts.

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <cmath>
#include <cstdio>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/output.h"
#include "cli/output_format.h"
#include "cli/place_options.h"
#include "cli/run_command.h"
#include "cli/site_lookup.h"
#include "cli/stored_settings.h"
#include "cli/time_text.h"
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

// Shows the stored location as text, JSON or tab-separated fields, or replaces it. With no store
// option, run only prints. Otherwise parse gathers the options, and storeSite or storeCustom fills
// its own record in the settings model, selects the matching tab and calls store. That applies and
// saves the location, tells a running instance and prints the outcome. Bad input ends in refuse
// and a failed write in a thrown Failure, so later steps rely on the earlier ones having
// succeeded.
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Writes the fewest digits that still read back as the same double, so 27.7 stays 27.7 and does
// not become 27.699999999999999.
QString shortest(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

QString yesNo(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// The parts are not padded: 27, 5, 0 and N give 27°5'0"N.
QString dms(int degrees, int minutes, int seconds, char hemisphere) {
    return QStringLiteral("%1\u00b0%2'%3\"%4").arg(degrees).arg(minutes).arg(seconds).arg(QLatin1Char(hemisphere));
}

// Decimal coordinates come from model.main, while degrees, zone and daylight saving come from the
// active record. The two agree only once a changed record has been applied, as store does before
// it calls this.
void printLocation(const SettingsModel& model, Format format = Format::Text) {
    const LocationRecord& r = model.activeRecord();
    const QDate today = QDate::currentDate();
    // Hemisphere code 1 means south for a latitude and west for a longitude; any other value shows
    // as north or east.
    const QString latitudeDms = dms(r.latDegrees, r.latMinutes, r.latSeconds, r.latHemisphere == 1 ? 'S' : 'N');
    const QString longitudeDms = dms(r.lonDegrees, r.lonMinutes, r.lonSeconds, r.lonHemisphere == 1 ? 'W' : 'E');
    const bool automatic = model.ticks.ticked(Item::AutoDaylightSaving1);
    const QString tab = model.selectedTab == BuiltInTab ? QStringLiteral("Built-in") : QStringLiteral("Custom");
    if (format == Format::Json) {
        // Coordinates and zones stay JSON numbers and the two switches JSON booleans; only the
        // offset for today is text.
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
        // One line of seven columns without a header, so scripts find a value by its position.
        // Reordering the columns or inserting one would break them.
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
    // ZoneToday is asked for today's date and can therefore differ from TimeZone above;
    // UtcOffsetToday gives the same value in its other notation.
    printField(QStringLiteral("ZoneToday"), shortest(model.zoneOn(today)));
    printField(QStringLiteral("Tab"), tab);
    printField(QStringLiteral("UtcOffsetToday"), offsetText(model.zoneOn(today)));
}

// How long a running Kirevan has to confirm that it takes up a new place.
constexpr int kReloadWithinMs = 4000;

// Stores the model's location; a running Kirevan is told to take it up.
void store(SettingsModel& model) {
    // The callers change only a record and the selected tab, so the model has to be brought up to
    // date before it is saved and printed.
    ApplyLocation(model);
    try {
        // The settings object lives only inside the try block, so it is already destroyed when the
        // running instance is told to reload.
        SettingsStore settings;
        SaveLocation(settings, model);
    } catch (const SettingsWriteError& e) {
        // Throwing here skips both the reload message and the printout, so a location that was not
        // saved is never announced.
        throw Failure{e.message()};
    }
    // The place is stored either way; a running tray that did not confirm
    // taking it up (stuck, its queue full for seconds) is named.
    if (tellInstance(InstanceWord::Reload, kReloadWithinMs) == InstanceReply::NoAnswer)
        std::fprintf(stderr, "kirevan-cli: warning: %s\n",
                     qPrintable(StringTables::english().text(Text::ReloadNotTaken)));
    // Uses the default text format, since run refuses format options together with storing.
    printLocation(model);
}

// The flags record that an option was present, which its text cannot show: --site with an empty
// name has siteGiven set and site empty. The numbers are optionals because 0 is a real latitude,
// longitude and zone.
struct LocationArguments {
    QString site, custom, country;
    std::optional<double> lat, lon, zone;
    bool dst = false;
    bool siteGiven = false, customGiven = false, countryGiven = false;
};

// A number option as the lists write it too (27N42, 85E19, which would read
// as numbers), and a zone as +05:45.
std::optional<double> numberOption(const Arguments& args, const char* option, const char* what) {
    const std::optional<QString> text = args.value(option);
    if (!text) return std::nullopt;
    const QLatin1String name(option);
    std::optional<double> v =
        name == QLatin1String("--tz") ? offsetHours(*text) : listCoordinate(*text, name == QLatin1String("--lat"));
    // Only what the special readers leave empty is tried as a plain number. The reverse order
    // would take 85E19 as 85 times ten to the 19th.
    if (!v) v = number(*text);
    if (!v)
        refuse(QStringLiteral("%1 %2: not a number (the %3, with a point for decimals)")
                   .arg(name, quoted(*text), QLatin1String(what)));
    return v;
}

// Converts all the numbers before run checks which options go together, so a malformed --lat is
// reported as such even beside --site, where it would be refused anyway.
LocationArguments parse(const Arguments& args) {
    LocationArguments a;
    a.siteGiven = args.has("--site");
    a.customGiven = args.has("--custom");
    a.countryGiven = args.has("--country");
    a.site = args.value("--site").value_or(QString());
    a.custom = args.value("--custom").value_or(QString());
    a.country = args.value("--country").value_or(QString());
    a.lat = numberOption(args, "--lat", "latitude in degrees");
    a.lon = numberOption(args, "--lon", "longitude in degrees");
    a.zone = numberOption(args, "--tz", "time zone in hours");
    a.dst = args.has("--dst");
    return a;
}

int storeSite(const LocationArguments& a) {
    const CountryList countries = shippedCountries();
    // Stays -1 when no country was given; the search then covers all countries, and the name comes
    // from the site found.
    int country = -1;
    if (a.countryGiven) {
        country = countryIndex(countries, a.country);
        if (country < 0) refuse(QStringLiteral("unknown country ") + quoted(a.country));
    }
    const QList<SiteMatch> found = sitesNamed(
        a.site, country >= 0 ? countries.rows()[country].code : QLatin1String(kAllCountriesCode), false, false);
    // A name that fits several sites is refused with a message built from the matches, because
    // picking one could store the wrong place. Past the next check there is exactly one match.
    if (found.size() > 1) refuse(severalSitesMessage(QStringLiteral("--site"), a.site, found, countries));
    if (found.isEmpty()) {
        QString message = QStringLiteral("unknown site ") + quoted(a.site);
        if (country >= 0) message += QStringLiteral(" in ") + countries.rows()[country].name;
        refuse(message + QStringLiteral(" (kirevan-cli places --search TEXT lists the sites)"));
    }

    SettingsModel model = storedSettings();
    // A reference into the model, so the assignments below change what store saves.
    LocationRecord& r = model.BuiltInRecord;
    // The country and daylight saving are set after the load, so they stand whatever it puts into
    // the record.
    LoadBuiltInSite(found.first().row, r);
    // A country typed as a code or in other spelling is stored under the name of its row in the
    // list.
    r.country = country >= 0 ? countries.rows()[country].name : countryNameOfCode(countries, found.first().row.country);
    r.dstActive = a.dst;
    // The tab has to follow the record that was filled, or the other record would remain the
    // selected one.
    model.selectedTab = BuiltInTab;
    store(model);
    return 0;
}

// Checks every value before the custom list is opened, so refused input leaves both the list and
// the settings untouched.
int storeCustom(const LocationArguments& a) {
    // This tests whether the options were given, not their values, so --lat 0 on the equator
    // passes.
    if (!a.lat || !a.lon || !a.zone) refuse(QStringLiteral("--custom needs --lat, --lon and --tz"));
    // Surrounding blanks are dropped before the checks, so a name of blanks alone counts as empty
    // and blanks do not use up the permitted length.
    const QString name = a.custom.trimmed();
    if (name.isEmpty()) refuse(QStringLiteral("--custom needs a place name"));
    if (name.size() > LocationRecord::kMaxNameLength)
        refuse(QStringLiteral("--custom %1: a place name has at most %2 characters")
                   .arg(quoted(name))
                   .arg(LocationRecord::kMaxNameLength));
    // The name is compared with its cleaned form and refused when they differ, so the user never
    // gets a silently altered name.
    if (withoutControlCharacters(name) != name)
        refuse(QStringLiteral("--custom: a place name cannot hold control characters"));
    if (std::fabs(*a.lat) > 75)
        refuse(QStringLiteral("--lat %1: the latitude must lie between -75 and 75").arg(shortest(*a.lat)));
    // Unlike the latitude and zone limits, this one excludes its end: 179.99 passes and 180 does
    // not, whereas a latitude of 75 and a zone of 12 are accepted.
    if (std::fabs(*a.lon) >= 180)
        refuse(QStringLiteral("--lon %1: the longitude must lie between -180 and 180").arg(shortest(*a.lon)));
    if (std::fabs(*a.zone) > 12)
        refuse(QStringLiteral("--tz %1: the time zone must lie between -12 and 12").arg(shortest(*a.zone)));

    const CountryList countries = shippedCountries();
    // The default is settled in steps: the first row's name, or Any for an empty list, then the
    // row for all countries if there is one. A given --country replaces either.
    QString country = countries.isEmpty() ? QStringLiteral("Any") : countries.rows().first().name;
    if (const int any = countryIndex(countries, QLatin1String(kAllCountriesCode)); any >= 0)
        country = countries.rows()[any].name;
    if (a.countryGiven) {
        const int i = countryIndex(countries, a.country);
        if (i < 0) refuse(QStringLiteral("unknown country ") + quoted(a.country));
        country = countries.rows()[i].name;
    }

    CustomList list;
    // Opening the list comes before the settings are read or changed, so a list that cannot be
    // opened ends the command with nothing stored.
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

// This table does two jobs: it declares the options and, through hasAny in run, decides between
// showing and storing. An option added here therefore makes the command store. As a
// namespace-level object it is built before main, so locationCommand must not be called from
// another file's static initializer.
const std::vector<Option> kStoreOptions = {
    {"--site", "NAME", "store a place of the site list (its exact name)", ValueKind::Site},
    {"--custom", "NAME", "store a place of your own and add it to your custom list"},
    {"--country", "COUNTRY", "the site's country, or that of your place (name or code)"},
    {"--lat", "LAT", "your place's latitude, -75 to 75 (degrees, or 27N42)"},
    {"--lon", "LON", "your place's longitude, -180 to 180 (degrees, or 85E19)"},
    {"--tz", "HOURS", "your place's zone, -12 to 12 hours (5.75, or +05:45)", ValueKind::Choice,
     "-12 -11 -10 -9.5 -9 -8 -7 -6 -5 -4 -3.5 -3 -2 -1 0 1 2 3 3.5 4 4.5 5 5.5 5.75 6 6.5 7 8 8.75 9 9.5 10 10.5 11 "
     "12"},
    {"--dst", nullptr, "daylight saving is on"},
};

// Chooses between showing, storing a listed site and storing a custom place, and refuses mixtures
// before either store function runs.
int run(const Arguments& args) {
    // Without a place to store the location is shown, in the format asked.
    if (!args.hasAny(kStoreOptions)) {
        printLocation(storedSettings(), outputFormat(args));
        return 0;
    }
    if (args.hasAny(formatOptions().options))
        refuse(QStringLiteral("--format and --json go with showing the location, not with storing one"));
    const LocationArguments a = parse(args);
    // Equal flags mean both or neither. With --lat alone both are false, so that is refused here
    // too.
    if (a.siteGiven == a.customGiven) refuse(QStringLiteral("give either --site NAME or --custom NAME"));
    if (a.siteGiven) {
        // The site's own row supplies these values, so accepting them would mean ignoring what the
        // user typed. --country and --dst remain allowed in both forms.
        if (a.lat || a.lon || a.zone)
            refuse(QStringLiteral("--site takes its coordinates and zone from the site list"));
        return storeSite(a);
    }
    return storeCustom(a);
}

}  // namespace

// Built once on the first call with its own copy of kStoreOptions; the format options are linked
// by address, so formatOptions must return an object that outlives this one.
const Command& locationCommand() {
    static const Command command{
        "location",
        "show the location in force, or store a new one",
        "Usage: kirevan-cli location [--format FORMAT]\n"
        "       kirevan-cli location --site NAME [--country COUNTRY] [--dst]\n"
        "       kirevan-cli location --custom NAME --lat LAT --lon LON --tz TZ [--dst]\n"
        "                            [--country COUNTRY]\n",
        "Without options: the location in force. --site stores a place of the site\n"
        "list as the location; --custom stores a place of your own and adds it to\n"
        "your custom list. A running Kirevan takes up a new location at once.\n",
        kStoreOptions,
        {&formatOptions()},
        0,
        ValueKind::Text,
        run,
    };
    return command;
}

}  // namespace kirevan::cli
