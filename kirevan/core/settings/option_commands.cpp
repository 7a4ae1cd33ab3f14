// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/option_commands.h"

namespace kirevan {
namespace {

int minutesOf(Item item) {
    switch (item) {
        case Item::N1minute1: return 1;
        case Item::N5minutes1: return 5;
        case Item::N8minutes1: return 8;
        case Item::N15minutes1: return 15;
        case Item::N30minutes1: return 30;
        default: return 60;
    }
}

}  // namespace

OptionCommandEffects runOptionCommand(Item item, SettingsModel& model) {
    MenuTicks& ticks = model.ticks;
    OptionCommandEffects e;
    e.handled = true;
    e.store = true;
    switch (item) {
        case Item::ShowTithis:
        case Item::ShowSpecialDates:
            ticks.toggle(item);
            e.refreshCalendar = true;
            break;
        case Item::KirevanReminderYes1:
            ticks.toggle(item);
            ticks.setCountdownTimerEnabled(ticks.ticked(item));
            e.resetReminder = true;
            break;
        case Item::N1minute1:
        case Item::N5minutes1:
        case Item::N8minutes1:
        case Item::N15minutes1:
        case Item::N30minutes1:
        case Item::N1hour1:
            ticks.tick(item);
            model.main.ReminderInterval = minutesOf(item);
            e.resetReminder = true;
            break;
        case Item::PopupSound1:
        case Item::PopupOnly1:
        case Item::SoundOnly1:
        case Item::Beep1:
        case Item::Chimes1:
        case Item::ShowSeconds:
        case Item::ShowNoSeconds:
            ticks.tick(item);
            break;
        case Item::ExactTimePopupwindowYes1:
        case Item::CheckUpdates1:  // the check itself comes with the update check
            ticks.toggle(item);
            break;
        case Item::CountdownTimer1:
            if (ticks.ticked(item)) {
                e.closeCountdown = true;
                ticks.untick(item);
            } else {
                ticks.tick(item);
            }
            break;
        case Item::CountdownBeeper:
            if (ticks.ticked(item)) {
                e.disableBeeper = true;
                ticks.untick(item);
            } else {
                ticks.tick(item);
            }
            break;
        case Item::Normal1:
        case Item::Training1:
            ticks.tick(item);
            // Leaving office mode this way also brings the icon back to life.
            e.animate = !ticks.ticked(Item::Office1);
            break;
        case Item::Office1:
            ticks.toggle(item);
            // Without a mode nothing would be announced until a restart.
            if (!ticks.ticked(Item::Office1) && !ticks.ticked(Item::Training1)) ticks.tick(Item::Normal1);
            e.animate = !ticks.ticked(Item::Office1);
            break;
        case Item::HHMMSS1:
        case Item::HHMM1:
            ticks.tick(item);
            model.main.TimeAccuracy = item == Item::HHMMSS1 ? 0 : 1;
            e.refreshCalendar = true;
            break;
        case Item::N24HOUR:
        case Item::N12HOUR:
            ticks.tick(item);
            model.main.TwelveHourClock = item == Item::N24HOUR ? 0 : 1;
            e.refreshCalendar = true;
            break;
        case Item::RunatWindowsStartup1:
            ticks.toggle(item);
            e.runAtStartup = ticks.ticked(item);
            break;
        case Item::English1:
        case Item::Deutsch1:  // the language files change the language
            return {};
    }
    return e;
}

}  // namespace kirevan
