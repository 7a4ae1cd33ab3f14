// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QUrl>
#include <functional>

#include "core/calendar/ics_export.h"
#include "core/calendar_sync/caldav_client.h"

namespace kirevan {

// Days an online calendar holds from today on, and days of the past whose
// events stay.
inline constexpr int kOnlineDays = 400;
inline constexpr int kOnlinePastDays = 7;

// What Kirevan knows of each event it put on the server, by resource name:
// the server's ETag after the writing and the hash of the event's content,
// so an unchanged event is not sent again.
struct SyncedEvent {
    QByteArray etag;
    QByteArray hash;
    friend bool operator==(const SyncedEvent&, const SyncedEvent&) = default;
};
using SyncState = QMap<QString, SyncedEvent>;
QByteArray syncStateToJson(const SyncState& state);
SyncState syncStateFromJson(const QByteArray& json);

struct SyncOutcome {
    CalDavError error;
    int created = 0, changed = 0, deleted = 0, unchanged = 0;
    SyncState state;  // to keep for the next run (also after a failure: what was done stands)
};

// Brings Kirevan's events in `calendar` to what `request` says (its period:
// today to kOnlineDays ahead): a new event is PUT with If-None-Match: *, a
// changed one with If-Match and its ETag, one that no longer belongs
// (another place, zone or options; older than kOnlinePastDays) is deleted.
// Only Kirevan's own events are ever changed or deleted: their UID ends in
// its domain and they carry its X-KIREVAN- property; anything else in the
// calendar stays as it is.
void syncCalendar(DavTransport& transport, const QUrl& calendar, const IcsRequest& request, SyncState state,
                  std::function<void(const SyncOutcome&)> done);

// The period of an online calendar's request on `today`: the past week
// (kept, never sent) and the coming kOnlineDays.
IcsPeriod onlinePeriod(const QDate& today);

}  // namespace kirevan
