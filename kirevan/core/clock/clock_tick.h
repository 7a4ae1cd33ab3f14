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
    enum class Kind { Nothing, ExactTime, Reminder };
    Kind kind = Kind::Nothing;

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

    ClockTickResult decide(const NextCeremonyState& state, const ClockOptions& options, const StringTables& strings);

    // The exact-time announcement of normal mode ("Kirevan is going to start
    // now!" with the ceremony's mantra, per the reminder type): also what
    // training mode gives when the mantra's movie cannot play.
    static ClockTickResult normalAnnouncement(bool sunrise, const ClockOptions& options, const StringTables& strings);

    // Interval commands and the reminder switch let the reminder come again.
    void resetReminder() { ReminderShown = false; }
    // The ceremony announced last, if any.
    std::optional<CeremonyId> lastAnnounced() const {
        return anyAnnounced_ ? std::optional<CeremonyId>(announced_) : std::nullopt;
    }

    bool ReminderShown = false;

private:
    CeremonyId reminded_;   // the ceremony ReminderShown belongs to
    CeremonyId announced_;  // the ceremony announced last
    bool anyAnnounced_ = false;
};

}  // namespace kirevan
