// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace kirevan {

// How one WebDAV request ended.
struct DavResponse {
    enum class Failure {
        None,          // an HTTP answer: see status
        Refused,       // not sent: plain http to another machine, a redirect to plain http, too many redirects
        Unauthorized,  // 401: the user name or password is wrong (never tried again)
        Certificate,   // the server's certificate is not trusted; see fingerprint
        NoAnswer,      // no connection, or no answer in time, after the retries
        ServerError,   // 5xx after the retries
    };
    Failure failure = Failure::None;
    int status = 0;
    QByteArray body;
    QByteArray etag;
    QUrl url;             // where the answer came from (after redirects)
    QString fingerprint;  // SHA-256 of the certificate refused, "AB:CD:…"
    QString detail;       // Qt's error text, for the user
    bool ok() const { return failure == Failure::None && status >= 200 && status < 300; }
};

// Sends WebDAV requests with the account's credentials: https only, except
// to a server on a loopback address; a certificate the system does not
// trust only when its SHA-256 fingerprint is the one the user trusted;
// redirects followed with the same method, never from https to http. A
// request that gets no answer in time, or a server error, is tried again
// after bounded waits; a 401 is not.
class DavTransport : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    using Done = std::function<void(const DavResponse&)>;

    explicit DavTransport(QObject* parent = nullptr);
    ~DavTransport() override;

    void setCredentials(const QString& user, const QString& password);
    // "AB:CD:…" (any case, colons optional); empty: only the system's trust.
    void setTrustedFingerprint(const QString& fingerprint);
    void setTimeout(int msecs) { timeoutMs_ = msecs; }
    // The waits before each further try of a request that failed.
    void setRetryDelays(QList<int> msecs) { retryDelaysMs_ = std::move(msecs); }

    void send(const QByteArray& method, const QUrl& url, const Headers& headers, const QByteArray& body, Done done);

    // Requests sent, every try and redirect counted, by method.
    const QMap<QByteArray, int>& sent() const { return sent_; }
    int sentCount() const;

    // Whether a request to `url` may go out: https, or http to a loopback host.
    static bool allowed(const QUrl& url);

private:
    struct Pending;
    void attempt(std::shared_ptr<Pending> p);

    QNetworkAccessManager* network_;
    QByteArray authorization_;
    QUrl origin_;  // scheme, host and port the credentials are sent to
    QString trusted_;
    int timeoutMs_ = 30000;
    QList<int> retryDelaysMs_{2000, 8000, 30000};
    QMap<QByteArray, int> sent_;
};

QString certificateFingerprint(const QByteArray& sha256);

}  // namespace kirevan
