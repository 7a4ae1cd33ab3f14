// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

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
// The window never calls the library itself; only the cache does.
//
// A year takes the library a noticeable moment, so the cache computes on a
// worker thread of its own and the caller's thread goes on answering. The
// library keeps what a computation leaves per thread, so the calculate call
// and the reads that follow it run on the same worker. The cache's data are
// only ever written on the thread that owns the cache.
class YearDataCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlots = 369;

    // Both are read at every request: the library may be loaded later (or
    // never), and the location may change in between. Both must outlive the
    // cache, and the library stays loaded while a computation runs.
    YearDataCache(const AlmanacLibrary& library, const SettingsInForce& settings, QObject* parent = nullptr);
    // Waits for a computation still running; its result is dropped.
    ~YearDataCache() override;

    // Called when a computation is asked for (started or queued behind the
    // running one), and once when the last one asked for has ended: the
    // tray shows its "please wait" balloon meanwhile.
    std::function<void()> onCalculationStarts;
    std::function<void()> onCalculationEnds;
    // The zone the library gets; unset: the settings' TimeZone. The tray
    // gives the zone in force today, as the daylight-saving box always did.
    std::function<double()> zoneHours;

    // Asks for `year` and returns at once; yearReady follows when the data
    // are there. Without force a year held, or being computed, costs
    // nothing; force computes it again (an option or the location changed).
    // Requests made while a computation runs are coalesced: when it ends,
    // one more computation runs with the latest year and settings. Without
    // the library nothing happens.
    void requestYear(int year, bool force);

    // Makes the cache hold `year` before it returns, for callers that need
    // the data at once (printing, mail, the console program): waits for a
    // running computation, then computes on a worker if still needed and
    // waits for that too. A request coalesced for another year goes on in
    // the background afterwards.
    void LoadYearTables(int year, bool force);

    // Lets a computation running now end and drops its result and whatever
    // was asked for meanwhile: the library may be unloaded afterwards.
    void finish();

    // Forgets the year held, so that the next display recomputes it (a new
    // location saved while the calendar is closed); a computation running
    // now is not taken.
    void clear();

    // The year held; 0 when nothing is held.
    int DataYear() const { return dataYear_; }
    bool holds(int year) const { return dataYear_ != 0 && dataYear_ == year; }
    // A computation runs or is queued.
    bool busy() const { return running_.has_value(); }

    const std::array<DayRecord, kSlots>& YearDays() const { return yearDays_; }
    // Per slot: kKrsnastamiEvent, kRadhastamiEvent or 0.
    const std::array<int, kSlots>& DayEvent() const { return dayEvent_; }

    // The slot of `date` within its own year (2..367).
    static int slotOf(const QDate& date) { return date.dayOfYear() + 1; }

signals:
    // The data of `year` are held now (computed, or found held by a forced
    // request's computation).
    void yearReady(int year);

private:
    // What one computation depends on.
    struct Inputs {
        int year = 0;
        double latitude = 0, longitude = 0, zone = 0;
        bool operator==(const Inputs&) const = default;
    };
    struct Computed {
        Inputs inputs;
        std::array<DayRecord, kSlots> days{};
        std::array<int, kSlots> events{};
    };
    struct Request {
        int year = 0;
        bool force = false;
    };

    Inputs inputsFor(int year) const;
    // A request that will compute: the balloon, and the held data dropped
    // when they belong to other settings than those now in force.
    void announce(const Inputs& inputs);
    void startWorker(const Inputs& inputs);
    // Joins the worker and takes its result, unless it is out of date.
    void takeResult();
    // The worker's result arrived through the event loop.
    void workerFinished(int run);
    // Starts the coalesced request, or tells that everything is done.
    void continueOrEnd();
    static void compute(const AlmanacLibrary& library, Computed& out);

    const AlmanacLibrary& library_;
    const SettingsInForce& settings_;
    int dataYear_ = 0;
    Inputs heldInputs_;
    std::array<DayRecord, kSlots> yearDays_{};
    std::array<int, kSlots> dayEvent_{};

    std::thread worker_;
    std::unique_ptr<Computed> computing_;  // written by the worker until it is joined
    std::optional<Inputs> running_;
    bool runningDropped_ = false;  // clear() came while it ran
    bool announced_ = false;       // onCalculationStarts was called, onCalculationEnds is due
    bool loading_ = false;         // within LoadYearTables' own computation
    int run_ = 0;                  // numbers the workers, so a late notice of an earlier one is ignored
    std::optional<Request> pending_;
};

}  // namespace kirevan
