// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar_sync/dav_multistatus.h"

#include <QXmlStreamReader>

namespace kirevan {
namespace {

// Turns a WebDAV multistatus body into a flat list of resources with one forward pass of a stream
// reader. parseMultistatus walks the responses, readProp collects the properties of one propstat
// into a scratch resource, and only a successful propstat is merged into the result. The helpers
// share the reader's position: each is entered on a start element and has to leave it on the
// matching end element, or the caller's loop would lose its level.
const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

// Compares the namespace address, not the prefix, so a server may write D:href, d:href or href
// with a default namespace.
bool is(const QXmlStreamReader& x, const QString& ns, const char* name) {
    return x.namespaceUri() == ns && x.name() == QLatin1String(name);
}

// Takes the second word, so "HTTP/1.1 404 Not Found" gives 404. A line without a number there
// gives 0, which the propstat check treats as no success.
int statusOf(const QString& line) {
    // "HTTP/1.1 200 OK"
    return line.simplified().section(QLatin1Char(' '), 1, 1).toInt();
}

// The href inside the element the reader stands on, resolved.
QUrl hrefIn(QXmlStreamReader& x, const QUrl& base) {
    QUrl found;
    // The first href wins. Later ones are still skipped as whole elements, so the reader ends on
    // the end of the enclosing element.
    while (x.readNextStartElement()) {
        if (is(x, kDav, "href") && found.isEmpty()) found = base.resolved(QUrl(x.readElementText().trimmed()));
        else x.skipCurrentElement();
    }
    return found;
}

void readProp(QXmlStreamReader& x, const QUrl& base, DavResource& into) {
    while (x.readNextStartElement()) {
        if (is(x, kDav, "resourcetype")) {
            while (x.readNextStartElement()) {
                if (is(x, kDav, "collection")) into.collection = true;
                if (is(x, kCalDav, "calendar")) into.calendar = true;
                x.skipCurrentElement();
            }
        } else if (is(x, kDav, "displayname")) {
            into.displayName = x.readElementText().trimmed();
        } else if (is(x, kDav, "getetag")) {
            into.etag = x.readElementText().trimmed().toUtf8();
        } else if (is(x, kDav, "current-user-principal")) {
            into.principal = hrefIn(x, base);
        } else if (is(x, kCalDav, "calendar-home-set")) {
            into.calendarHome = hrefIn(x, base);
        } else if (is(x, kCalDav, "calendar-data")) {
            into.calendarData = x.readElementText().toUtf8();
        } else if (is(x, kCalDav, "supported-calendar-component-set")) {
            // An empty list sets no limit and leaves events allowed; a list with only VTODO makes
            // any true and events false, so they are not allowed.
            bool any = false, events = false;
            while (x.readNextStartElement()) {
                if (is(x, kCalDav, "comp")) {
                    any = true;
                    events = events || x.attributes().value(QLatin1String("name")) == QLatin1String("VEVENT");
                }
                x.skipCurrentElement();
            }
            into.eventsAllowed = !any || events;
        } else {
            x.skipCurrentElement();
        }
    }
}

}  // namespace

std::optional<QList<DavResource>> parseMultistatus(const QByteArray& body, const QUrl& base) {
    QXmlStreamReader x(body);
    if (!x.readNextStartElement() || !is(x, kDav, "multistatus")) return std::nullopt;
    QList<DavResource> out;
    while (x.readNextStartElement()) {
        if (!is(x, kDav, "response")) {
            x.skipCurrentElement();
            continue;
        }
        DavResource r;
        while (x.readNextStartElement()) {
            if (is(x, kDav, "href")) {
                r.href = base.resolved(QUrl(x.readElementText().trimmed()));
            } else if (is(x, kDav, "status")) {
                r.status = statusOf(x.readElementText());
            } else if (is(x, kDav, "propstat")) {
                // Properties go into a scratch resource first because the status may come after
                // the prop element.
                DavResource props;
                int status = 200;
                while (x.readNextStartElement()) {
                    if (is(x, kDav, "prop")) readProp(x, base, props);
                    else if (is(x, kDav, "status")) status = statusOf(x.readElementText());
                    else x.skipCurrentElement();
                }
                // Integer division accepts the whole 2xx range: 200 / 100 is 2, while 404 / 100 is
                // 4 and drops the properties the server lacks. The continue goes on with the next
                // child of the response.
                if (status / 100 != 2) continue;
                r.collection = r.collection || props.collection;
                r.calendar = r.calendar || props.calendar;
                // Only a false is carried over, since true is also the default of a propstat that
                // says nothing about components.
                if (!props.eventsAllowed) r.eventsAllowed = false;
                if (!props.displayName.isEmpty()) r.displayName = props.displayName;
                if (!props.etag.isEmpty()) r.etag = props.etag;
                if (!props.principal.isEmpty()) r.principal = props.principal;
                if (!props.calendarHome.isEmpty()) r.calendarHome = props.calendarHome;
                if (!props.calendarData.isEmpty()) r.calendarData = props.calendarData;
            } else {
                x.skipCurrentElement();
            }
        }
        out << r;
    }
    // The loops end on broken XML just as on a proper end. A body cut off halfway is therefore
    // rejected as a whole here; otherwise the resources after the cut would look as if they were
    // gone from the server.
    if (x.hasError()) return std::nullopt;
    return out;
}

}  // namespace kirevan
