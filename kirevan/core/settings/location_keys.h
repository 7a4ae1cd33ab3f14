// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/location/country_list.h"
#include "core/location/location_record.h"

namespace kirevan {

class SettingsStore;

// Location tabs of the location dialog; the one saved last is in force.
enum LocationTab { BuiltInTab = 0, CustomTab = 1, InternetTab = 2 };

// The two stored location records: the Custom tab's under plain keys, the
// Built-in tab's under the same keys with a "B" in front.
//   readLocationRecord: missing or unreadable values give the tab's default
//   record; a country the list does not hold leaves `fallbackCountry`; the
//   result is clamped as the dialog's fields would clamp it.
LocationRecord readLocationRecord(const SettingsStore& store, LocationTab tab, const CountryList& countries,
                                  const QString& fallbackCountry);
void writeLocationRecord(SettingsStore& store, LocationTab tab, const LocationRecord& record);

// The record of a tab when nothing is stored: Auroville for Built-in.
LocationRecord defaultLocationRecord(LocationTab tab);

}  // namespace kirevan
