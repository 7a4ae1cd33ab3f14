// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One way to name a place for every command that computes: the stored
// location by default, or a site of the lists (--site), or coordinates with a
// zone (--lat, --lon, --tz or --zone). Nothing here writes the settings.

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "cli/arguments.h"
#include "cli/command.h"
#include "core/settings/settings_model.h"

namespace kirevan::cli {

// --site, --country, --lat, --lon, --tz, --zone, --name.
const OptionGroup& placeOptions();
// Whether the command line names a place (a name alone does not).
bool placeGiven(const Arguments& args);

// Hours east of UT a zone has somewhere, for a shell to offer.
extern const char* const kZoneHourChoices;

// A zone as given: fixed hours east of UT (daylight saving included), or a
// zone of the system's database whose offset follows each date.
struct ZoneChoice {
    double hours = 0;
    std::optional<QTimeZone> named;
};

// "5.5", "-3", "+05:30", "-0330", "UTC", "Europe/Berlin". Throws a usage
// Failure naming `option` for anything else.
ZoneChoice parseZone(const QString& option, const QString& text);
// Decimal degrees, or the lists' form: degrees, the hemisphere letter,
// minutes, and optionally seconds after a point ("27N42", "33S52.30").
// Throws a usage Failure naming `option`.
double parseLatitude(const QString& option, const QString& text);
double parseLongitude(const QString& option, const QString& text);

// The lists' coordinate form alone ("27N42", "33S52.30"): signed degrees,
// or nothing when the text is not of that form or out of range.
std::optional<double> listCoordinate(const QString& text, bool latitude);
// An offset "+05:30", "-0330": hours east of UT, or nothing.
std::optional<double> offsetHours(const QString& text);

// The stored settings with the place of the command line put in force;
// `reference` is the first date the command computes (an IANA zone's
// standard offset is taken there). Where the place came from is told by
// placeSource for the output.
SettingsModel settingsWithPlace(const Arguments& args, const QDate& reference);

// The place in force as JSON: name, country, latitude, longitude and how its
// zone is kept ("fixed", "system" for the computer's daylight saving, or an
// IANA name).
QJsonObject placeJson(const SettingsModel& model);
// The zone rule in words for the text output: "UTC+05:45", "Europe/Berlin".
QString zoneRuleText(const SettingsModel& model);

}  // namespace kirevan::cli
