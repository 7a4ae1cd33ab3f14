// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_check.h"

#include "core/tray/web_addresses.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace kirevan {
namespace {

// The system's proxy settings, except for this machine itself.
class SystemProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        if (host == QLatin1String("localhost") || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

}  // namespace

UpdateCheck::UpdateCheck(QString versionAddress, QObject* parent)
    : QObject(parent), address_(std::move(versionAddress)), network_(new QNetworkAccessManager(this)) {
    network_->setProxyFactory(new SystemProxies);
    timeout_.setSingleShot(true);
    timeout_.setInterval(kTimeoutMs);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        if (!reply_) return;
        timedOut_ = true;
        reply_->abort();
    });
}

UpdateCheck::~UpdateCheck() {
    // No signal may come from a check that outlives its owner.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void UpdateCheck::start() {
    if (reply_) return;
    const QUrl url(address_);
    if (!isWebAddress(url)) {
        // Reported after start() returns, as a request's failure would be.
        QMetaObject::invokeMethod(
            this, [this] { end(true, false); }, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    // Always the file as it is now, from the server itself.
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    timedOut_ = false;
    tooLong_ = false;
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxAnswerBytes && reply_) {
            tooLong_ = true;
            reply_->abort();
        }
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::replyFinished);
    timeout_.start();
}

void UpdateCheck::replyFinished() {
    QNetworkReply* reply = reply_;
    timeout_.stop();
    reply->deleteLater();
    reply_ = nullptr;

    if (tooLong_) {
        end(false, false);
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An error page is no version file, even one that names the program.
    if (timedOut_ || reply->error() != QNetworkReply::NoError || status >= 400) {
        end(true, false);
        return;
    }
    end(false, announcesNewVersion(readVersionAnswer(reply->readAll())));
}

void UpdateCheck::end(bool failure, bool announce) {
    if (failure) emit failed();
    if (announce) emit newVersionAvailable();
    emit finished();
}

}  // namespace kirevan
