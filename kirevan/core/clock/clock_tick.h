// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "core/settings/menu_ticks.h"
#include "core/sun/next_ceremony.h"
#include "core/text/string_tables.h"

namespace kirevan {

// Which ceremony a state points at: its calendar date and kind. A change of
// time accuracy moves a ceremony by seconds without making it another one.
struct CeremonyId {
    int year = 0, month = 0, day = 0;
    bool sunrise = false;

    static CeremonyId of(const NextCeremonyState& state);
    friend bool operator==(const CeremonyId&, const CeremonyId&) = default;
};

// One ceremony: its second and its kind.
struct CeremonyAt {
    DateTime at;
    bool sunrise = false;

    CeremonyId id() const;
};

// The options the clock reads, taken from the menu ticks and fields.
struct ClockOptions {
    bool reminder = true;          // KirevanReminderYes1
    bool exactTime = true;         // ExactTimePopupwindowYes1
    bool popupOnly = false;        // PopupOnly1
    bool soundOnly = false;        // SoundOnly1
    bool normal = false;           // Normal1
    bool training = false;         // Training1
    bool office = false;           // Office1
    bool countdown = true;         // CountdownTimer1 ticked and enabled
    bool countdownEnabled = true;  // CountdownTimer1 enabled
    bool beeper = true;            // CountdownBeeper
    int ReminderInterval = 30;     // minutes
    bool videoPlays = false;       // the movie player plays our movies

    static ClockOptions from(const MenuTicks& ticks, int reminderInterval, bool videoPlays);
};

// What one clock tick decided, in the order the main form carries it out:
// balloon, alert message, sound, alert window, mantras window, countdown,
// beeper, next interval.
struct ClockTickResult {
    // Overdue: a ceremony's second passed since the last tick, more than a
    // minute ago; the caller looks for the latest one passed since
    // `overdueSince` and hands it to ClockTick::passed. Missed: `ceremony`
    // gets the short note of a ceremony missed.
    enum class Kind { Nothing, ExactTime, Reminder, Overdue, Missed };
    Kind kind = Kind::Nothing;

    CeremonyAt ceremony;    // ExactTime, Missed: the ceremony announced or missed
    long long lateMs = 0;   // ExactTime: how long after its second it is announced
    DateTime overdueSince;  // Overdue: the tick before

    bool balloon = false;
    QString balloonText;  // title always empty
    int balloonMs = 0;

    QString alertMessage;  // empty: leave the alert window's message alone
    QString sound;         // empty: no sound
    bool showAlert = false;

    bool startMantra = false;  // the mantras window plays NextIsSunrise's mantra

    bool showCountdown = false;
    enum class Beeper { Unchanged, Enable, Disable };
    Beeper beeper = Beeper::Unchanged;

    int nextIntervalMs = 30000;
};

// The decisions of the clock tick after the next ceremony has been
// recomputed: exact-time announcement, reminder, next interval. Keeps
// ReminderShown and the last ceremony announced.
class ClockTick {
public:
    // The first interval of the clock timer.
    static constexpr int kFirstIntervalMs = 1000;
    static constexpr int kIntervalMs = 30000;
    // After the tick at the ceremony's second: late enough for the ceremony
    // to have passed, so the following one is found.
    static constexpr int kAfterCeremonyMs = 1000;
    static constexpr int kBalloonMs = 5000;
    // A ceremony whose second passed with no tick at it (the program was
    // stopped or starved, the machine slept, the clock jumped) is announced
    // as it is up to this long after; later it gets the short note instead.
    static constexpr long long kLateAnnouncementMs = 60000;

    // `state` is the next ceremony as seen at `now`, the tick's time.
    ClockTickResult decide(const NextCeremonyState& state, DateTime now, const ClockOptions& options,
                           const StringTables& strings);
    // A ceremony found passed unannounced: announced (with how late) or
    // missed, once; nothing when it was announced or noted before.
    ClockTickResult passed(const CeremonyAt& ceremony, DateTime now, const ClockOptions& options,
                           const StringTables& strings);
    // Whether a tick at `now` would announce a ceremony (the mantras window
    // asks the movie player then).
    bool ceremonyDue(const NextCeremonyState& state, DateTime now) const {
        return state.SecondsToNext == 0 || passedUnseen(now);
    }

    // The exact-time announcement of normal mode ("Kirevan is going to start
    // now!" with the ceremony's mantra, per the reminder type): also what
    // training mode gives when the mantra's movie cannot play.
    static ClockTickResult normalAnnouncement(bool sunrise, const ClockOptions& options, const StringTables& strings);

    // Interval commands and the reminder switch let the reminder come again.
    void resetReminder() { ReminderShown = false; }
    // Another place is in force: the ceremony the last tick waited for is
    // none of its own, and its second passing is no news.
    void forgetWatched() { watched_.reset(); }
    // The ceremony announced (or noted as missed) last, if any.
    std::optional<CeremonyId> lastAnnounced() const {
        return anyAnnounced_ ? std::optional<CeremonyId>(announced_) : std::nullopt;
    }

    bool ReminderShown = false;

private:
    ClockTickResult announcement(const CeremonyAt& ceremony, const ClockOptions& options, const StringTables& strings);
    bool handled(const CeremonyId& id) const { return anyAnnounced_ && id == announced_; }
    // The ceremony the last tick was waiting for has passed, unannounced.
    bool passedUnseen(DateTime now) const {
        return watched_ && isBeforeByMoreThanAMillisecond(watched_->at, now) && !handled(watched_->id());
    }

    CeremonyId reminded_;   // the ceremony ReminderShown belongs to
    CeremonyId announced_;  // the ceremony announced or noted last
    bool anyAnnounced_ = false;
    std::optional<CeremonyAt> watched_;  // the next ceremony as the last tick saw it
    DateTime lastTickAt_;
};

}  // namespace kirevan
