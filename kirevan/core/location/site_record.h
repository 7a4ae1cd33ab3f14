// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "core/location/location_record.h"
#include "core/location/site_list.h"

namespace kirevan {

// A site list row into the Built-in tab's record: LAT as degrees, hemisphere
// letter, minutes ("12N0", anything after the minutes ignored), LON likewise,
// seconds 0; S or s is south, any other letter north; E or e is east, any
// other letter west. Name and zone are taken too; country and daylight
// saving stay. A number that does not parse counts as 0, and every field
// ends up within its range.
void LoadBuiltInSite(const SiteRow& row, LocationRecord& record);

// A custom list row likewise, with seconds after one more character
// ("33S52.0").
void LoadCustomSite(const SiteRow& row, LocationRecord& record);

// The custom list row of a record: LAT "12N0.0", LON "79E48.0", the zone in
// its shortest form. Control characters in the name become spaces, so a
// name can never split a row.
SiteRow customRowOf(const LocationRecord& record, const QString& countryCode);

// The zone fields hold hours with two decimals.
double zoneFieldValue(double hours);
// Hours in the shortest decimal form that reads back the same: 5.5, -6, 0.
QString zoneText(double hours);

// A text from a list file, the user or the online service, as a record
// field may hold it: control characters become spaces.
QString withoutControlCharacters(QString text);

// A finite decimal number written with a point, blanks around it allowed,
// as the lists and the online service write them; nothing for any other text.
std::optional<double> decimalNumber(const QString& text);

}  // namespace kirevan
