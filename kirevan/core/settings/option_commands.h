// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "core/settings/menu_ticks.h"
#include "core/settings/settings_model.h"

namespace kirevan {

// What an option command asks of the windows and services around it, after
// it has changed the ticks and fields.
struct OptionCommandEffects {
    bool store = false;                // SaveOptions
    bool refreshCalendar = false;      // the open calendar redraws its month
    bool resetReminder = false;        // ReminderShown = false
    bool closeCountdown = false;       // close the countdown window and stop its timer
    bool disableBeeper = false;        // stop the countdown beeper's timer
    std::optional<bool> animate;       // the tray icon animates, or stands still
    std::optional<bool> runAtStartup;  // RunAtStartupEntry with this value
    bool checkForUpdates = false;      // start an update check now
    bool newTimes = false;             // UpdateDailyTimes(1): the ceremony times changed
};

// The option items' commands of the tray menu and the countdown window's
// menu, as their rows say: "toggle" inverts the tick, "tick" ticks the item
// within its radio group (clicking a ticked item changes nothing but still
// stores); then what the item does beyond its tick.
OptionCommandEffects runOptionCommand(Item item, SettingsModel& model);

}  // namespace kirevan
