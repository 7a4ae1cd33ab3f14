// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What kirevan-cli reads of the tray program's files: the settings, the
// language, and the folder the shipped data lie in. Nothing here writes.

#include <QString>

#include "core/location/country_list.h"
#include "core/settings/settings_model.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {

// The program's folder: data files and the almanac library lie there.
QString programFolder();

// The shipped country list.
CountryList shippedCountries();

// The settings the tray program would load, read without writing anything.
// A settings file that exists but cannot be read throws a Failure naming the
// file and the reason (exit code 1): its defaults would be another place.
SettingsModel storedSettings();

// The message tables in the stored language; a missing or broken language
// file is reported on standard error and leaves them English.
StringTables storedStrings(const SettingsModel& model);

}  // namespace kirevan::cli
