// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_model.h"

#include "core/settings/settings_store.h"

namespace kirevan {
namespace {

// Carries settings between a SettingsStore and a SettingsModel. Reading fills the records and
// ticks first, then the plain fields, and last derives the place and zone in force from the active
// tab's record. Accuracy and clock format live both as a number and as a tick: reading ticks the
// item of the stored number, saving takes the number from the ticked item. Writes stay pending in
// the store until a commit.
QString keyOf(const OptionItem& item) {
    return QString::fromLatin1(item.key.data(), static_cast<qsizetype>(item.key.size()));
}

// Reads every tick that has a key of its own, in the rows' order (so Office,
// read after Training, wins when both are stored ticked), then gives each
// radio group left without a tick its item that has no key.
void readTicks(const SettingsStore& store, MenuTicks& ticks) {
    for (const OptionItem& item : kOptionItems)
        if (!item.key.empty()) ticks.set(*itemByName(item.name), store.readBool(keyOf(item), item.ticked));
    // Needs the first pass complete: with TrainingMode and OfficeMode both stored as 0, Mode has
    // no tick and Normal1 gets it. Accuracy and TimeFormat have no keys at all, so their ticks are
    // provisional until ReadSettings applies the stored numbers.
    for (int i = 0; i < kItemCount; ++i) {
        const OptionItem& item = kOptionItems[i];
        if (item.key.empty() && item.group != RadioGroup::None && !ticks.tickedIn(item.group))
            ticks.tick(static_cast<Item>(i));
    }
}

}  // namespace

SettingsModel::SettingsModel(const CountryList& countries) {
    // first() needs a non-empty list, and the default argument is an empty one.
    const QString first = countries.isEmpty() ? QString() : countries.rows().first().name;
    BuiltInRecord.country = first;
    CustomRecord.country = first;
}

std::optional<SystemDaylightSaving> SettingsModel::systemDaylightSaving() const {
    if (!ticks.ticked(Item::AutoDaylightSaving1)) return std::nullopt;
    const LocationRecord& r = activeRecord();
    // Passes the zone without the daylight-saving hour, which goes separately; main.TimeZone
    // already has it added.
    return SystemDaylightSaving{r.zoneHours, r.dstActive, computerZone()};
}

void ReadSettings(const SettingsStore& store, const CountryList& countries, SettingsModel& model) {
    // A location saved from the Internet tab comes back on the Custom tab.
    model.selectedTab = std::clamp(readIntegerSetting(store, Setting::SelectCustom), int(BuiltInTab), int(CustomTab));
    model.CustomRecord = readLocationRecord(store, CustomTab, countries, model.CustomRecord.country);
    model.BuiltInRecord = readLocationRecord(store, BuiltInTab, countries, model.BuiltInRecord.country);

    SettingsInForce& main = model.main;
    MenuTicks& ticks = model.ticks;
    readTicks(store, ticks);
    // Depends on the ticks just read, as does the icon's animation below.
    ticks.setCountdownTimerEnabled(ticks.ticked(Item::KirevanReminderYes1));
    model.iconAnimates = !ticks.ticked(Item::Office1);

    main.LanguageName = readStringSetting(store, Setting::LanguageName);
    main.TimeAccuracy = readIntegerSetting(store, Setting::TimeAccuracy);
    // The dereference holds because readIntegerSetting returns only a value some item of the group
    // has, or the default; so the default needs a row in that group too.
    ticks.tick(*itemOfValue(RadioGroup::Accuracy, main.TimeAccuracy));
    main.TwelveHourClock = readIntegerSetting(store, Setting::TwelveHourClock);
    ticks.tick(*itemOfValue(RadioGroup::TimeFormat, main.TwelveHourClock));
    main.FirstRun = readBoolSetting(store, Setting::FirstRun);

    // Needs selectedTab and both records, read above.
    ApplyLocation(model);
    main.ReminderInterval = readIntegerSetting(store, Setting::ReminderInterval);
}

void LoadSettings(SettingsStore& store, const CountryList& countries, SettingsModel& model) {
    ReadSettings(store, countries, model);
    bool changed = false;
    for (const char* key : kRetiredSettingKeys) changed |= store.remove(QLatin1String(key));
    // The welcome comes once: the first load marks the program as started.
    if (model.main.FirstRun) {
        // Only the stored value changes; model.main.FirstRun stays true for the rest of this run.
        writeSetting(store, Setting::FirstRun, false);
        changed = true;
    }
    // commit() checks writability even with nothing pending, so an unconditional call would throw
    // on a read-only file.
    if (changed) store.commit();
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
    // The sign goes on after summing: 33° 30' in hemisphere 1 gives -33.5, while negating the
    // degrees alone would give -32.5.
    if (r.latHemisphere == 1) latitude = -latitude;
    if (r.lonHemisphere == 1) longitude = -longitude;
    model.main.Latitude = latitude;
    model.main.Longitude = longitude;
}

void SaveOptions(SettingsStore& store, const SettingsModel& model) {
    const MenuTicks& ticks = model.ticks;
    for (int i = 0; i < kItemCount; ++i)
        if (!kOptionItems[i].key.empty()) store.writeBool(keyOf(kOptionItems[i]), ticks.ticked(static_cast<Item>(i)));
    // Taken from the field, not from the ReminderTime ticks, so code that moves the tick must set
    // the field as well.
    writeSetting(store, Setting::ReminderInterval, model.main.ReminderInterval);
    writeSetting(store, Setting::LanguageName, model.main.LanguageName);
    const auto valueOf = [&](RadioGroup group) {
        const std::optional<Item> item = ticks.tickedIn(group);
        return item ? optionItem(*item).value : 1;
    };
    writeSetting(store, Setting::TimeAccuracy, valueOf(RadioGroup::Accuracy));
    writeSetting(store, Setting::TwelveHourClock, valueOf(RadioGroup::TimeFormat));
    store.commit();
}

// The location writes wait in the store for the commit in SaveOptions, so both reach the file in
// one write.
void SaveLocation(SettingsStore& store, const SettingsModel& model) {
    writeSetting(store, Setting::SelectCustom, model.selectedTab);
    writeLocationRecord(store, CustomTab, model.CustomRecord);
    writeLocationRecord(store, BuiltInTab, model.BuiltInRecord);
    SaveOptions(store, model);
}

}  // namespace kirevan
