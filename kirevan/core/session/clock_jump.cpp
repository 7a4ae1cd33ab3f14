// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/clock_jump.h"

#include <algorithm>
#include <cstdlib>

#include "core/tray/tray_captions.h"

namespace kirevan {
namespace {

// Older ceremonies are not worth a note: the user knows they are past.
constexpr long long kMissedNoteWindowMs = 60LL * 60 * 1000;
// Sunrise and sunset at most a few times within the window, even where
// the Sun only grazes the horizon; a bound keeps the search finite.
constexpr int kMaxCeremoniesInWindow = 8;

}  // namespace

std::optional<ClockJump> ClockJumpWatch::look(DateTime wall, long long monotonicMs, int utcOffsetSeconds) {
    std::optional<ClockJump> jump;
    if (seen_) {
        const long long ran = monotonicMs - monotonicMs_;
        const long long zoneMoved = 1000LL * (utcOffsetSeconds - utcOffsetSeconds_);
        const DateTime expected{wall_.value + static_cast<double>(ran + zoneMoved) / 86400000.0};
        if (std::llabs(millisecondsBetween(expected, wall)) > kSlackMs) jump = ClockJump{expected, wall};
    }
    seen_ = true;
    wall_ = wall;
    monotonicMs_ = monotonicMs;
    utcOffsetSeconds_ = utcOffsetSeconds;
    return jump;
}

std::optional<MissedCeremony> missedCeremony(const ClockJump& jump, const Observer& observer,
                                             const std::optional<CeremonyId>& announced, SunTimesEngine engine) {
    if (!jump.forward()) return std::nullopt;
    const long long span = std::min(jump.ms(), kMissedNoteWindowMs);
    DateTime from{jump.to.value - static_cast<double>(span) / 86400000.0};
    std::optional<MissedCeremony> latest;
    for (int i = 0; i < kMaxCeremoniesInWindow; ++i) {
        const NextCeremonyState next = computeNextCeremony(from, observer, engine);
        // The ceremony at the jump's end has its second still to come or
        // just now: the clock tick announces it.
        if (!next.found() || !isBeforeByMoreThanAMillisecond(next.NextCeremony, jump.to)) break;
        latest = MissedCeremony{next.NextCeremony, next.NextIsSunrise};
        from = {next.NextCeremony.value + 1.0 / 86400.0};
    }
    if (latest && announced && latest->id() == *announced) return std::nullopt;
    return latest;
}

QString missedCeremonyNote(const MissedCeremony& missed, const StringTables& strings, int timeAccuracy,
                           const QLocale& locale) {
    return strings.text(missed.sunrise ? Text::MissedSunrise : Text::MissedSunset)
        .arg(formatCeremonyTime(missed.at, timeAccuracy, locale));
}

}  // namespace kirevan
