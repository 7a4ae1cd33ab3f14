// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar_sync/caldav_sync.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <memory>

#include "core/calendar_sync/dav_multistatus.h"

namespace kirevan {
namespace {

// Brings an online calendar in line with a request: list what is there, compare, read what might
// be deleted, write, then delete. start fills server_, plan sorts the differences into puts_ and
// stale_, checkStale moves confirmed names into deletes_, and nextPut and nextDelete work off
// those queues one request at a time. The end is finish, which hands over out_ with the state as
// far as the run got, so that a later run can build on it. The JSON functions carry that state
// between runs.
const QByteArray kPropfindEtags =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:getetag/></d:prop></d:propfind>";

QString resourceName(const QString& uid) { return uid + QStringLiteral(".ics"); }

// A resource name Kirevan could have made: a UID of its domain.
bool namedLikeOurs(const QString& name) { return name.endsWith(QLatin1String(kIcsUidDomain) + QStringLiteral(".ics")); }

// The resource's own content says Kirevan made it.
bool madeByKirevan(const QByteArray& data) {
    // iCalendar folds long lines by a line break and a space. Without joining them again, a UID
    // split over two lines would not end in the domain and the event would not be recognised.
    QByteArray unfolded = data;
    unfolded.replace("\r\n ", "").replace("\n ", "");
    bool uid = false, mark = false;
    for (const QByteArray& raw : unfolded.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("UID:") && line.endsWith(kIcsUidDomain)) uid = true;
        if (line.startsWith(QByteArray(kIcsMarkProperty) + ':')) mark = true;
    }
    return uid && mark;
}

QString lastSegment(const QUrl& url) {
    const QString path = url.path(QUrl::FullyDecoded);
    return path.section(QLatin1Char('/'), -1);
}

// The run, one request after another.
class Run : public std::enable_shared_from_this<Run> {
public:
    Run(DavTransport& t, QUrl calendar, const IcsRequest& request, SyncState state,
        std::function<void(const SyncOutcome&)> done)
        : t_(t), calendar_(std::move(calendar)), request_(request), done_(std::move(done)) {
        // The old state goes straight into the outcome, so a run that fails at its first request
        // still returns it whole.
        out_.state = std::move(state);
        if (!calendar_.path().endsWith(QLatin1Char('/'))) calendar_.setPath(calendar_.path() + QLatin1Char('/'));
    }

    // Needs a Run held by a shared_ptr. The self captured by each callback is what keeps the run
    // alive between requests.
    void start() {
        auto self = shared_from_this();
        t_.send("PROPFIND", calendar_, {{"Depth", "1"}}, kPropfindEtags, [self](const DavResponse& r) {
            if (const CalDavError e = CalDavError::of(r)) return self->finish(e);
            const std::optional<QList<DavResource>> list = parseMultistatus(r.body, r.url);
            if (!list) return self->finish({CalDavError::Kind::NotCalDav, QStringLiteral("no WebDAV answer"), {}});
            bool isCalendar = false;
            for (const DavResource& res : *list) {
                // A Depth 1 listing includes the calendar itself. After a redirect its path may
                // differ from calendar_, but as a collection it is still recognised and kept out
                // of server_.
                if (res.href.path() == self->calendar_.path() || res.collection) {
                    isCalendar = isCalendar || res.calendar;
                    continue;
                }
                self->server_.insert(lastSegment(res.href), res.etag);
            }
            // A plain folder or an empty listing ends the run before anything is written.
            if (!isCalendar)
                return self->finish({CalDavError::Kind::CalendarGone, QStringLiteral("not a calendar"), {}});
            self->plan();
        });
    }

private:
    void plan() {
        // Undoes the shift of onlinePeriod: a period starting on the 1st means today is the 8th.
        // UIDs are compared by their first 8 characters as yyyyMMdd text, which sorts like dates,
        // so an event of the 7th is past and one of the 8th is not.
        const QDate today = request_.first.addDays(kOnlinePastDays);
        QSet<QString> wanted;
        for (const IcsEvent& e : icsEvents(request_)) {
            const QString name = resourceName(e.uid);
            // Comes before the test for past events: a past event must count as wanted, or the
            // loop over server_ below would mark it for deletion.
            wanted.insert(name);
            const bool past = e.uid.left(8) < today.toString(QStringLiteral("yyyyMMdd"));
            if (past) continue;  // kept while it is there, never sent again
            const QByteArray hash = QCryptographicHash::hash(e.lines, QCryptographicHash::Sha256).toHex();
            const auto onServer = server_.constFind(name);
            const auto known = out_.state.constFind(name);
            // The ETag shows that the server's copy is still the one last written, the hash that
            // the content is the same. An event edited on the server fails the ETag test and is
            // written over with Kirevan's content.
            if (onServer != server_.cend() && known != out_.state.cend() && known->etag == *onServer &&
                known->hash == hash) {
                ++out_.unchanged;
                continue;
            }
            Put put{name, icsText(request_, {e}, IcsShape::Resource), hash, {}};
            // An empty ifMatch marks a new event; nextPut picks the header and the counter by it.
            if (onServer != server_.cend()) put.ifMatch = *onServer;
            puts_ << put;
        }
        // The name only makes a candidate here; checkStale decides by content.
        for (auto it = server_.cbegin(); it != server_.cend(); ++it)
            if (!wanted.contains(it.key()) && (namedLikeOurs(it.key()) || out_.state.contains(it.key())))
                stale_ << it.key();
        for (auto it = out_.state.begin(); it != out_.state.end();)
            it = server_.contains(it.key()) ? std::next(it) : out_.state.erase(it);  // gone on the server
        checkStale();
    }

