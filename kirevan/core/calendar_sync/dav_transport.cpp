// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar_sync/dav_transport.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>
#include <memory>

namespace kirevan {
namespace {

// Sends WebDAV requests and hands each caller one answer, however many attempts it took. send
// packs the request into a Pending, and attempt checks the address, sends it and judges the reply;
// redirects and retries go through attempt again with the same Pending, so the address and login
// rules hold for each hop. The login belongs to the first origin contacted after setCredentials,
// and a certificate the platform rejects is accepted only if its fingerprint matches the trusted
// one.
constexpr int kMaxRedirects = 5;
// 32 << 20 is 33,554,432 bytes; a reply that exceeds it is aborted.
constexpr qint64 kMaxAnswerBytes = 32 << 20;

// Makes spellings comparable: "ab:cd" and "ABCD" both become "ABCD".
QString normalised(QString fingerprint) { return fingerprint.remove(QLatin1Char(':')).trimmed().toUpper(); }

bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

QString certificateFingerprint(const QByteArray& sha256) {
    QStringList parts;
    // The bytes 0x0a and 0xff give 0A:FF. Where char is signed, 0xff would be widened as a
    // negative number without the cast.
    for (const char byte : sha256)
        parts << QStringLiteral("%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(':')).toUpper();
}

struct DavTransport::Pending {
    QByteArray method;
    QUrl url;
    Headers headers;
    QByteArray body;
    Done done;
    int tries = 0;
    int redirects = 0;
};

DavTransport::DavTransport(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

DavTransport::~DavTransport() = default;

void DavTransport::setCredentials(const QString& user, const QString& password) {
    authorization_ = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
    origin_ = QUrl();  // the next request's server is the one they are for
}

// An empty fingerprint withdraws the trust, since attempt ignores certificate errors only for a
// non-empty match.
void DavTransport::setTrustedFingerprint(const QString& fingerprint) { trusted_ = normalised(fingerprint); }

// Counts attempts, so retries and redirect hops are included; an address refused by allowed is
// not.
int DavTransport::sentCount() const {
    int n = 0;
    for (const int c : sent_) n += c;
    return n;
}

bool DavTransport::allowed(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    return url.scheme() == QLatin1String("http") && isLoopback(url.host());
}

void DavTransport::send(const QByteArray& method, const QUrl& url, const Headers& headers, const QByteArray& body,
                        Done done) {
    auto p = std::make_shared<Pending>();
    p->method = method;
    p->url = url;
    p->headers = headers;
    p->body = body;
    p->done = std::move(done);
    attempt(p);
}

// A refused address calls done before send returns; the other outcomes arrive later from the event
// loop.
void DavTransport::attempt(std::shared_ptr<Pending> p) {
    if (!allowed(p->url)) {
        // The password never goes out in plain text to another machine.
        DavResponse r;
        r.failure = DavResponse::Failure::Refused;
        r.url = p->url;
        r.detail = QStringLiteral("only https addresses are used (plain http only on this computer)");
        p->done(r);
        return;
    }
    QNetworkRequest request(p->url);
    // Redirects are followed by hand so that each target passes the address check, the origin
    // check and the limit below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(timeoutMs_);
    // The password goes to the server it was given for, never to another
    // host a redirect or an answer names.
    const QUrl origin =
        p->url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    // The origin keeps scheme, host and port. A request to another port of the same host is
    // therefore sent without the login.
    if (origin_.isEmpty()) origin_ = origin;
    if (!authorization_.isEmpty() && origin == origin_) request.setRawHeader("Authorization", authorization_);
    for (const auto& [name, value] : p->headers) request.setRawHeader(name, value);
    if (!p->body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    ++sent_[p->method];
    ++p->tries;
    QNetworkReply* reply = network_->sendCustomRequest(request, p->method, p->body);
    // Carries the fingerprint from the sslErrors handler to the finished handler, which run one
    // after the other for the same reply.
    auto refused = std::make_shared<QString>();
    connect(reply, &QNetworkReply::sslErrors, this, [this, reply, refused](const QList<QSslError>& errors) {
        const QSslCertificate cert = reply->sslConfiguration().peerCertificate();
        const QString fingerprint = certificateFingerprint(cert.digest(QCryptographicHash::Sha256));
        if (!trusted_.isEmpty() && normalised(fingerprint) == trusted_) reply->ignoreSslErrors(errors);
        else *refused = fingerprint;
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxAnswerBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, p, reply, refused] {
        reply->deleteLater();
        DavResponse r;
        r.url = p->url;
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->isOpen()) r.body = reply->readAll();
        r.etag = reply->rawHeader("ETag");
        r.detail = reply->errorString();
        // Has to come first: a rejected certificate leaves no HTTP status, so it would otherwise
        // pass for silence and be retried.
        if (!refused->isEmpty()) {
            r.failure = DavResponse::Failure::Certificate;
            r.fingerprint = *refused;
            p->done(r);
            return;
        }
        if (r.status >= 300 && r.status < 400 && r.status != 304 && reply->hasRawHeader("Location")) {
            const QUrl next = p->url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            const bool downgrade = p->url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
            // Five redirects are followed and the sixth is refused. The downgrade test also stops
            // a step from https to plain http on this computer, which allowed alone would let
            // through.
            if (++p->redirects > kMaxRedirects || downgrade) {
                r.failure = DavResponse::Failure::Refused;
                r.detail = QStringLiteral("refused redirect to %1").arg(next.toDisplayString(QUrl::RemoveUserInfo));
                p->done(r);
                return;
            }
            // Method, headers and body stay the same for the next hop. The new address also
            // becomes r.url, the base for the hrefs in the answer.
            p->url = next;
            attempt(p);
            return;
        }
        if (r.status == 401) {
            r.failure = DavResponse::Failure::Unauthorized;
            p->done(r);
            return;
        }
        const bool silent = r.status == 0;
        if (silent || r.status >= 500) {
            // tries was already raised for this attempt. With two delays and no redirect, the
            // first failure waits for entry 0, the second for entry 1, and the third is reported.
            // This applies to PUT and DELETE as well.
            if (p->tries <= retryDelaysMs_.size()) {
                QTimer::singleShot(retryDelaysMs_[p->tries - 1], this, [this, p] { attempt(p); });
                return;
            }
            r.failure = silent ? DavResponse::Failure::NoAnswer : DavResponse::Failure::ServerError;
        }
        // Other statuses such as 404 or 412 get here without a failure set; the caller judges them
        // by r.status.
        p->done(r);
    });
}

}  // namespace kirevan

// Its own meta-object code: only what uses the client links it.
#include "moc_dav_transport.cpp"
