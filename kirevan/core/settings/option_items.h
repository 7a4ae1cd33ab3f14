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
    Language,
};

// What an option item's command does besides storing every option.
enum OptionEffect : unsigned {
    kTick = 0,               // ticks the item within its group (a ticked item stays ticked)
    kToggle = 1u << 0,       // inverts the tick
    kRefresh = 1u << 1,      // an open calendar redraws its month
    kResetReminder = 1u << 2, // the coming ceremony may be reminded again
    kNewTimes = 1u << 3       // the ceremony times change: the tray computes them again
};

// Every option item of the tray menu and of the countdown window's menu, one
// row each; a new option is a row here and an entry in its menu.
//   item     the menu item's name: its objectName and its Item enumerator
//   group    its radio group
//   key      the settings key that keeps its tick; "" when the tick follows
//            from another key (the group's value) or from the rest of its
//            group (the item ticked when no other is)
//   ticked   its tick when the settings file holds none
//   value    what the item stands for in its group's setting (minutes,
//            accuracy, format)
//   effects  OptionEffect flags of its command
//   caption  the built-in English caption
#define KIREVAN_OPTION_ITEMS(X)                                                                       \
    X(ShowTithis, None, "ShowTithis", true, 0, kToggle | kRefresh, "Show Tithis")                      \
    X(ShowSpecialDates, None, "ShowSpecialDates", false, 0, kToggle | kRefresh, "Show Special Dates")  \
    X(KirevanReminderYes1, None, "ShowReminder", true, 0, kToggle | kResetReminder,                    \
      "Show Kirevan Reminder")                                                                         \
    X(N1minute1, ReminderTime, "N1minute", false, 1, kResetReminder, "1 minute")                       \
    X(N5minutes1, ReminderTime, "N5minutes", false, 5, kResetReminder, "5 minutes")                    \
    X(N8minutes1, ReminderTime, "N8minutes", false, 8, kResetReminder, "8 minutes")                    \
    X(N15minutes1, ReminderTime, "N15minutes", false, 15, kResetReminder, "15 minutes")                \
    X(N30minutes1, ReminderTime, "N30minutes", true, 30, kResetReminder, "30 minutes")                 \
    X(N1hour1, ReminderTime, "N1hour", false, 60, kResetReminder, "1 hour")                            \
    X(PopupSound1, ReminderType, "PopupSound", true, 0, kTick, "Popup && Sound")                       \
    X(PopupOnly1, ReminderType, "PopupOnly", false, 0, kTick, "Popup Only")                            \
    X(SoundOnly1, ReminderType, "SoundOnly", false, 0, kTick, "Sound Only")                            \
    X(ExactTimePopupwindowYes1, None, "ExactTime", true, 0, kToggle, "Exact Time Popup Window")        \
    X(CountdownTimer1, None, "CountdownTimer", true, 0, kToggle, "Countdown Timer")                    \
    X(CountdownBeeper, None, "CountdownBeeper", true, 0, kToggle, "Countdown Beeper")                  \
    X(Beep1, CountdownSound, "CountdownSound", true, 0, kTick, "Beep")                                 \
    X(Chimes1, CountdownSound, "", false, 0, kTick, "Chimes")                                          \
    X(ShowSeconds, CountdownDigits, "ShowSeconds", true, 0, kTick, "Show with seconds")                \
    X(ShowNoSeconds, CountdownDigits, "", false, 0, kTick, "Show no seconds")                          \
    X(Normal1, Mode, "", false, 0, kTick, "Normal")                                                    \
    X(Training1, Mode, "TrainingMode", true, 0, kTick, "Training")                                     \
    X(Office1, Mode, "OfficeMode", false, 0, kToggle, "Office")                                        \
    X(HHMMSS1, Accuracy, "", false, 0, kRefresh, "HH:MM:SS")                                           \
    X(HHMM1, Accuracy, "", true, 1, kRefresh, "HH:MM")                                                 \
    X(N24HOUR, TimeFormat, "", true, 0, kRefresh, "24 HOUR")                                           \
    X(N12HOUR, TimeFormat, "", false, 1, kRefresh, "12 HOUR")                                          \
    X(English1, Language, "", true, 0, kTick, "English")                                               \
    X(Deutsch1, Language, "", false, 1, kTick, "Deutsch")                                              \
    X(AutoDaylightSaving1, None, "AutoDaylightSaving", false, 0, kToggle | kRefresh | kNewTimes,      \
      "Daylight Saving from System Clock")                                                             \
    X(RunatWindowsStartup1, None, "RunStartup", true, 0, kToggle, "Run at Startup")                    \
    X(CheckUpdates1, None, "CheckUpdates", true, 0, kToggle, "Check for Updates")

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
    std::string_view caption;
};

inline constexpr OptionItem kOptionItems[] = {
#define KIREVAN_ITEM_ROW(item, group, key, ticked, value, effects, caption) \
    {#item, RadioGroup::group, key, ticked, value, effects, caption},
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
