// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/wait.h"

// A small HTTP server on 127.0.0.1 inside the test process, for clients that
// must meet a real server: it answers every request with the answer set, or
// with what the test's handler returns for it (or never answers), and keeps
// the requests it received so a test can check what a client sent.

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

namespace kirevan::testing {

// A request as received.
struct HttpRequest {
    QByteArray head;  // everything before the blank line
    QByteArray method;
    QByteArray rawTarget;  // the path and query as sent
    QString path;          // decoded
    QUrlQuery query;

    QString queryValue(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
    // The value of a header ("" when absent).
    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    // "GET /path HTTP/1.1".
    QByteArray requestLine() const { return head.split('\r').first(); }

    static HttpRequest parse(const QByteArray& head) {
        HttpRequest r;
        r.head = head;
        const QList<QByteArray> first = head.left(head.indexOf('\n')).trimmed().split(' ');
        r.method = first.value(0);
        r.rawTarget = first.value(1);
        const QUrl url(QString::fromLatin1(r.rawTarget));
        r.path = url.path();
        r.query = QUrlQuery(url);
        return r;
    }
};

class LocalHttpServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool never = false;        // keep the connection open without a word
        QByteArray location = {};  // where a redirect points
        int trickleMs = 0;         // the body one byte at a time, this far apart
    };
    using Handler = std::function<Answer(const HttpRequest&)>;

    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    if (silent_.remove(socket)) ++closedWithoutAnswer_;
                });
            }
        });
    }

    bool isListening() const { return server_.isListening(); }
    QString url(const QString& path = QStringLiteral("/")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    // Every request gets this answer.
    void setAnswer(Answer answer) {
        handler_ = [answer = std::move(answer)](const HttpRequest&) { return answer; };
    }
    // Each request gets what the handler returns for it.
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Of the last request.
    QByteArray header(const QByteArray& name) const {
        return requests.isEmpty() ? QByteArray() : requests.last().header(name);
    }
    QByteArray requestLine() const { return requests.isEmpty() ? QByteArray() : requests.last().requestLine(); }

    QList<HttpRequest> requests;

    // Connections the client closed while waiting for an answer that never
    // came: a request given up on.
    int closedWithoutAnswer() const { return closedWithoutAnswer_; }

    // An address on this machine where nothing listens (the port was free a
    // moment ago).
    static QString refusingUrl() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/version").arg(port);
    }

private:
    void read(QTcpSocket* socket) {
        QByteArray& head = pending_[socket];
        head += socket->readAll();
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0) return;
        requests << HttpRequest::parse(head.left(end));
        pending_.remove(socket);
        const Answer answer = handler_ ? handler_(requests.last()) : Answer{};
        if (answer.never) {
            silent_.insert(socket);
            return;
        }
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " " +
                           (answer.status < 400 ? "OK" : "Not Found") +
                           "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                           QByteArray::number(answer.body.size()) + "\r\n";
        if (!answer.location.isEmpty()) reply += "Location: " + answer.location + "\r\n";
        if (answer.trickleMs > 0) {
            socket->write(reply + "\r\n");
            auto* drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket,
                             [socket, body = answer.body, sent = qsizetype(0)]() mutable {
                                 if (sent < body.size()) socket->write(body.mid(sent++, 1));
                                 else socket->disconnectFromHost();
                             });
            drip->start(answer.trickleMs);
            return;
        }
        socket->write(reply + "\r\n" + answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    Handler handler_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QSet<QTcpSocket*> silent_;
    int closedWithoutAnswer_ = 0;
};

}  // namespace kirevan::testing
