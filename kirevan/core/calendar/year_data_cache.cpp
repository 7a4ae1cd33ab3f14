// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/year_data_cache.h"

#include "core/almanac/almanac_library.h"
#include "core/settings/settings_model.h"

namespace kirevan {

YearDataCache::YearDataCache(const AlmanacLibrary& library, const SettingsInForce& settings, QObject* parent)
    : QObject(parent), library_(library), settings_(settings) {}

YearDataCache::~YearDataCache() {
    // The worker writes into computing_ and posts its notice to this object;
    // both must outlive it. The notice, if posted, dies with the object.
    if (worker_.joinable()) worker_.join();
}

YearDataCache::Inputs YearDataCache::inputsFor(int year) const {
    return {year, settings_.Latitude, settings_.Longitude, zoneHours ? zoneHours() : settings_.TimeZone};
}

void YearDataCache::compute(const AlmanacLibrary& library, Computed& out) {
    const Inputs& in = out.inputs;
    library.calculateYear(in.year, in.latitude, in.longitude, in.zone);
    for (int s = 0; s < kSlots; ++s) {
        const int n = s + 1;  // the library's day number
        out.events[s] = 0;
        out.days[s] = library.getbasic(n);
        // Walking down, the lowest position (the code the library added
        // last) decides when a day carries both.
        for (int p = out.days[s].eventCount; p >= 1; --p) {
            const int e = library.getevent(n, p);
            if (e == kKrsnastamiEvent || e == kRadhastamiEvent) out.events[s] = e;
        }
    }
}

void YearDataCache::announce(const Inputs& inputs) {
    // Data of another place or zone would be shown as this one's until the
    // new year arrives: better none. Other options leave them as they are.
    if (dataYear_ != 0 && (heldInputs_.latitude != inputs.latitude || heldInputs_.longitude != inputs.longitude ||
                           heldInputs_.zone != inputs.zone))
        dataYear_ = 0;
    announced_ = true;
    if (onCalculationStarts) onCalculationStarts();
}

void YearDataCache::requestYear(int year, bool force) {
    if (!library_.isLoaded()) return;
    if (running_) {
        const bool onItsWay = pending_ ? pending_->year == year : running_->year == year && !runningDropped_;
        if (!force && onItsWay) return;
        pending_ = Request{year, force || (pending_ && pending_->force)};
        announce(inputsFor(year));
        return;
    }
    if (!force && holds(year)) return;
    const Inputs inputs = inputsFor(year);
    startWorker(inputs);
    announce(inputs);
}

void YearDataCache::startWorker(const Inputs& inputs) {
    const int run = ++run_;
    running_ = inputs;
    runningDropped_ = false;
    computing_ = std::make_unique<Computed>();
    computing_->inputs = inputs;
    worker_ = std::thread([this, out = computing_.get(), run] {
        compute(library_, *out);
        QMetaObject::invokeMethod(
            this, [this, run] { workerFinished(run); }, Qt::QueuedConnection);
    });
}

void YearDataCache::workerFinished(int run) {
    // A synchronous load may have taken this worker's result already.
    if (run != run_ || !running_) return;
    takeResult();
    continueOrEnd();
}

void YearDataCache::takeResult() {
    worker_.join();
    const std::unique_ptr<Computed> done = std::move(computing_);
    running_.reset();
    if (runningDropped_) return;
    if (!(done->inputs == inputsFor(done->inputs.year))) {
        // The settings changed meanwhile: the data of the old ones are not
        // shown, and the year is computed again (a forced request that came
        // with the change does it already).
        if (!pending_) pending_ = Request{done->inputs.year, false};
        return;
    }
    dataYear_ = done->inputs.year;
    heldInputs_ = done->inputs;
    yearDays_ = done->days;
    dayEvent_ = done->events;
    emit yearReady(dataYear_);
}

void YearDataCache::continueOrEnd() {
    if (running_) return;  // someone told of the year asked for another one
    while (pending_) {
        const Request next = *pending_;
        pending_.reset();
        if (next.force || !holds(next.year)) {
            startWorker(inputsFor(next.year));
            return;
        }
    }
    if (announced_) {
        announced_ = false;
        if (onCalculationEnds) onCalculationEnds();
    }
}

void YearDataCache::LoadYearTables(int year, bool force) {
    if (!library_.isLoaded()) return;
    if (loading_) {
        // Asked from a callback of this very load: queued behind it.
        requestYear(year, force);
        return;
    }
    if (running_) takeResult();
    if (pending_ && pending_->year == year) {
        force = force || pending_->force;
        pending_.reset();
    }
    if (force || !holds(year)) {
        loading_ = true;
        const Inputs inputs = inputsFor(year);
        // Marked as running, so that a request from the callback queues.
        running_ = inputs;
        ++run_;
        announce(inputs);
        Computed done;
        done.inputs = inputs;
        // On a worker all the same: the library's tables of this thread stay
        // untouched, and its memory is given back when the worker ends.
        std::thread([this, &done] { compute(library_, done); }).join();
        running_.reset();
        loading_ = false;
        dataYear_ = year;
        heldInputs_ = inputs;
        yearDays_ = done.days;
        dayEvent_ = done.events;
        emit yearReady(year);
    }
    continueOrEnd();
}

void YearDataCache::finish() {
    if (worker_.joinable()) worker_.join();
    computing_.reset();
    running_.reset();
    pending_.reset();
    if (announced_) {
        announced_ = false;
        if (onCalculationEnds) onCalculationEnds();
    }
}

void YearDataCache::clear() {
    dataYear_ = 0;
    if (running_) runningDropped_ = true;
}

}  // namespace kirevan

// Its own meta-object code, so that a program using the cache does not link
// every class of the core library that has one (kirevan-cli links no network).
#include "moc_year_data_cache.cpp"
