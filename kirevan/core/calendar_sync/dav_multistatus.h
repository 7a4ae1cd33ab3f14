// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace kirevan {

// One resource of a WebDAV multistatus answer (RFC 4918), with the
// properties CalDAV discovery and synchronisation ask for; only those of a
// propstat whose status is 200.
struct DavResource {
    QUrl href;  // resolved against the request's address
    bool collection = false;
    bool calendar = false;      // a CalDAV calendar collection
    bool eventsAllowed = true;  // its supported components include VEVENT (or none are listed)
    QString displayName;
    QByteArray etag;
    QUrl principal;     // current-user-principal
    QUrl calendarHome;  // calendar-home-set (the first)
    QByteArray calendarData;
    int status = 200;  // a response's own status (404 for a resource gone)
};

// The resources of a multistatus body; none when it is not one.
std::optional<QList<DavResource>> parseMultistatus(const QByteArray& body, const QUrl& base);

}  // namespace kirevan
