// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small HTTP server on 127.0.0.1 inside the test process: answers every
// request with the answer set (or never answers), and keeps the request
// heads it received so a test can check what a client sent.

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace kirevan::testing {

class LocalHttpServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool never = false;  // keep the connection open without a word
    };

    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    bool isListening() const { return server_.isListening(); }
    QString url(const QString& path = QStringLiteral("/")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    void setAnswer(Answer answer) { answer_ = std::move(answer); }

    // The value of a header of the last request ("" when absent).
    QByteArray header(const QByteArray& name) const {
        if (requests.isEmpty()) return {};
        for (const QByteArray& line : requests.last().split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    // "GET /path HTTP/1.1" of the last request.
    QByteArray requestLine() const { return requests.isEmpty() ? QByteArray() : requests.last().split('\r').first(); }

    QList<QByteArray> requests;

    // An address on this machine where nothing listens.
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
        requests << head.left(end);
        pending_.remove(socket);
        if (answer_.never) return;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer_.status) + " " +
                           (answer_.status < 400 ? "OK" : "Not Found") +
                           "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                           QByteArray::number(answer_.body.size()) + "\r\n\r\n" + answer_.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    Answer answer_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

}  // namespace kirevan::testing
