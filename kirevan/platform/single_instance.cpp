// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "core/ipc/instance_lock.h"
#include "core/ipc/instance_socket.h"

namespace kirevan {
namespace {

// A peer that says nothing useful in this time is dropped.
constexpr int kPeerTimeoutMs = 5000;

// Tries to reach a copy that is just starting: it holds its lock a moment
// before it listens. 100 ms apart.
constexpr int kActivateAttempts = 20;
// A copy that is starting answers once its start-up is done.
constexpr int kAnswerMs = 5000;

QString unguarded(const QString& why) {
    return QStringLiteral("cannot make sure that only one copy runs (%1); starting anyway.").arg(why);
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
    if (name_.isEmpty()) name_ = instanceName();
}

SingleInstance::~SingleInstance() {
    // The socket goes before the lock: the next copy takes the lock and then
    // listens on the same name.
    if (server_) server_->close();
    lock_.reset();
}

QString SingleInstance::socketPath() const { return instanceSocketPath(name_); }

bool SingleInstance::acquire() {
    problem_.clear();
    // Without a private folder nothing there can be trusted: rather run
    // unguarded than let another user keep Kirevan from starting.
    const PrivateFolder folder = ensureInstanceRuntimeFolder();
    if (!folder.ok()) {
        problem_ = unguarded(folder.error);
        return true;
    }
    lock_ = std::make_unique<InstanceLock>(instanceLockPath(name_));
    switch (lock_->tryLock()) {
        case InstanceLock::State::HeldByOther: return false;
        case InstanceLock::State::Locked: break;
        default:
            problem_ = unguarded(lock_->error());
            lock_.reset();
            return true;
    }
    listen();
    return true;
}

void SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath());  // a socket file left by a killed copy
    if (!server_->listen(socketPath())) {
        // Still the only copy, just not reachable.
        problem_ = QStringLiteral("cannot listen on %1 (%2); a second start cannot bring this copy forward.")
                       .arg(socketPath(), server_->errorString());
        return;
    }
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
                // Closing is the answer the sender waits for.
                peer->disconnectFromServer();
                const std::optional<InstanceWord> word = instanceWordOf(line);
                if (word == InstanceWord::Activate) emit activationRequested();
                else if (word == InstanceWord::Reload) emit reloadRequested();
            });
        }
    });
}

bool SingleInstance::activateRunning() {
    return askInstance(InstanceWord::Activate, kActivateAttempts, kAnswerMs, name_);
}

qint64 SingleInstance::runningPid() const { return InstanceLock::holderPid(instanceLockPath(name_)); }

}  // namespace kirevan
