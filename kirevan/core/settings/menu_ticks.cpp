// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/menu_ticks.h"

namespace kirevan {
namespace {

struct ItemInfo {
    std::string_view name;
    RadioGroup group;
    bool initiallyTicked;
};

constexpr std::array<ItemInfo, kItemCount> kItems{{
    {"ShowTithis", RadioGroup::None, true},
    {"ShowSpecialDates", RadioGroup::None, false},
    {"KirevanReminderYes1", RadioGroup::None, true},
    {"N1minute1", RadioGroup::ReminderTime, false},
    {"N5minutes1", RadioGroup::ReminderTime, false},
    {"N8minutes1", RadioGroup::ReminderTime, false},
    {"N15minutes1", RadioGroup::ReminderTime, false},
    {"N30minutes1", RadioGroup::ReminderTime, true},
    {"N1hour1", RadioGroup::ReminderTime, false},
    {"PopupSound1", RadioGroup::ReminderType, true},
    {"PopupOnly1", RadioGroup::ReminderType, false},
    {"SoundOnly1", RadioGroup::ReminderType, false},
    {"ExactTimePopupwindowYes1", RadioGroup::None, true},
    {"CountdownTimer1", RadioGroup::None, true},
    {"CountdownBeeper", RadioGroup::None, true},
    {"Beep1", RadioGroup::CountdownSound, true},
    {"Chimes1", RadioGroup::CountdownSound, false},
    {"ShowSeconds", RadioGroup::CountdownDigits, true},
    {"ShowNoSeconds", RadioGroup::CountdownDigits, false},
    {"Normal1", RadioGroup::Mode, false},
    {"Training1", RadioGroup::Mode, true},
    {"Office1", RadioGroup::Mode, false},
    {"HHMMSS1", RadioGroup::Accuracy, true},
    {"HHMM1", RadioGroup::Accuracy, false},
    {"N24HOUR", RadioGroup::TimeFormat, true},
    {"N12HOUR", RadioGroup::TimeFormat, false},
    {"English1", RadioGroup::Language, true},
    {"Deutsch1", RadioGroup::Language, false},
    {"RunatWindowsStartup1", RadioGroup::None, false},
    {"CheckUpdates1", RadioGroup::None, true},
}};

}  // namespace

std::string_view itemName(Item item) { return kItems[static_cast<int>(item)].name; }

std::optional<Item> itemByName(std::string_view name) {
    for (int i = 0; i < kItemCount; ++i)
        if (kItems[i].name == name) return static_cast<Item>(i);
    return std::nullopt;
}

RadioGroup radioGroupOf(Item item) { return kItems[static_cast<int>(item)].group; }

MenuTicks::MenuTicks() {
    for (int i = 0; i < kItemCount; ++i) ticks_[i] = kItems[i].initiallyTicked;
}

void MenuTicks::tick(Item item) {
    const RadioGroup group = radioGroupOf(item);
    if (group != RadioGroup::None)
        for (int i = 0; i < kItemCount; ++i)
            if (kItems[i].group == group) ticks_[i] = false;
    ticks_[index(item)] = true;
}

}  // namespace kirevan
