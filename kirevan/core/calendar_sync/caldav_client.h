// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

#include "core/calendar_sync/dav_transport.h"

namespace kirevan {

// Why a CalDAV step failed.
struct CalDavError {
    enum class Kind {
        None,
        Refused,       // an address Kirevan does not send the password to (plain http to another machine)
        Unauthorized,  // wrong user name or password
        Certificate,   // an untrusted certificate: `fingerprint` says which
        NoAnswer,      // no connection or no answer in time
        ServerError,   // the server failed (5xx) or answered what CalDAV does not allow
        NotCalDav,     // no calendar service at that address
        CalendarGone,  // the chosen calendar is no longer on the server
    };
    Kind kind = Kind::None;
    QString detail;
    QString fingerprint;
    explicit operator bool() const { return kind != Kind::None; }
    // The error of a transport answer that is not a success; none for one.
    static CalDavError of(const DavResponse& r);
};

struct CalDavCalendar {
    QUrl url;
    QString name;
};

// What discovery found: the calendars that take events, and the collection
// new calendars go into (empty when the server named none).
struct CalDavAccount {
    QList<CalDavCalendar> calendars;
    QUrl home;
};

// Finds the calendars from a server's address (RFC 6764: the address
// itself, else /.well-known/caldav; then current-user-principal and
// calendar-home-set, RFC 4791) or from a calendar's own address.
void discoverCalendars(DavTransport& transport, const QUrl& start,
                       std::function<void(const CalDavAccount&, const CalDavError&)> done);

// Makes a calendar named `name` in `home` (MKCALENDAR) at a new address.
void makeCalendar(DavTransport& transport, const QUrl& home, const QString& name,
                  std::function<void(const QUrl&, const CalDavError&)> done);

}  // namespace kirevan
