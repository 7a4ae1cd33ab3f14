// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "core/ipc/instance_socket.h"

namespace kirevan {
namespace {

// A peer that says nothing useful in this time is dropped.
constexpr int kPeerTimeoutMs = 5000;

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
    if (name_.isEmpty()) name_ = instanceName();
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

QString SingleInstance::socketPath() const { return instanceSocketPath(name_); }

bool SingleInstance::acquire() {
    lock_ = std::make_unique<QLockFile>(instanceLockPath(name_));
    lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale
    if (!lock_->tryLock(100)) return false;

    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath());  // a socket file left by a killed copy
    if (!server_->listen(socketPath())) return true;  // still the only copy, just not reachable
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { peer->abort(); });
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // One fixed word per connection; anything else is dropped.
                if (!peer->canReadLine()) {
                    if (peer->bytesAvailable() > kMaxInstanceLine) peer->abort();
                    return;
                }
                const QByteArray line = peer->readLine(kMaxInstanceLine + 1).chopped(1);
                peer->disconnectFromServer();
                const std::optional<InstanceWord> word = instanceWordOf(line);
                if (word == InstanceWord::Activate) emit activationRequested();
                else if (word == InstanceWord::Reload) emit reloadRequested();
            });
        }
    });
    return true;
}

bool SingleInstance::activateRunning() { return sendInstanceWord(InstanceWord::Activate, 20, name_); }

}  // namespace kirevan
