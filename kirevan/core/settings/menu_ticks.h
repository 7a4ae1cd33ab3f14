// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kirevan {

// The checkable items of the tray menu and of the countdown window's menu,
// named as their menu items.
enum class Item {
    ShowTithis,
    ShowSpecialDates,
    KirevanReminderYes1,
    N1minute1,
    N5minutes1,
    N8minutes1,
    N15minutes1,
    N30minutes1,
    N1hour1,
    PopupSound1,
    PopupOnly1,
    SoundOnly1,
    ExactTimePopupwindowYes1,
    CountdownTimer1,
    CountdownBeeper,
    Beep1,
    Chimes1,
    ShowSeconds,
    ShowNoSeconds,
    Normal1,
    Training1,
    Office1,
    HHMMSS1,
    HHMM1,
    N24HOUR,
    N12HOUR,
    English1,
    Deutsch1,
    RunatWindowsStartup1,
    CheckUpdates1,
};
constexpr int kItemCount = static_cast<int>(Item::CheckUpdates1) + 1;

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

std::string_view itemName(Item item);
std::optional<Item> itemByName(std::string_view name);
RadioGroup radioGroupOf(Item item);

// Tick marks of the items, and whether `CountdownTimer1` is enabled. Only
// commands and the settings loader change them; a menu click alone does not.
class MenuTicks {
public:
    // The ticks the menu has before any stored setting is read.
    MenuTicks();

    bool ticked(Item item) const { return ticks_[index(item)]; }
    // Ticks the item; within a radio group the others lose their tick.
    void tick(Item item);
    void untick(Item item) { ticks_[index(item)] = false; }
    void set(Item item, bool on) { on ? tick(item) : untick(item); }
    void toggle(Item item) { set(item, !ticked(item)); }

    bool countdownTimerEnabled() const { return countdownTimerEnabled_; }
    void setCountdownTimerEnabled(bool on) { countdownTimerEnabled_ = on; }

    friend bool operator==(const MenuTicks&, const MenuTicks&) = default;

private:
    static int index(Item item) { return static_cast<int>(item); }
    std::array<bool, kItemCount> ticks_{};
    bool countdownTimerEnabled_ = true;
};

}  // namespace kirevan
