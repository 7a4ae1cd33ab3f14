// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_model.h"

#include <array>

#include "core/settings/settings_store.h"

namespace kirevan {
namespace {

struct BoolOption {
    const char* key;
    Item item;
    bool defaultValue;
};

// The boolean option keys in the order they are stored. "8 minutes" and
// "30 minutes" default so that they agree with ReminderInterval's 30.
constexpr std::array<BoolOption, 19> kBoolOptions{{
    {"ShowReminder", Item::KirevanReminderYes1, true},
    {"N1minute", Item::N1minute1, false},
    {"N5minutes", Item::N5minutes1, false},
    {"N8minutes", Item::N8minutes1, false},
    {"N15minutes", Item::N15minutes1, false},
    {"N30minutes", Item::N30minutes1, true},
    {"N1hour", Item::N1hour1, false},
    {"PopupSound", Item::PopupSound1, true},
    {"PopupOnly", Item::PopupOnly1, false},
    {"SoundOnly", Item::SoundOnly1, false},
    {"ExactTime", Item::ExactTimePopupwindowYes1, true},
    {"CountdownTimer", Item::CountdownTimer1, true},
    {"CountdownBeeper", Item::CountdownBeeper, true},
    {"CountdownSound", Item::Beep1, true},
    {"ShowSeconds", Item::ShowSeconds, true},
    {"TrainingMode", Item::Training1, true},
    {"OfficeMode", Item::Office1, false},
    {"RunStartup", Item::RunatWindowsStartup1, true},
    {"CheckUpdates", Item::CheckUpdates1, true},
}};

struct RecordDefaults {
    const char* prefix;
    int latDegrees, latMinutes, latSeconds;
    int lonDegrees, lonMinutes, lonSeconds;
    double zoneHours;
    const char* name;
    const char* country;
};

constexpr RecordDefaults kCustomDefaults{"", 0, 0, 0, 0, 0, 0, 0.0, "<CUSTOM>", "Any"};
constexpr RecordDefaults kBuiltInDefaults{"B", 12, 0, 0, 79, 48, 0, 5.5, "Auroville", "India"};

QString key(const RecordDefaults& d, const char* name) {
    return QLatin1String(d.prefix) + QLatin1String(name);
}

// The degree keys carry shifted names: "Min" holds degrees, "Sec" minutes,
// "Arc" seconds.
void readCoordinates(const SettingsStore& store, const RecordDefaults& d, LocationRecord& r) {
    r.latDegrees = store.readInteger(key(d, "LatMin"), d.latDegrees);
    r.latMinutes = store.readInteger(key(d, "LatSec"), d.latMinutes);
    r.latSeconds = store.readInteger(key(d, "LatArc"), d.latSeconds);
    r.lonDegrees = store.readInteger(key(d, "LonMin"), d.lonDegrees);
    r.lonMinutes = store.readInteger(key(d, "LonSec"), d.lonMinutes);
    r.lonSeconds = store.readInteger(key(d, "LonArc"), d.lonSeconds);
    r.zoneHours = store.readFloat(key(d, "Tmz"), d.zoneHours);
    r.name = store.readString(key(d, "LocationName"), QLatin1String(d.name));
}

void readCountry(const SettingsStore& store, const RecordDefaults& d, const CountryList& countries,
                 LocationRecord& r) {
    const QString name = store.readString(key(d, "CountryName"), QLatin1String(d.country));
    if (countries.indexOfName(name) >= 0) r.country = name;  // else the list keeps its row
}

void readFlags(const SettingsStore& store, const RecordDefaults& d, LocationRecord& r) {
    r.latHemisphere = store.readInteger(key(d, "LatHem"), 0);
    r.lonHemisphere = store.readInteger(key(d, "LonHem"), 0);
}

void writeRecord(SettingsStore& store, const RecordDefaults& d, const LocationRecord& r) {
    store.writeInteger(key(d, "LatMin"), r.latDegrees);
    store.writeInteger(key(d, "LatSec"), r.latMinutes);
    store.writeInteger(key(d, "LatArc"), r.latSeconds);
    store.writeInteger(key(d, "LonMin"), r.lonDegrees);
    store.writeInteger(key(d, "LonSec"), r.lonMinutes);
    store.writeInteger(key(d, "LonArc"), r.lonSeconds);
    store.writeFloat(key(d, "Tmz"), r.zoneHours);
    store.writeString(key(d, "LocationName"), r.name);
    store.writeString(key(d, "CountryName"), r.country);
    store.writeInteger(key(d, "LatHem"), r.latHemisphere);
    store.writeInteger(key(d, "LonHem"), r.lonHemisphere);
    store.writeBool(key(d, "DST"), r.dstActive);
}

}  // namespace

SettingsModel::SettingsModel(const CountryList& countries) {
    const QString first = countries.isEmpty() ? QString() : countries.rows().first().name;
    BuiltInRecord.country = first;
    CustomRecord.country = first;
}

void ReadSettings(const SettingsStore& store, const CountryList& countries, SettingsModel& model) {
    model.selectedTab = store.readInteger(QStringLiteral("SelectCustom"), BuiltInTab);

    readCoordinates(store, kCustomDefaults, model.CustomRecord);
    readCoordinates(store, kBuiltInDefaults, model.BuiltInRecord);
    readCountry(store, kCustomDefaults, countries, model.CustomRecord);
    readCountry(store, kBuiltInDefaults, countries, model.BuiltInRecord);
    readFlags(store, kCustomDefaults, model.CustomRecord);
    readFlags(store, kBuiltInDefaults, model.BuiltInRecord);
    model.CustomRecord.dstActive = store.readBool(QStringLiteral("DST"), false);
    model.BuiltInRecord.dstActive = store.readBool(QStringLiteral("BDST"), false);
    model.CustomRecord.clamp();
    model.BuiltInRecord.clamp();

    SettingsInForce& main = model.main;
    MenuTicks& ticks = model.ticks;
    main.LanguageName = store.readString(QStringLiteral("LanguageName"), QStringLiteral("English"));
    ticks.tick(main.LanguageName == QLatin1String("Deutsch") ? Item::Deutsch1 : Item::English1);

    for (const BoolOption& o : kBoolOptions)
        ticks.set(o.item, store.readBool(QLatin1String(o.key), o.defaultValue));
    ticks.set(Item::ShowTithis, store.readBool(QStringLiteral("ShowTithis"), true));
    ticks.set(Item::ShowSpecialDates, store.readBool(QStringLiteral("ShowSpecialDates"), false));
    ticks.setCountdownTimerEnabled(ticks.ticked(Item::KirevanReminderYes1));
    if (!ticks.ticked(Item::Beep1)) ticks.tick(Item::Chimes1);
    if (!ticks.ticked(Item::ShowSeconds)) ticks.tick(Item::ShowNoSeconds);
    if (!ticks.ticked(Item::Training1) && !ticks.ticked(Item::Office1)) ticks.tick(Item::Normal1);
    model.iconAnimates = !ticks.ticked(Item::Office1);

    // Only 0 and 1 have a meaning; anything else reads as the default.
    main.TimeAccuracy = store.readInteger(QStringLiteral("TimeAccuracy"), 1) == 0 ? 0 : 1;
    ticks.tick(main.TimeAccuracy == 0 ? Item::HHMMSS1 : Item::HHMM1);
    main.TwelveHourClock = store.readInteger(QStringLiteral("24HoursFormat"), 0) == 0 ? 0 : 1;
    ticks.tick(main.TwelveHourClock == 0 ? Item::N24HOUR : Item::N12HOUR);

    main.FirstRun = store.readBool(QStringLiteral("FirstRun"), true);

    // A location saved from the Internet tab comes back on the Custom tab.
    if (model.selectedTab > CustomTab) model.selectedTab = CustomTab;
    if (model.selectedTab < BuiltInTab) model.selectedTab = BuiltInTab;
    ApplyLocation(model);
    main.ReminderInterval = store.readInteger(QStringLiteral("ReminderInterval"), 30);
}

void LoadSettings(SettingsStore& store, const CountryList& countries, SettingsModel& model) {
    ReadSettings(store, countries, model);
    // The welcome comes once: the first load marks the program as started.
    if (model.main.FirstRun) {
        store.writeBool(QStringLiteral("FirstRun"), false);
        store.commit();
    }
}

void ApplyLocation(SettingsModel& model) {
    const LocationRecord& r = model.activeRecord();
    // Summed in extended precision, as the stored coordinates always were.
    const long double minute = 1.0L / 60;
    const long double second = 1.0L / 3600;
    double latitude = static_cast<double>(r.latDegrees + r.latMinutes * minute + r.latSeconds * second);
    double longitude = static_cast<double>(r.lonDegrees + r.lonMinutes * minute + r.lonSeconds * second);
    model.main.TimeZone = r.zoneHours + (r.dstActive ? 1.0 : 0.0);
    model.main.LocationName = r.name;
    model.main.CountryName = r.country;
    if (r.latHemisphere == 1) latitude = -latitude;
    if (r.lonHemisphere == 1) longitude = -longitude;
    model.main.Latitude = latitude;
    model.main.Longitude = longitude;
}

void SaveOptions(SettingsStore& store, const SettingsModel& model) {
    const MenuTicks& ticks = model.ticks;
    for (const BoolOption& o : kBoolOptions)
        store.writeBool(QLatin1String(o.key), ticks.ticked(o.item));
    store.writeInteger(QStringLiteral("ReminderInterval"), model.main.ReminderInterval);
    store.writeString(QStringLiteral("LanguageName"), model.main.LanguageName);
    store.writeBool(QStringLiteral("ShowTithis"), ticks.ticked(Item::ShowTithis));
    store.writeBool(QStringLiteral("ShowSpecialDates"), ticks.ticked(Item::ShowSpecialDates));
    store.writeInteger(QStringLiteral("TimeAccuracy"), ticks.ticked(Item::HHMMSS1) ? 0 : 1);
    store.writeInteger(QStringLiteral("24HoursFormat"), ticks.ticked(Item::N24HOUR) ? 0 : 1);
    store.commit();
}

void SaveLocation(SettingsStore& store, const SettingsModel& model) {
    store.writeInteger(QStringLiteral("SelectCustom"), model.selectedTab);
    writeRecord(store, kCustomDefaults, model.CustomRecord);
    writeRecord(store, kBuiltInDefaults, model.BuiltInRecord);
    SaveOptions(store, model);
}

}  // namespace kirevan