    // The content of what would be deleted, to be sure it is Kirevan's.
    void checkStale() {
        // With nothing to check, the REPORT is skipped.
        if (stale_.isEmpty()) return nextPut();
        QByteArray body =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
            "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
        for (const QString& name : stale_)
            body += "<d:href>" +
                    calendar_.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name))))
                        .path(QUrl::FullyEncoded)
                        .toUtf8() +
                    "</d:href>";
        body += "</c:calendar-multiget>";
        stale_.clear();
        auto self = shared_from_this();
        t_.send("REPORT", calendar_, {{"Depth", "1"}}, body, [self](const DavResponse& r) {
            if (const CalDavError e = CalDavError::of(r)) return self->finish(e);
            // An unreadable answer counts as an empty list, so nothing is deleted on its strength.
            // The ETag kept for the delete comes from the same answer as the content just checked,
            // so If-Match ties the delete to that content.
            for (const DavResource& res : parseMultistatus(r.body, r.url).value_or(QList<DavResource>()))
                if (res.status == 200 && madeByKirevan(res.calendarData))
                    self->deletes_ << Delete{lastSegment(res.href), res.etag};
            self->nextPut();
        });
    }

    void nextPut() {
        if (puts_.isEmpty()) return nextDelete();
        const Put put = puts_.takeFirst();
        DavTransport::Headers headers{{"Content-Type", "text/calendar; charset=utf-8"}};
        if (put.ifMatch.isEmpty()) headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
        else headers.append(qMakePair(QByteArray("If-Match"), put.ifMatch));
        auto self = shared_from_this();
        t_.send("PUT", resourceUrl(put.name), headers, put.body, [self, put](const DavResponse& r) {
            if (const CalDavError e = CalDavError::of(r)) {
                // Changed on the server since it was listed: the next run sees it anew.
                if (r.status == 412) return self->nextPut();
                return self->finish(e);
            }
            ++(put.ifMatch.isEmpty() ? self->out_.created : self->out_.changed);
            // Without an ETag in the answer the next run sends it once more.
            self->out_.state.insert(put.name, {r.etag, r.etag.isEmpty() ? QByteArray() : put.hash});
            self->nextPut();
        });
    }

    void nextDelete() {
        if (deletes_.isEmpty()) return finish({});
        const Delete del = deletes_.takeFirst();
        DavTransport::Headers headers;
        if (!del.etag.isEmpty()) headers.append(qMakePair(QByteArray("If-Match"), del.etag));
        auto self = shared_from_this();
        t_.send("DELETE", resourceUrl(del.name), headers, {}, [self, del](const DavResponse& r) {
            const CalDavError e = CalDavError::of(r);
            // 404 means the event is already gone, 412 that it changed after it was read. Neither
            // stops the run or counts as deleted, but the state entry is dropped in both cases.
            if (e && r.status != 404 && r.status != 412) return self->finish(e);
            if (!e) ++self->out_.deleted;
            self->out_.state.remove(del.name);
            self->nextDelete();
        });
    }

    // Encoding keeps a character such as ? or # in a name from being read as URL syntax.
    QUrl resourceUrl(const QString& name) const {
        return calendar_.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name))));
    }

    // No request follows this call, so done_ runs once for a run.
    void finish(const CalDavError& e) {
        out_.error = e;
        done_(out_);
    }

    struct Put {
        QString name;
        QByteArray body, hash, ifMatch;
    };
    struct Delete {
        QString name;
        QByteArray etag;
    };

    DavTransport& t_;
    QUrl calendar_;
    IcsRequest request_;
    std::function<void(const SyncOutcome&)> done_;
    SyncOutcome out_;
    QMap<QString, QByteArray> server_;  // resource name -> ETag
    // Names that may be deleted, not yet confirmed by content; deletes_ takes the confirmed ones.
    QStringList stale_;
    QList<Put> puts_;
    QList<Delete> deletes_;
};

}  // namespace

// Today is the first of the 400 days, hence the - 1: the period runs from 7 days back to 399
// ahead. plan derives today from its start, so the two must change together.
IcsPeriod onlinePeriod(const QDate& today) { return {today.addDays(-kOnlinePastDays), today.addDays(kOnlineDays - 1)}; }

// No pointer to the run is kept here; it lives on in the callback of the pending request.
void syncCalendar(DavTransport& transport, const QUrl& calendar, const IcsRequest& request, SyncState state,
                  std::function<void(const SyncOutcome&)> done) {
    std::make_shared<Run>(transport, calendar, request, std::move(state), std::move(done))->start();
}

QByteArray syncStateToJson(const SyncState& state) {
    QJsonObject o;
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        o.insert(it.key(), QJsonObject{{QStringLiteral("etag"), QString::fromUtf8(it->etag)},
                                       {QStringLiteral("hash"), QString::fromLatin1(it->hash)}});
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Unreadable JSON gives an empty state. The next run then finds no known ETag and sends the coming
// events again, with If-Match for those on the server.
SyncState syncStateFromJson(const QByteArray& json) {
    SyncState state;
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        state.insert(it.key(), {e.value(QStringLiteral("etag")).toString().toUtf8(),
                                e.value(QStringLiteral("hash")).toString().toLatin1()});
    }
    return state;
}

}  // namespace kirevan
