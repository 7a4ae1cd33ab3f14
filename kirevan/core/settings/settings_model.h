// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "core/location/country_list.h"
#include "core/location/location_record.h"
#include "core/settings/location_keys.h"
#include "core/settings/menu_ticks.h"
#include "core/settings/setting_table.h"
#include "core/sun/next_ceremony.h"

namespace kirevan {

class SettingsStore;

// The main form's settings in force, read across the program. The values
// here are those before anything is loaded; LoadSettings brings the stored
// ones (defaults: the settings table).
struct SettingsInForce {
    double Latitude = 0;
    double Longitude = 0;
    double TimeZone = 0;  // daylight-saving hour included
    QString LocationName;
    QString CountryName;
    QString LanguageName;  // a file of Lng/ by its base name ("Deutsch": Lng/Deutsch.xml)
    int ReminderInterval = std::get<int>(settingRow(Setting::ReminderInterval).defaultValue);  // minutes
    int TimeAccuracy = 0;     // 0 = HH:MM:SS, 1 = HH:MM
    int TwelveHourClock = 0;  // 0 = 24-hour, 1 = 12-hour
    bool FirstRun = false;
};

// Everything the settings file holds, as the program uses it: the settings
// in force, the tick marks of the option items, and the location dialog's two
// records with the selected tab. The tray menu and the dialog mirror it.
struct SettingsModel {
    SettingsInForce main;
    MenuTicks ticks;
    LocationRecord BuiltInRecord;
    LocationRecord CustomRecord;
    int selectedTab = BuiltInTab;
    bool iconAnimates = true;
    // The computer's time zone, for daylight saving from the system clock;
    // unset: the machine's, asked whenever it is needed (the ceremony times
    // never ask it while the setting is off). Tests put the zone they play in.
    std::optional<QTimeZone> systemZone;
    QTimeZone computerZone() const { return systemZone ? *systemZone : QTimeZone::systemTimeZone(); }

    // The state before anything is read: each record's country is the first
    // row of the country list, where a freshly opened list stands.
    explicit SettingsModel(const CountryList& countries = {});

    // Where the settings meet the sun engine: the place, the accuracy and the
    // zone of each date.
    Observer observer() const {
        return {main.Latitude, main.Longitude, main.TimeZone, main.TimeAccuracy, systemDaylightSaving()};
    }
    // With AutoDaylightSaving ticked, the active location's zone, its box and
    // the computer's zone; none when the setting is off.
    std::optional<SystemDaylightSaving> systemDaylightSaving() const;
    // The zone in force on `date`: TimeZone, unless the setting is on and
    // the computer's zone database gives that date another.
    double zoneOn(const QDate& date) const {
        const std::optional<SystemDaylightSaving> s = systemDaylightSaving();
        return s ? s->zoneOn(date) : main.TimeZone;
    }
    const LocationRecord& activeRecord() const { return selectedTab == BuiltInTab ? BuiltInRecord : CustomRecord; }
};

// Fills the model from the store without writing anything (tools use it).
void ReadSettings(const SettingsStore& store, const CountryList& countries, SettingsModel& model);
// Fills the model from the store (records, tab, fields, ticks), stores
// FirstRun = false on a first start and drops retired keys, then applies
// the location.
// Throws SettingsWriteError when that store fails; everything is loaded by then.
void LoadSettings(SettingsStore& store, const CountryList& countries, SettingsModel& model);
// Writes every option key from the ticks and fields.
void SaveOptions(SettingsStore& store, const SettingsModel& model);
// Writes both location records and the tab, then the options.
void SaveLocation(SettingsStore& store, const SettingsModel& model);
// The settings in force from the active tab's record.
void ApplyLocation(SettingsModel& model);

}  // namespace kirevan
