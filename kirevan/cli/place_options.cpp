// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/place_options.h"

#include <QDir>
#include <QTimeZone>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

#include "cli/numbers.h"
#include "cli/run_command.h"
#include "cli/site_lookup.h"
#include "cli/stored_settings.h"
#include "cli/time_text.h"
#include "cli/zone_names.h"
#include "core/location/country_list.h"
#include "core/location/site_record.h"

namespace kirevan::cli {

// Turns the place options of a command line into a settings model to compute with, and describes
// that model's place for the output. settingsWithPlace first checks which options go together,
// then parses the coordinates and the zone, and only then reads the stored settings. Over these it
// lays the site or the coordinates, then the name, then the zone. placeJson and zoneRuleText read
// the result back from the same model.
const char* const kZoneHourChoices =
    "-12 -11 -10 -9.5 -9 -8 -7 -6 -5 -4 -3.5 -3 -2 -1 0 1 2 3 3.5 4 4.5 5 5.5 5.75 6 6.5 7 8 8.75 9 9.5 10 10.5 11 "
    "12 12.75 13 13.75 14";

const OptionGroup& placeOptions() {
    static const OptionGroup group{
        "Place (the stored location when none is given; nothing is stored):",
        {
            {"--site", "NAME", "a place of the site list or of your custom list", ValueKind::Site},
            {"--country", "COUNTRY", "the site's country (its name or code), when a name is\nin several"},
            {"--lat", "LAT",
             "latitude in decimal degrees, north positive, or as the lists\nwrite it: 27N42 (seconds after a point)"},
            {"--lon", "LON", "longitude in decimal degrees, east positive, or as the lists\nwrite it: 85E19"},
            {"--tz", "HOURS",
             "hours east of UT with daylight saving (5.75), or an offset\n(+05:45); needed with --lat unless --zone is "
             "given",
             ValueKind::Choice, kZoneHourChoices},
            {"--zone", "NAME",
             "a zone of the system's database (Europe/Berlin, US/Eastern),\ndaylight saving following it on each date",
             ValueKind::ZoneName},
            {"--name", "TEXT", "the place's name in the output"},
        }};
    return group;
}

bool placeGiven(const Arguments& args) {
    // Walks the whole group, so an option added there counts as a place without a change here. A
    // name only relabels the stored place.
    for (const Option& o : placeOptions().options)
        if (args.has(o.name) && QLatin1String(o.name) != QLatin1String("--name")) return true;
    return false;
}

namespace {

QString quoted(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

double parseCoordinate(const QString& option, const QString& text, bool isLatitude) {
    const double limit = isLatitude ? 90 : 180;
    const QLatin1String what = isLatitude ? QLatin1String("latitude") : QLatin1String("longitude");
    // The lists' form first: "85E19" would read as a number too.
    std::optional<double> v = listCoordinate(text, isLatitude);
    if (!v) v = number(text);
    if (!v)
        refuse(QStringLiteral("%1 %2: not a %3 (decimal degrees, or as the lists write it: %4)")
                   .arg(option, quoted(text), what, isLatitude ? QLatin1String("27N42") : QLatin1String("85E19")));
    // "95" as a latitude is stopped here. So is "185E10" as a longitude: listCoordinate turns it
    // away as too large, and number then reads it as 185 times ten to the tenth.
    if (std::fabs(*v) > limit)
        refuse(QStringLiteral("%1 %2: the %3 must lie between -%4 and %4")
                   .arg(option, text, what, QString::number(limit)));
    return *v;
}

// The site of that name (exact, then in any letter case) in the shipped
// list or the user's list; the record is put on its tab of the model. A name
// that fits several places is refused with them.
bool takeSite(SettingsModel& model, const CountryList& countries, const QString& name,
              const std::optional<QString>& country) {
    QString code = QLatin1String(kAllCountriesCode);
    if (country) {
        const int i = countryIndex(countries, *country);
        if (i < 0) refuse(QStringLiteral("unknown country %1").arg(quoted(*country)));
        code = countries.rows()[i].code;
    }
    const QList<SiteMatch> matches = sitesNamed(name, code, true, true);
    // Left to settingsWithPlace, which words the message with the country when one was given.
    if (matches.isEmpty()) return false;
    if (matches.size() > 1) refuse(severalSitesMessage(QStringLiteral("--site"), name, matches, countries));
    const SiteMatch& m = matches.first();
    // A reference into the model, so the site is loaded in place.
    LocationRecord& r = m.custom ? model.CustomRecord : model.BuiltInRecord;
    (m.custom ? LoadCustomSite : LoadBuiltInSite)(m.row, r);
    // Cleared after the load, so that a value left by the loader or the stored record does not
    // last.
    r.dstActive = false;
    r.country = countryNameOfCode(countries, m.row.country);
    // The tab also decides which record settingsWithPlace later gives the zone to.
    model.selectedTab = m.custom ? CustomTab : BuiltInTab;
    ApplyLocation(model);
    return true;
}

}  // namespace

std::optional<double> listCoordinate(const QString& text, bool latitude) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,3})([A-Za-z])(\\d{1,2})(?:\\.(\\d{1,2}))?")));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QChar letter = m.captured(2).at(0).toUpper();
    const QLatin1Char positive(latitude ? 'N' : 'E'), negative(latitude ? 'S' : 'W');
    // A letter of the other axis is not this form: "85E19" gives nothing as a latitude.
    if (letter != positive && letter != negative) return std::nullopt;
    const int minutes = m.captured(3).toInt();
    const int seconds = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    if (minutes > 59 || seconds > 59) return std::nullopt;
    // The digits after the point are whole seconds, not a fraction of a minute. "33S52.30" gives
    // 33 + 52/60 + 30/3600 = 33.875, returned as -33.875.
    const double value = m.captured(1).toInt() + minutes / 60.0 + seconds / 3600.0;
    // Tested with the minutes included: "90N00" passes, "90N01" does not.
    if (value > (latitude ? 90 : 180)) return std::nullopt;
    return letter == negative ? -value : value;
}

