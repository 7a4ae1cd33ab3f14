// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/option_commands.h"

namespace kirevan {

// Carries out one menu item's command on the model and returns what the caller still has to do.
// The row's flags choose between toggle and tick, its group sets a number field, and the item adds
// its own effects. The optional effects stay empty when the item has no say in them, which differs
// from false.
OptionCommandEffects runOptionCommand(Item item, SettingsModel& model) {
    MenuTicks& ticks = model.ticks;
    const OptionItem& row = optionItem(item);
    OptionCommandEffects e;
    e.store = true;
    e.refreshCalendar = row.effects & kRefresh;
    e.resetReminder = row.effects & kResetReminder;
    e.newTimes = row.effects & kNewTimes;

    // Taken before the change, because closing the countdown or stopping the beeper depends on the
    // tick the item had.
    const bool wasTicked = ticks.ticked(item);
    if (row.effects & kToggle) ticks.toggle(item);
    else ticks.tick(item);
    const bool nowTicked = ticks.ticked(item);

    // What the items do beyond their tick.
    switch (row.group) {
        case RadioGroup::ReminderTime: model.main.ReminderInterval = row.value; break;
        case RadioGroup::Accuracy: model.main.TimeAccuracy = row.value; break;
        case RadioGroup::TimeFormat: model.main.TwelveHourClock = row.value; break;
        default: break;
    }
    switch (item) {
        case Item::KirevanReminderYes1: ticks.setCountdownTimerEnabled(nowTicked); break;
        case Item::CountdownTimer1: e.closeCountdown = wasTicked; break;
        case Item::CountdownBeeper: e.disableBeeper = wasTicked; break;
        case Item::Normal1:
        case Item::Training1:
            // Leaving office mode this way also brings the icon back to life.
            e.animate = !ticks.ticked(Item::Office1);
            break;
        // Unticking Office1 while Training1 is off ticks Normal1 and sets animate to true; ticking
        // it sets animate to false.
        case Item::Office1:
            // Without a mode nothing would be announced until a restart.
            if (!nowTicked && !ticks.ticked(Item::Training1)) ticks.tick(Item::Normal1);
            e.animate = !nowTicked;
            break;
        case Item::RunatWindowsStartup1: e.runAtStartup = nowTicked; break;
        case Item::CheckUpdates1: e.checkForUpdates = nowTicked; break;
        default: break;
    }
    return e;
}

}  // namespace kirevan
