// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "core/ipc/instance_lock.h"
#include "core/ipc/instance_socket.h"

namespace kirevan {
namespace {

// A peer that says nothing useful in this time is dropped: a real one
// writes its word as soon as it is connected.
constexpr int kPeerTimeoutMs = 2000;
// At most this many peers wait for their word at once; more are closed at
// once. A flood of silent connections then never uses up the open files,
// which would make accepting fail.
constexpr int kMaxWaitingPeers = 32;
// How often a server that stopped listening is looked for and started anew.
constexpr int kListenCheckMs = 2000;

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
    if (server_) {
        server_->close();
        delete server_;  // with its peers, while the count they keep is still ours
        server_ = nullptr;
    }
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
    if (!startListening()) {
        // Still the only copy, just not reachable.
        problem_ = QStringLiteral("cannot listen on %1 (%2); a second start cannot bring this copy forward.")
                       .arg(socketPath(), server_->errorString());
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::takeConnections);
    // A failed accept (no file left to open) makes Qt close the server and
    // remove its socket, silently: listen again as soon as that is seen.
    auto* check = new QTimer(this);
    connect(check, &QTimer::timeout, this, [this] {
        if (!server_->isListening()) startListening();
    });
    check->start(kListenCheckMs);
}

bool SingleInstance::startListening() {
    QLocalServer::removeServer(socketPath());  // a socket file left by a killed copy, or by the closed server
    return server_->listen(socketPath());
}

void SingleInstance::takeConnections() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        if (waitingPeers_ >= kMaxWaitingPeers) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        ++waitingPeers_;
        connect(peer, &QObject::destroyed, this, [this] { --waitingPeers_; });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        QTimer::singleShot(kPeerTimeoutMs, peer, [peer] {
            peer->abort();
            peer->deleteLater();
        });
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            // One fixed word per connection; anything else is dropped.
            if (!peer->canReadLine()) {
                if (peer->bytesAvailable() > kMaxInstanceLine) peer->abort();
                return;
            }
            const QByteArray line = peer->readLine(kMaxInstanceLine + 1).chopped(1);
            // The answer the sender waits for, then the close.
            if (instanceWordOf(line)) peer->write(instanceAnswerText());
            peer->disconnectFromServer();
            const std::optional<InstanceWord> word = instanceWordOf(line);
            if (word == InstanceWord::Activate) emit activationRequested();
            else if (word == InstanceWord::Reload) emit reloadRequested();
        });
    }
}

bool SingleInstance::activateRunning() {
    return askInstance(InstanceWord::Activate, kActivateAttempts, kAnswerMs, name_);
}

qint64 SingleInstance::runningPid() const { return InstanceLock::holderPid(instanceLockPath(name_)); }

}  // namespace kirevan