std::optional<double> offsetHours(const QString& text) {
    // The sign and two hour digits are required. "0530" therefore falls through to number in
    // parseZone and is refused as 530 hours.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([+-])(\\d{2}):?(\\d{2})")));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int h = m.captured(2).toInt(), min = m.captured(3).toInt();
    if (min > 59) return std::nullopt;
    const double hours = h + min / 60.0;
    // The sign applies to hours and minutes together, so "-0330" is -3.5 and "-0030" is -0.5. The
    // range is left to parseZone.
    return m.captured(1) == QLatin1String("-") ? -hours : hours;
}

ZoneChoice parseZone(const QString& option, const QString& text) {
    // The offset form first: "+0545" would read as a number too.
    std::optional<double> hours = offsetHours(text);
    if (!hours) hours = number(text);
    if (hours) {
        if (std::fabs(*hours) > 14)
            refuse(QStringLiteral("%1 %2: the zone must lie between -14 and 14 hours").arg(option, text));
        return {*hours, std::nullopt};
    }
    // Names come last, so text that reads as a number is not looked up. For a named zone hours
    // stays 0 and means nothing; test named first.
    if (const std::optional<QTimeZone> zone = systemZone(text)) return {0, *zone};
    refuse(QStringLiteral("%1 %2: not a zone (hours as 5.5, an offset as +05:30, or a name as Europe/Berlin)")
               .arg(option, quoted(text)));
}

double parseLatitude(const QString& option, const QString& text) { return parseCoordinate(option, text, true); }

double parseLongitude(const QString& option, const QString& text) { return parseCoordinate(option, text, false); }

