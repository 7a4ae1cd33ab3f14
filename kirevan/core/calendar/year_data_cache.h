// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <array>
#include <functional>

#include <almacore.h>

namespace kirevan {

class AlmanacLibrary;
struct SettingsInForce;

// Special-day codes the cache keeps from the library's event lists.
constexpr int kKrsnastamiEvent = 1;
constexpr int kRadhastamiEvent = 6;

// The almanac library's data for one calendar year, as the calendar window
// reads it: slot s holds 1 January + (s - 2) days, so slot 0 is 30 December
// of the year before and the slot of a date is its day of the year + 1.
// The window never calls the library itself; only LoadYearTables does.
class YearDataCache {
public:
    static constexpr int kSlots = 369;

    // Both are read at every computation: the library may be loaded later
    // (or never), and the location may change in between.
    YearDataCache(const AlmanacLibrary& library, const SettingsInForce& settings);

    // Called around a computation, which blocks for a moment: the tray
    // shows its "please wait" balloon.
    std::function<void()> onCalculationStarts;
    std::function<void()> onCalculationEnds;
    // The zone the library gets; unset: the settings' TimeZone. The tray
    // gives the zone in force today, as the daylight-saving box always did.
    std::function<double()> zoneHours;

    // Makes the cache hold `year`. Without force a year already held costs
    // nothing. Without the library the cache stays empty. A call made while
    // a computation runs (from one of the callbacks) is ignored: the
    // library is not re-entrant.
    void LoadYearTables(int year, bool force);

    // Forgets the year held, so that the next display recomputes it (a new
    // location saved while the calendar is closed).
    void clear() { dataYear_ = 0; }

    // The year held; 0 when nothing is held.
    int DataYear() const { return dataYear_; }
    bool holds(int year) const { return dataYear_ != 0 && dataYear_ == year; }

    const std::array<DayRecord, kSlots>& YearDays() const { return yearDays_; }
    // Per slot: kKrsnastamiEvent, kRadhastamiEvent or 0.
    const std::array<int, kSlots>& DayEvent() const { return dayEvent_; }

    // The slot of `date` within its own year (2..367).
    static int slotOf(const QDate& date) { return date.dayOfYear() + 1; }

private:
    const AlmanacLibrary& library_;
    const SettingsInForce& settings_;
    int dataYear_ = 0;
    bool calculating_ = false;
    std::array<DayRecord, kSlots> yearDays_{};
    std::array<int, kSlots> dayEvent_{};
};

}  // namespace kirevan
