// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>
#include <variant>

#include "core/settings/option_items.h"

namespace kirevan {

class SettingsStore;

// The settings kept besides the option items' ticks (those are rows of
// KIREVAN_OPTION_ITEMS), one row each.
//   id       the Setting enumerator
//   key      the key in the settings file
//   default  the value when the file holds none, or holds one that is not
//            allowed; its type is the setting's type (bool, int, double, text)
//   values   for integers: the radio group whose item values are the only
//            ones allowed (None: any integer)
// The location records' keys are rows of their own table (location_keys.h).
#define KIREVAN_SETTINGS(X)                                                                                     \
    X(FirstRun, "FirstRun", true, None)                                                                         \
    X(SelectCustom, "SelectCustom", 0, None)                                                                    \
    X(ReminderInterval, "ReminderInterval", 30, ReminderTime)                                                   \
    X(TimeAccuracy, "TimeAccuracy", 1, Accuracy)                                                                \
    X(TwelveHourClock, "24HoursFormat", 0, TimeFormat)                                                          \
    X(LanguageName, "LanguageName", "English", None)                                                            \
    X(SunriseMantraFile, "Media/SunriseMantra", "", None)                                                       \
    X(SunsetMantraFile, "Media/SunsetMantra", "", None)                                                         \
    X(MahamrtyunjaFile, "Media/Mahamrtyunja", "", None)                                                         \
    X(TutorialFile, "Media/Tutorial", "", None)                                                                 \
    X(SoftwareSite, "SoftwareSite", "https://software.orvanel.org", None)                                       \
    X(MainSite, "MainSite", "https://www.orvanel.org", None)                                                    \
    X(BookShopSite, "BookShopSite", "https://books.orvanel.org", None)                                          \
    X(VersionAddress, "VersionAddress", "https://software.orvanel.org/software/kirevan/download/version", None) \
    X(TimingMethodPage, "TimingMethodPage", "https://en.wikipedia.org/wiki/Sunrise_equation", None)             \
    X(GeoNamesService, "GeoNamesService", "https://secure.geonames.org", None)                                  \
    X(GeoNamesUser, "GeoNamesUser", "kirevan", None)                                                            \
    X(KeptFilePath, "CalendarFile/Path", "", None)                                                              \
    X(KeptFileAlarm, "CalendarFile/Alarm", -1, None) /* minutes; -1: the tray's own reminder */                 \
    X(KeptFileDuration, "CalendarFile/Duration", 15, None)                                                      \
    X(KeptFileCeremonies, "CalendarFile/Ceremonies", "both", None) /* both, sunrise or sunset */                \
    X(KeptFileWritten, "CalendarFile/Written", "", None)           /* ISO 8601 local time: the last writing */  \
    X(OnlineServer, "OnlineCalendar/Server", "", None)                                                          \
    X(OnlineUser, "OnlineCalendar/User", "", None)                                                              \
    X(OnlineCalendarAddress, "OnlineCalendar/Calendar", "", None)                                               \
    X(OnlineTrustedCertificate, "OnlineCalendar/TrustedCertificate", "", None) /* SHA-256, "AB:CD:…" */       \
    X(OnlineAlarm, "OnlineCalendar/Alarm", -1, None) /* minutes; -1: the tray's own reminder */                 \
    X(OnlineCeremonies, "OnlineCalendar/Ceremonies", "both", None)

// Keys (or groups) earlier versions stored that nothing reads any more;
// loading the settings removes them. "PageSetup": a page header and footer
// the calendar's printouts never carry.
inline constexpr const char* kRetiredSettingKeys[] = {"PageSetup"};

enum class Setting {
#define KIREVAN_SETTING_ENUMERATOR(id, ...) id,
    KIREVAN_SETTINGS(KIREVAN_SETTING_ENUMERATOR)
#undef KIREVAN_SETTING_ENUMERATOR
};

using SettingValue = std::variant<bool, int, double, const char*>;

struct SettingRow {
    std::string_view key;
    SettingValue defaultValue;
    RadioGroup values;
};

inline constexpr SettingRow kSettings[] = {
#define KIREVAN_SETTING_ROW(id, key, def, values) {key, SettingValue(def), RadioGroup::values},
    KIREVAN_SETTINGS(KIREVAN_SETTING_ROW)
#undef KIREVAN_SETTING_ROW
};

constexpr const SettingRow& settingRow(Setting s) { return kSettings[static_cast<int>(s)]; }
QString settingKey(Setting s);

// The settings that hold a web address the program opens or asks. A stored
// value that is not an http or https address with a host is not used:
// readStringSetting() gives the default instead.
constexpr bool holdsWebAddress(Setting s) {
    switch (s) {
        case Setting::SoftwareSite:
        case Setting::MainSite:
        case Setting::BookShopSite:
        case Setting::VersionAddress:
        case Setting::TimingMethodPage:
        case Setting::GeoNamesService: return true;
        default: return false;
    }
}

// Typed reads that apply the row's default and allowed values. Asking for a
// type the row does not have is a programming error caught by the tests
// (std::get throws).
int readIntegerSetting(const SettingsStore& store, Setting s);
bool readBoolSetting(const SettingsStore& store, Setting s);
double readFloatSetting(const SettingsStore& store, Setting s);
QString readStringSetting(const SettingsStore& store, Setting s);

void writeSetting(SettingsStore& store, Setting s, int value);
void writeSetting(SettingsStore& store, Setting s, bool value);
void writeSetting(SettingsStore& store, Setting s, double value);
void writeSetting(SettingsStore& store, Setting s, const QString& value);

}  // namespace kirevan
