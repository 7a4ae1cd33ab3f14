// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace kirevan {

// The radio groups of the option items: within a group one item at most
// carries the tick.
enum class RadioGroup {
    None,
    ReminderTime,
    ReminderType,
    CountdownSound,
    CountdownDigits,
    Mode,
    Accuracy,
    TimeFormat,
};

// Where an option item shows: a menu, or a part of one above or below its
// submenus. Within a place, items show in the order of their rows.
enum class MenuPlace {
    SettingsTop,       // Settings, above its submenus
    CalendarSettings,  // Settings > Calendar Settings
    ReminderTop,       // Settings > Reminder Settings, above its submenus
    ReminderTime,      // ... > Reminder Time
    ReminderType,      // ... > Reminder Type
    ReminderBottom,    // Settings > Reminder Settings, below Reminder Type
    CountdownSound,    // ... > Countdown Sound
    Mode,              // Settings > Kirevan Mode
    Accuracy,          // Settings > Time Accuracy
    TimeFormat,        // Settings > Time Format
    SettingsBottom,    // Settings, below its submenus
    CountdownWindow,   // the countdown window's own menu
};

// What an option item's command does besides storing every option.
enum OptionEffect : unsigned {
    kTick = 0,                 // ticks the item within its group (a ticked item stays ticked)
    kToggle = 1u << 0,         // inverts the tick
    kRefresh = 1u << 1,        // an open calendar redraws its month
    kResetReminder = 1u << 2,  // the coming ceremony may be reminded again
    kNewTimes = 1u << 3        // the ceremony times change: the tray computes them again
};

// Every option item of the tray menu and of the countdown window's menu, one
// row each; a new option is a row here (and its reader; a translation of its
// caption in Lng/*.xml, which scripts/update-language-files.sh lists).
//   item     the menu item's name: its objectName and its Item enumerator
//   group    its radio group
//   key      the settings key that keeps its tick; "" when the tick follows
//            from another key (the group's value) or from the rest of its
//            group (the item ticked when no other is)
//   ticked   its tick when the settings file holds none
//   value    what the item stands for in its group's setting (minutes,
//            accuracy, format)
//   effects  OptionEffect flags of its command
//   place    where the menu shows it
//   caption  the built-in English caption
// The languages are not rows: the Language menu lists the files in Lng/.
#define KIREVAN_OPTION_ITEMS(X)                                                                                 \
    X(ShowTithis, None, "ShowTithis", true, 0, kToggle | kRefresh, CalendarSettings, "Show Tithis")             \
    X(ShowSpecialDates, None, "ShowSpecialDates", false, 0, kToggle | kRefresh, CalendarSettings,               \
      "Show Special Dates")                                                                                     \
    X(KirevanReminderYes1, None, "ShowReminder", true, 0, kToggle | kResetReminder, ReminderTop,                \
      "Show Kirevan Reminder")                                                                                  \
    X(N1minute1, ReminderTime, "N1minute", false, 1, kResetReminder, ReminderTime, "1 minute")                  \
    X(N5minutes1, ReminderTime, "N5minutes", false, 5, kResetReminder, ReminderTime, "5 minutes")               \
    X(N8minutes1, ReminderTime, "N8minutes", false, 8, kResetReminder, ReminderTime, "8 minutes")               \
    X(N15minutes1, ReminderTime, "N15minutes", false, 15, kResetReminder, ReminderTime, "15 minutes")           \
    X(N30minutes1, ReminderTime, "N30minutes", true, 30, kResetReminder, ReminderTime, "30 minutes")            \
    X(N1hour1, ReminderTime, "N1hour", false, 60, kResetReminder, ReminderTime, "1 hour")                       \
    X(PopupSound1, ReminderType, "PopupSound", true, 0, kTick, ReminderType, "Popup && Sound")                  \
    X(PopupOnly1, ReminderType, "PopupOnly", false, 0, kTick, ReminderType, "Popup Only")                       \
    X(SoundOnly1, ReminderType, "SoundOnly", false, 0, kTick, ReminderType, "Sound Only")                       \
    X(ExactTimePopupwindowYes1, None, "ExactTime", true, 0, kToggle, ReminderBottom, "Exact Time Popup Window") \
    X(CountdownTimer1, None, "CountdownTimer", true, 0, kToggle, ReminderBottom, "Countdown Timer")             \
    X(CountdownBeeper, None, "CountdownBeeper", true, 0, kToggle, ReminderBottom, "Countdown Beeper")           \
    X(Beep1, CountdownSound, "CountdownSound", true, 0, kTick, CountdownSound, "Beep")                          \
    X(Chimes1, CountdownSound, "", false, 0, kTick, CountdownSound, "Chimes")                                   \
    X(ShowSeconds, CountdownDigits, "ShowSeconds", true, 0, kTick, CountdownWindow, "Show with seconds")        \
    X(ShowNoSeconds, CountdownDigits, "", false, 0, kTick, CountdownWindow, "Show no seconds")                  \
    X(Normal1, Mode, "", false, 0, kTick, Mode, "Normal")                                                       \
    X(Training1, Mode, "TrainingMode", true, 0, kTick, Mode, "Training")                                        \
    X(Office1, Mode, "OfficeMode", false, 0, kToggle, Mode, "Office")                                           \
    X(HHMMSS1, Accuracy, "", false, 0, kRefresh, Accuracy, "HH:MM:SS")                                          \
    X(HHMM1, Accuracy, "", true, 1, kRefresh, Accuracy, "HH:MM")                                                \
    X(N24HOUR, TimeFormat, "", true, 0, kRefresh, TimeFormat, "24 HOUR")                                        \
    X(N12HOUR, TimeFormat, "", false, 1, kRefresh, TimeFormat, "12 HOUR")                                       \
    X(AutoDaylightSaving1, None, "AutoDaylightSaving", false, 0, kToggle | kRefresh | kNewTimes, SettingsTop,   \
      "Daylight Saving from System Clock")                                                                      \
    X(RunatWindowsStartup1, None, "RunStartup", true, 0, kToggle, SettingsBottom, "Run at Startup")             \
    X(CheckUpdates1, None, "CheckUpdates", true, 0, kToggle, SettingsBottom, "Check for Updates")

// The option items, named as their menu items.
enum class Item {
#define KIREVAN_ITEM_ENUMERATOR(item, ...) item,
    KIREVAN_OPTION_ITEMS(KIREVAN_ITEM_ENUMERATOR)
#undef KIREVAN_ITEM_ENUMERATOR
};

struct OptionItem {
    std::string_view name;
    RadioGroup group;
    std::string_view key;
    bool ticked;
    int value;
    unsigned effects;
    MenuPlace place;
    std::string_view caption;
};

inline constexpr OptionItem kOptionItems[] = {
#define KIREVAN_ITEM_ROW(item, group, key, ticked, value, effects, place, caption) \
    {#item, RadioGroup::group, key, ticked, value, effects, MenuPlace::place, caption},
    KIREVAN_OPTION_ITEMS(KIREVAN_ITEM_ROW)
#undef KIREVAN_ITEM_ROW
};
inline constexpr int kItemCount = static_cast<int>(std::size(kOptionItems));

constexpr const OptionItem& optionItem(Item item) { return kOptionItems[static_cast<int>(item)]; }
constexpr std::string_view itemName(Item item) { return optionItem(item).name; }
constexpr RadioGroup radioGroupOf(Item item) { return optionItem(item).group; }
std::optional<Item> itemByName(std::string_view name);

// The item of `group` that stands for `value`; none when no item does.
std::optional<Item> itemOfValue(RadioGroup group, int value);

}  // namespace kirevan
