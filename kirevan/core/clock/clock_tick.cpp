// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock/clock_tick.h"

#include <algorithm>

namespace kirevan {

// Decides at each clock tick whether a ceremony is to be reminded of, announced or reported as
// overdue, and how long to wait until the next tick. decide is the entry for a tick: it first
// deals with a ceremony that went by between two ticks, then with the coming one. Nothing is shown
// or played here; the answer is a ClockTickResult for the caller to carry out. Between ticks the
// object remembers the ceremony it watches, the last tick's time, and which ceremonies were
// reminded of and announced, so decide must see the ticks in order.
CeremonyId CeremonyId::of(const NextCeremonyState& state) {
    return CeremonyAt{state.NextCeremony, state.NextIsSunrise}.id();
}

// The time of day is left out: a sunrise computed as 06:12:10 and later as 06:12:40 on the same
// date is still the same ceremony, and is not announced twice.
CeremonyId CeremonyAt::id() const {
    const DateParts p = DecodeDateTime(at);
    return {p.year, p.month, p.day, sunrise};
}

ClockOptions ClockOptions::from(const MenuTicks& ticks, int reminderInterval, bool videoPlays) {
    ClockOptions o;
    o.reminder = ticks.ticked(Item::KirevanReminderYes1);
    o.exactTime = ticks.ticked(Item::ExactTimePopupwindowYes1);
    o.popupOnly = ticks.ticked(Item::PopupOnly1);
    o.soundOnly = ticks.ticked(Item::SoundOnly1);
    o.normal = ticks.ticked(Item::Normal1);
    o.training = ticks.ticked(Item::Training1);
    o.office = ticks.ticked(Item::Office1);
    o.countdownEnabled = ticks.countdownTimerEnabled();
    // The countdown counts as chosen only while its menu entry is also enabled; the beeper's tick
    // is taken as it is, and decide checks countdownEnabled for it.
    o.countdown = ticks.ticked(Item::CountdownTimer1) && o.countdownEnabled;
    o.beeper = ticks.ticked(Item::CountdownBeeper);
    o.ReminderInterval = reminderInterval;
    o.videoPlays = videoPlays;
    return o;
}

// The two restrictions work apart from each other: popupOnly takes away the sound, soundOnly the
// window. The message is filled in either way.
ClockTickResult ClockTick::normalAnnouncement(bool sunrise, const ClockOptions& o, const StringTables& strings) {
    ClockTickResult r;
    r.kind = ClockTickResult::Kind::ExactTime;
    r.alertMessage = strings.text(Text::StartsNow);
    if (!o.popupOnly) r.sound = sunrise ? QStringLiteral("sunrisemantra.wav") : QStringLiteral("sunsetmantra.wav");
    r.showAlert = !o.soundOnly;
    return r;
}

ClockTickResult ClockTick::announcement(const CeremonyAt& ceremony, const ClockOptions& o,
                                        const StringTables& strings) {
    ClockTickResult r;
    r.kind = ClockTickResult::Kind::ExactTime;
    r.ceremony = ceremony;
    // Noted whatever the mode shows, so that a later tick or a clock set back does not announce
    // this ceremony again.
    anyAnnounced_ = true;
    announced_ = ceremony.id();
    if (o.office) {
        r.balloon = true;
        r.balloonText = strings.text(ceremony.sunrise ? Text::SunriseStartsNow : Text::SunsetStartsNow);
        r.balloonMs = kBalloonMs;
    } else {
        // Training without a playable video falls back to the normal alert. With normal and
        // training both ticked and a video, the alert and the mantra come together.
        if (o.normal || !o.videoPlays) {
            const ClockTickResult normal = normalAnnouncement(ceremony.sunrise, o, strings);
            r.alertMessage = normal.alertMessage;
            r.sound = normal.sound;
            r.showAlert = normal.showAlert;
        }
        r.startMantra = o.training && o.videoPlays;
    }
    return r;
}

ClockTickResult ClockTick::passed(const CeremonyAt& ceremony, DateTime now, const ClockOptions& o,
                                  const StringTables& strings) {
    if (!o.exactTime || handled(ceremony.id())) return {};
    const long long late = millisecondsBetween(ceremony.at, now);
    // Too late to hold: it is reported as missed, and marked like an announced one so that it is
    // reported once.
    if (late > kLateAnnouncementMs) {
        ClockTickResult r;
        r.kind = ClockTickResult::Kind::Missed;
        r.ceremony = ceremony;
        anyAnnounced_ = true;
        announced_ = ceremony.id();
        return r;
    }
    ClockTickResult r = announcement(ceremony, o, strings);
    // A time slightly before the ceremony counts as no delay: -300 ms gives 0, while 2500 ms stays
    // 2500.
    r.lateMs = std::max(0LL, late);
    return r;
}

ClockTickResult ClockTick::decide(const NextCeremonyState& state, DateTime now, const ClockOptions& o,
                                  const StringTables& strings) {
    // The tick meant to land at the ceremony's second may come after it (a
    // stopped or starved process, a late timer): the ceremony is not lost.
    const std::optional<CeremonyAt> unseen = passedUnseen(now) ? watched_ : std::nullopt;
    // Kept before lastTickAt_ is overwritten, since an overdue result tells the caller when the
    // gap began.
    const DateTime previousTick = lastTickAt_;
    lastTickAt_ = now;
    // Without a next ceremony nothing may stay watched, or the old one would be taken for unseen
    // again.
    watched_.reset();
    if (state.found()) watched_ = CeremonyAt{state.NextCeremony, state.NextIsSunrise};
    if (unseen && o.exactTime) {
        ClockTickResult r;
        // A short delay still gets the full announcement. After a longer one only the start of the
        // gap is reported, and no ceremony is marked as announced here.
        if (millisecondsBetween(unseen->at, now) <= kLateAnnouncementMs) {
            r = passed(*unseen, now, o, strings);
        } else {
            r.kind = ClockTickResult::Kind::Overdue;
            r.overdueSince = previousTick;
        }
        // The next ceremony's reminder, if due, comes with the next tick.
        r.nextIntervalMs = kAfterCeremonyMs;
        return r;
    }

    ClockTickResult r;
    // No ceremony within a year of searching: nothing to remind of or announce.
    if (!state.found()) return r;

    const CeremonyId id = CeremonyId::of(state);
    // A ceremony closer than the reminder interval to the one before it gets
    // its own reminder.
    if (ReminderShown && !(id == reminded_)) ReminderShown = false;

    const int seconds = state.SecondsToNext;
    const bool repeat = handled(id);
    // At the ceremony's second with exact time on, either the announcement comes or, for a repeat,
    // nothing; a reminder never does.
    if (seconds == 0 && o.exactTime && !repeat) {
        r = announcement({state.NextCeremony, state.NextIsSunrise}, o, strings);
    } else if (!(seconds == 0 && o.exactTime)) {
        // Whole minutes, rounded down: with an interval of 10 the reminder can come from 659 s on
        // (659 / 60 = 10), while 660 s gives 11 and is too early.
        const int m = seconds / 60;
        if (m > o.ReminderInterval || !o.reminder) {
            ReminderShown = false;
        } else if (repeat) {
            // The clock was set back over a ceremony already held: no
            // reminder of it again.
        } else if (o.office) {
            // The balloon does not look at ReminderShown, so each tick within the interval gives a
            // new one with the minutes then left.
            r.kind = ClockTickResult::Kind::Reminder;
            r.balloon = true;
            r.balloonText = strings.text(state.NextIsSunrise ? Text::SunriseWillBeIn : Text::SunsetWillBeIn) +
                            QString::number(m) + strings.text(Text::MinutesAfterNumber);
            r.balloonMs = kBalloonMs;
        } else if (!ReminderShown) {
            r.kind = ClockTickResult::Kind::Reminder;
            r.alertMessage = strings.text(Text::StartsIn) + QString::number(m) + strings.text(Text::MinutesAfterNumber);
            if (!o.popupOnly) r.sound = QStringLiteral("kirevan.wav");
            r.showAlert = !o.soundOnly;
            // Set with soundOnly too, so later ticks stay quiet until the ceremony changes, the
            // time left exceeds the interval or reminders are turned off.
            ReminderShown = true;
            reminded_ = id;
            r.showCountdown = o.countdown;
            r.beeper =
                o.beeper && o.countdownEnabled ? ClockTickResult::Beeper::Enable : ClockTickResult::Beeper::Disable;
        }
    }

    // In the last minute the wait is cut to end near the ceremony: 37 s left gives 36900 ms, and 1
    // s gives 900 ms, so it stays positive.
    if (seconds >= 60) r.nextIntervalMs = kIntervalMs;
    else if (seconds >= 1) r.nextIntervalMs = seconds * 1000 - 100;
    else r.nextIntervalMs = kAfterCeremonyMs;
    return r;
}

}  // namespace kirevan
