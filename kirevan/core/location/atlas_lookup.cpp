// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/atlas_lookup.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kirevan {
namespace {

// The request's own tag tells a search answer from a time-zone answer.
constexpr auto kRequestTag = QNetworkRequest::User;

}  // namespace

// The deadline timer is shared by all requests: start() arms it, abandon() and finished() stop it.
// Its handler sets timedOut_ before abort(), because abort() emits finished() at once and
// finished() reads that flag to choose the outcome.
AtlasLookup::AtlasLookup(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), deadline_(new QTimer(this)) {
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    deadline_->setSingleShot(true);
    deadline_->setInterval(kDeadlineMs);
    connect(deadline_, &QTimer::timeout, this, [this] {
        if (!reply_) return;
        timedOut_ = true;
        reply_->abort();  // finishes the reply, reported as no answer
    });
}

// Setting the interval of an active QTimer starts its count over, so a call during a request gives
// that request the full new time. setTransferTimeout() takes effect only with the next start().
void AtlasLookup::setDeadline(int msecs) { deadline_->setInterval(msecs); }

AtlasLookup::~AtlasLookup() { abandon(); }

void AtlasLookup::search(const LookupService& service, const QString& text) {
    start(LookupAnswer::Request::Search, service.searchUrl(text));
}

void AtlasLookup::requestTimeZone(const LookupService& service, double latitude, double longitude) {
    start(LookupAnswer::Request::TimeZone, service.timeZoneUrl(latitude, longitude));
}

// reply_ is cleared and the signals are cut before abort(), whose finished() signal would
// otherwise report the dropped request. As finished() then never runs for this reply, it is
// scheduled for deletion here.
void AtlasLookup::abandon() {
    deadline_->stop();
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void AtlasLookup::start(LookupAnswer::Request request, const QUrl& url) {
    abandon();
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla 4.0"));
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setAttribute(kRequestTag, static_cast<int>(request));
    r.setTransferTimeout(timeoutMs_);
    tooLarge_ = false;
    timedOut_ = false;
    QNetworkReply* reply = manager_->get(r);
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        // Exactly 1048576 bytes still pass; one more aborts.
        if (received <= kMaxAnswerBytes || reply != reply_) return;
        tooLarge_ = true;
        reply->abort();  // finishes the reply, reported as unreadable
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    deadline_->start();
}

void AtlasLookup::finished(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != reply_) return;  // abandoned
    reply_ = nullptr;
    deadline_->stop();

    LookupAnswer answer;
    answer.request = static_cast<LookupAnswer::Request>(reply->request().attribute(kRequestTag).toInt());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // abort() closes the reply, so there is nothing to read after one.
    const QByteArray body = !tooLarge_ && !timedOut_ && reply->isOpen() ? reply->readAll() : QByteArray();

    // The object's own flags are tested first: an abort after a 200 status has arrived leaves a
    // valid status plus an error, which the Failed branch below would otherwise claim.
    if (timedOut_) {
        answer.outcome = LookupAnswer::Outcome::NoConnection;
    } else if (tooLarge_) {
        answer.outcome = LookupAnswer::Outcome::Unreadable;
    } else if (status.isValid() && (status.toInt() >= 400 || reply->error() != QNetworkReply::NoError)) {
        answer.outcome = LookupAnswer::Outcome::Failed;
    } else if (reply->error() != QNetworkReply::NoError || body.isEmpty()) {
        answer.outcome = LookupAnswer::Outcome::NoConnection;
    } else if (answer.request == LookupAnswer::Request::Search) {
        // An empty list of rows still counts as Found; only a missing result is Unreadable.
        const std::optional<QList<LookupRow>> rows = parseSearchAnswer(body);
        answer.outcome = rows ? LookupAnswer::Outcome::Found : LookupAnswer::Outcome::Unreadable;
        if (rows) answer.rows = *rows;
    } else {
        const std::optional<double> zone = parseTimeZoneAnswer(body);
        answer.outcome = zone ? LookupAnswer::Outcome::Found : LookupAnswer::Outcome::Unreadable;
        if (zone) answer.zoneHours = *zone;
    }
    // Sent last, with reply_ already null and the timer stopped, so a receiver may start the next
    // request from its slot.
    emit answered(answer);
}

}  // namespace kirevan
