// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include "core/location/lookup_answer.h"
#include "core/location/lookup_service.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace kirevan {

// How a lookup request ended.
struct LookupAnswer {
    enum class Request { Search, TimeZone };
    enum class Outcome {
        Found,         // rows (search) or zoneHours (time zone)
        NoConnection,  // nothing came back: no connection, no answer in time, an empty body
        Failed,        // the server answered with an error status (400 and above) or a refused redirect
        Unreadable,    // an answer that is not XML or lacks what is needed
    };

    Request request = Request::Search;
    Outcome outcome = Outcome::NoConnection;
    QList<LookupRow> rows;
    double zoneHours = 0;
};

// The online atlas client: HTTP GET, one request at a time (a new one
// abandons the running one, which then reports nothing), no cache, user
// agent "Mozilla 4.0", redirects followed but never from HTTPS to HTTP, a
// transfer timeout (a pause between bytes) and an overall deadline (a
// server that trickles a byte now and then is given up all the same),
// answers of at most 1 MiB. Needs an event loop, no
// display. The request's address (it carries the account name) is never
// shown or logged.
class AtlasLookup : public QObject {
    Q_OBJECT
public:
    static constexpr int kTransferTimeoutMs = 30000;
    static constexpr int kDeadlineMs = 30000;
    static constexpr qint64 kMaxAnswerBytes = 1 << 20;

    explicit AtlasLookup(QObject* parent = nullptr);
    ~AtlasLookup() override;

    void setTransferTimeout(int msecs) { timeoutMs_ = msecs; }
    // The longest a request may take in all; it then ends as NoConnection.
    void setDeadline(int msecs);

    // The search for a place name.
    void search(const LookupService& service, const QString& text);
    // The time zone at a place.
    void requestTimeZone(const LookupService& service, double latitude, double longitude);
    // Drops the running request, if any; it reports nothing.
    void abandon();
    bool busy() const { return reply_ != nullptr; }

signals:
    void answered(const kirevan::LookupAnswer& answer);

private:
    void start(LookupAnswer::Request request, const QUrl& url);
    void finished(QNetworkReply* reply);

    QNetworkAccessManager* manager_;
    QNetworkReply* reply_ = nullptr;  // the running request
    QTimer* deadline_;
    bool tooLarge_ = false;
    bool timedOut_ = false;
    int timeoutMs_ = kTransferTimeoutMs;
};

}  // namespace kirevan
