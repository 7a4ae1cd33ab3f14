// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar_sync/caldav_client.h"

#include <QUuid>
#include <memory>

#include "core/calendar_sync/dav_multistatus.h"

namespace kirevan {
namespace {

// Finds a server's calendars and creates new ones as a chain of WebDAV requests, where the
// callback of one answer sends the next. Discovery tries the given address first and the
// well-known one second; a calendar home found at either is listed directly, while a principal is
// first asked for its home. CalDavError::of sorts each answer into an error kind, and discovery
// reads that kind to choose between stopping and trying on. The callbacks hold the transport by
// reference, so it has to outlive the chain.
const QByteArray kPropfindAccount =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
    "<d:resourcetype/><d:displayname/><d:current-user-principal/><c:calendar-home-set/>"
    "<c:supported-calendar-component-set/></d:prop></d:propfind>";

// Relative addresses resolve against the last slash: from /dav/home the name x/ gives /dav/x/,
// from /dav/home/ it gives /dav/home/x/.
QUrl asFolder(QUrl url) {
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/'))) url.setPath(path + QLatin1Char('/'));
    return url;
}

using Found = std::function<void(const CalDavAccount&, const CalDavError&)>;

void propfind(DavTransport& t, const QUrl& url, int depth,
              std::function<void(const QList<DavResource>&, const CalDavError&)> done) {
    t.send("PROPFIND", url, {{"Depth", QByteArray::number(depth)}}, kPropfindAccount,
           [url, done](const DavResponse& r) {
               if (const CalDavError e = CalDavError::of(r)) {
                   done({}, e);
                   return;
               }
               // r.url is the address that answered in the end, after redirects, so relative hrefs
               // resolve against the right place.
               const std::optional<QList<DavResource>> list = parseMultistatus(r.body, r.url);
               if (!list) done({}, {CalDavError::Kind::NotCalDav, QStringLiteral("no WebDAV answer"), {}});
               else done(*list, {});
           });
}

// The calendars of a home collection.
void listHome(DavTransport& t, const QUrl& home, Found done) {
    propfind(t, home, 1, [home, done](const QList<DavResource>& list, const CalDavError& e) {
        CalDavAccount account;
        account.home = home;
        // Calendars limited to other components, such as tasks, are left out. After an error the
        // list is empty, so done gets the home without calendars, together with e.
        for (const DavResource& r : list)
            if (r.calendar && r.eventsAllowed && r.status == 200)
                account.calendars << CalDavCalendar{r.href, r.displayName.isEmpty() ? r.href.path() : r.displayName};
        done(account, e);
    });
}

void fromPrincipal(DavTransport& t, const QUrl& principal, Found done) {
    propfind(t, principal, 0, [&t, done](const QList<DavResource>& list, const CalDavError& e) {
        if (e) return done({}, e);
        const QUrl home = list.isEmpty() ? QUrl() : list.first().calendarHome;
        if (home.isEmpty()) return done({}, {CalDavError::Kind::NotCalDav, QStringLiteral("no calendar home"), {}});
        listHome(t, home, done);
    });
}

}  // namespace

// The transport's own failure comes before the status. A 404 or 410 becomes CalendarGone whatever
// was asked for, so discovery and makeCalendar translate it. A 412 becomes ServerError, which is
// why the sync run looks at r.status for it.
CalDavError CalDavError::of(const DavResponse& r) {
    using F = DavResponse::Failure;
    switch (r.failure) {
        case F::None: break;
        case F::Refused: return {Kind::Refused, r.detail, {}};
        case F::Unauthorized: return {Kind::Unauthorized, r.detail, {}};
        case F::Certificate: return {Kind::Certificate, r.detail, r.fingerprint};
        case F::NoAnswer: return {Kind::NoAnswer, r.detail, {}};
        case F::ServerError: return {Kind::ServerError, QStringLiteral("HTTP %1").arg(r.status), {}};
    }
    if (r.status >= 200 && r.status < 300) return {};
    if (r.status == 404 || r.status == 410) return {Kind::CalendarGone, QStringLiteral("HTTP %1").arg(r.status), {}};
    return {Kind::ServerError, QStringLiteral("HTTP %1").arg(r.status), {}};
}

void discoverCalendars(DavTransport& t, const QUrl& start, Found done) {
    const QUrl first = asFolder(start);
    propfind(t, first, 0, [&t, first, done](const QList<DavResource>& list, const CalDavError& e) {
        // value(0) gives a default resource for an empty list, so after an error or an empty
        // answer the property tests below simply fail.
        const DavResource self = list.value(0);
        // For an href /dav/home/work/ the step to .. yields /dav/home/ as the home.
        if (!e && self.calendar) {
            // A calendar's own address: that calendar, and its parent for new ones.
            done({{{self.href, self.displayName.isEmpty() ? self.href.path() : self.displayName}},
                  self.href.resolved(QUrl(QStringLiteral("..")))},
                 {});
            return;
        }
        if (!e && !self.calendarHome.isEmpty()) return listHome(t, self.calendarHome, done);
        if (!e && !self.principal.isEmpty()) return fromPrincipal(t, self.principal, done);
        // Refusal, a bad login, a certificate problem and silence are reported at once. The other
        // kinds may only mean that this path offers no CalDAV, so the search goes on, as it does
        // after an answer that names neither home nor principal.
        if (e && e.kind != CalDavError::Kind::CalendarGone && e.kind != CalDavError::Kind::NotCalDav &&
            e.kind != CalDavError::Kind::ServerError)
            return done({}, e);
        // The well-known address leads to the service's context path.
        const QUrl wellKnown = first.resolved(QUrl(QStringLiteral("/.well-known/caldav")));
        propfind(t, wellKnown, 0, [&t, done](const QList<DavResource>& found, const CalDavError& e2) {
            const DavResource context = found.value(0);
            // No calendar has been chosen yet, so a 404 here is reported as a missing service.
            if (e2)
                return done({}, e2.kind == CalDavError::Kind::CalendarGone
                                    ? CalDavError{CalDavError::Kind::NotCalDav, e2.detail, {}}
                                    : e2);
            if (!context.calendarHome.isEmpty()) return listHome(t, context.calendarHome, done);
            if (!context.principal.isEmpty()) return fromPrincipal(t, context.principal, done);
            done({}, {CalDavError::Kind::NotCalDav, QStringLiteral("no current-user-principal"), {}});
        });
    });
}

void makeCalendar(DavTransport& t, const QUrl& home, const QString& name,
                  std::function<void(const QUrl&, const CalDavError&)> done) {
    // The client picks the address itself: 8 hex digits of a random UUID make a clash unlikely,
    // and done gets this address back on success.
    const QUrl url = asFolder(home).resolved(
        QUrl(QStringLiteral("kirevan-%1/").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8))));
    // A name with & or < would otherwise break the XML body.
    QString escaped = name.toHtmlEscaped();
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
        "<d:displayname>" +
        escaped.toUtf8() +
        "</d:displayname>"
        "<c:supported-calendar-component-set><c:comp name=\"VEVENT\"/></c:supported-calendar-component-set>"
        "</d:prop></d:set></c:mkcalendar>";
    t.send("MKCALENDAR", url, {}, body, [url, done](const DavResponse& r) {
        // A 404 here cannot be about a chosen calendar, so CalendarGone is turned into
        // ServerError.
        const CalDavError e = CalDavError::of(r);
        done(e ? QUrl() : url,
             e.kind == CalDavError::Kind::CalendarGone ? CalDavError{CalDavError::Kind::ServerError, e.detail, {}} : e);
    });
}

}  // namespace kirevan
