// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace kirevan {
namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");

QString runtimeFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir;
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
    if (name_.isEmpty()) name_ = qEnvironmentVariable("KIREVAN_INSTANCE_NAME", QStringLiteral("kirevan"));
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

QString SingleInstance::socketPath() const {
    return QDir(runtimeFolder()).absoluteFilePath(name_ + QStringLiteral(".socket"));
}

bool SingleInstance::acquire() {
    lock_ = std::make_unique<QLockFile>(QDir(runtimeFolder()).absoluteFilePath(name_ + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale
    if (!lock_->tryLock(100)) return false;

    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath());  // a socket file left by a killed copy
    if (!server_->listen(socketPath())) return true;  // still the only copy, just not reachable
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // Only the fixed message is understood; anything else is dropped.
                if (peer->bytesAvailable() < kActivate.size()) return;
                if (peer->read(kActivate.size()) == kActivate) emit activationRequested();
                peer->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::activateRunning() {
    QLocalSocket socket;
    for (int attempt = 0; attempt < 20; ++attempt) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(250)) {
            socket.write(kActivate);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        // The running copy may hold the lock but not listen yet.
        QThread::msleep(100);
    }
    return false;
}

}  // namespace kirevan