SettingsModel settingsWithPlace(const Arguments& args, const QDate& reference) {
    const std::optional<QString> site = args.value("--site"), country = args.value("--country"),
                                 lat = args.value("--lat"), lon = args.value("--lon"), tz = args.value("--tz"),
                                 zone = args.value("--zone"), name = args.value("--name");
    if (tz && zone) refuse(QStringLiteral("give --tz or --zone, not both"));
    // One of the two at most is set by now. Both are parsed alike; zoneOption only keeps the right
    // name for messages.
    const std::optional<QString> zoneText = tz ? tz : zone;
    const char* zoneOption = tz ? "--tz" : "--zone";
    if (site && (lat || lon))
        refuse(QStringLiteral("--site takes its coordinates from the list; leave out --lat and --lon"));
    if (!site && (lat.has_value() != lon.has_value())) refuse(QStringLiteral("a place needs --lat and --lon together"));
    // The stored zone belongs to the stored place, so it is not borrowed for other coordinates.
    if (lat && !zoneText) refuse(QStringLiteral("a place given by --lat and --lon needs --tz or --zone"));
    if (!site && !lat && country)
        refuse(QStringLiteral("--country goes with --site (or names the country of --lat and --lon)"));

    // Everything given is checked before the settings are read.
    std::optional<double> latitude, longitude;
    // The checks above leave latitude and longitude both set or both empty, so the code below
    // tests latitude alone.
    if (lat) latitude = parseLatitude(QStringLiteral("--lat"), *lat);
    if (lon) longitude = parseLongitude(QStringLiteral("--lon"), *lon);
    std::optional<ZoneChoice> chosenZone;
    if (zoneText) chosenZone = parseZone(QLatin1String(zoneOption), *zoneText);

    // A place given whole needs no settings for itself: a settings file that
    // cannot be read leaves the defaults for the rest (language, accuracy).
    SettingsModel model = [&] {
        // A site, or a name or zone alone, still builds on the stored settings, so a failure to
        // read them goes on to the caller.
        if (!latitude || !chosenZone) return storedSettings();
        try {
            return storedSettings();
        } catch (const Failure&) {
            return SettingsModel(shippedCountries());
        }
    }();
    if (site) {
        const CountryList countries = shippedCountries();
        if (!takeSite(model, countries, *site, country)) {
            QString message = QStringLiteral("unknown site %1").arg(quoted(*site));
            if (country) message += QStringLiteral(" in %1").arg(*country);
            refuse(message + QStringLiteral(" (kirevan-cli places --search TEXT lists the sites)"));
        }
    }
    if (latitude) {
        model.main.Latitude = *latitude;
        model.main.Longitude = *longitude;
        // Four decimals: 27.7 and 85.31667 give "27.7000, 85.3167".
        model.main.LocationName = QString::asprintf("%.4f, %.4f", *latitude, *longitude);
        // The country is taken as typed; unlike in takeSite, it is not looked up in the list.
        model.main.CountryName = country.value_or(QString());
    }
    // Must follow the coordinates, whose label would otherwise replace the given name.
    if (name) model.main.LocationName = *name;
    if (chosenZone) {
        // Chosen only now, because takeSite may have changed the tab.
        LocationRecord& r = model.selectedTab == BuiltInTab ? model.BuiltInRecord : model.CustomRecord;
        // The zone given already accounts for daylight saving, so the record's own flag is turned
        // off.
        r.dstActive = false;
        if (chosenZone->named) {
            // The computer's daylight-saving rule, with the named zone as
            // the computer's: each date gets that zone's offset.
            const QDateTime noon(reference, QTime(12, 0), Qt::UTC);
            // The offset comes in seconds and leaves out daylight saving: 20700 / 3600 = 5.75. For
            // Europe/Berlin in July zoneHours is 1, while main.TimeZone below is meant to hold
            // that date's 2.
            r.zoneHours = chosenZone->named->standardTimeOffset(noon) / 3600.0;
            model.systemZone = *chosenZone->named;
            model.ticks.tick(Item::AutoDaylightSaving1);
            model.main.TimeZone = model.zoneOn(reference);
        } else {
            r.zoneHours = chosenZone->hours;
            // The stored settings may have this ticked, but fixed hours are to hold on every date.
            model.ticks.untick(Item::AutoDaylightSaving1);
            model.main.TimeZone = chosenZone->hours;
        }
    }
    return model;
}

QJsonObject placeJson(const SettingsModel& model) {
    QJsonObject zone;
    // Under a daylight-saving rule the offset changes with the date, so only the standard one is
    // given, under its own key. A fixed zone has a single offset.
    if (model.systemDaylightSaving()) {
        const QTimeZone system = model.computerZone();
        zone[QStringLiteral("rule")] = model.systemZone ? QString::fromUtf8(system.id()) : QStringLiteral("system");
        zone[QStringLiteral("standardOffset")] = offsetText(model.activeRecord().zoneHours);
    } else {
        zone[QStringLiteral("rule")] = QStringLiteral("fixed");
        zone[QStringLiteral("offset")] = offsetText(model.main.TimeZone);
    }
    return {{QStringLiteral("name"), model.main.LocationName},
            {QStringLiteral("country"), model.main.CountryName},
            {QStringLiteral("latitude"), model.main.Latitude},
            {QStringLiteral("longitude"), model.main.Longitude},
            {QStringLiteral("zone"), zone}};
}

QString zoneRuleText(const SettingsModel& model) {
    // The same three cases as in placeJson, tested in the same order; change them together, or the
    // text and JSON outputs will disagree.
    if (!model.systemDaylightSaving()) return QStringLiteral("UTC") + offsetText(model.main.TimeZone);
    if (model.systemZone) return QString::fromUtf8(model.systemZone->id());
    return QStringLiteral("UTC%1, daylight saving from the computer's clock")
        .arg(offsetText(model.activeRecord().zoneHours));
}

}  // namespace kirevan::cli
