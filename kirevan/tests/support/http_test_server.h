// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 inside the test process, for clients
// that must meet a real server: it records each request and answers with
// what the test's handler returns (or never answers).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

namespace kirevan::testing {

// Listens on a loopback port, gathers each socket's bytes until the blank line that ends the
// headers, and turns that head into a request record. The record joins the public list before the
// handler is asked for a response, which is then written out and the connection closed, unless the
// response is silent. All this happens in Qt signal handlers, so the event loop of the server's
// thread must run before a client gets anything.
struct HttpRequest {
    QByteArray method;
    QString path;      // decoded
    QUrlQuery query;   // as sent
    QByteArray userAgent;
    QByteArray rawTarget;

    QString queryValue(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
};

struct HttpResponse {
    int status = 200;
    QByteArray body;
    QByteArray location;   // for redirects
    bool silent = false;   // take the request and never answer

    static HttpResponse with(int status, QByteArray body) { return {status, std::move(body), {}, false}; }
    static HttpResponse redirect(QByteArray location) { return {302, {}, std::move(location), false}; }
    static HttpResponse never() { return {200, {}, {}, true}; }
};

class HttpTestServer : public QObject {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpTestServer(Handler handler = {}) : handler_(std::move(handler)) {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
        // Port 0 lets the system pick a free port, so the port and base URL are only known from
        // here on.
        server_.listen(QHostAddress::LocalHost, 0);
    }

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    bool isListening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    QList<HttpRequest> requests;

private:
    void accept() {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket) {
        // The head may arrive in pieces over several signals; each socket keeps its own partial
        // text between them.
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        // This ends the life of the buffer reference; the lines were copied out of it before.
        buffers_.remove(socket);

        HttpRequest request;
        // A request line "GET /a?x=1 HTTP/1.1" gives the method GET, the raw target "/a?x=1" and
        // the path "/a". Missing parts come out empty, because value() tolerates an index past the
        // end.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.rawTarget = first.value(1);
        const QUrl url(QString::fromLatin1(request.rawTarget));
        request.path = url.path();
        request.query = QUrlQuery(url);
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "user-agent")
                request.userAgent = line.mid(colon + 1).trimmed();
        }
        requests.append(request);

        const HttpResponse response = handler_ ? handler_(request) : HttpResponse{};
        // The socket stays open, so the client waits until it gives up or the server is destroyed.
        if (response.silent) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n" +
                          "Content-Type: text/xml; charset=UTF-8\r\n" +
                          "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n" +
                          "Connection: close\r\n";
        if (!response.location.isEmpty()) head += "Location: " + response.location + "\r\n";
        socket->write(head + "\r\n" + response.body);
        // Qt closes the socket only after the bytes still waiting have been written.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    Handler handler_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
inline quint16 refusingPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Runs the event loop until `done` holds or the time is up.
inline bool waitUntil(const std::function<bool()>& done, int msecs = 10000) {
    QDeadlineTimer deadline(msecs);
    QEventLoop loop;
    QTimer wake;
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Without this wake-up the loop below would not return, and the condition and deadline would
    // not be looked at again.
    wake.start(10);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // time limit of zero.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        loop.exec();
    }
    return true;
}

}  // namespace kirevan::testing
