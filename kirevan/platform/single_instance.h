// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace kirevan {

class InstanceLock;

// One running copy per user. The first copy holds a lock and listens on a
// local socket in the user's private runtime folder; a second copy finds
// the lock taken, sends "activate" over the socket and ends. kirevan-cli
// sends "reload" after it stored a new location. Only these fixed words are
// understood; anything else is dropped. Peers that say nothing are closed
// after a moment and only a few may wait at once, so a flood of silent
// connections cannot make the socket deaf; should the server stop
// listening all the same, it listens again. The lock is held by the kernel for
// the running process (InstanceLock), so whatever a killed or crashed copy
// left behind never blocks a start.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` defaults to the environment's KIREVAN_INSTANCE_NAME, else "kirevan".
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is to run: it is now the one running copy, or
    // the guard could not be set up (see problem()). False when another copy
    // runs.
    bool acquire();
    // After acquire(): what keeps the guard from working fully, as a
    // sentence for the user; empty when it works.
    QString problem() const { return problem_; }

    // Asks the running copy to come forward; true when it answered within a
    // few seconds.
    bool activateRunning();
    // The running copy's process number, 0 when it cannot be told.
    qint64 runningPid() const;

    QString socketPath() const;

signals:
    void activationRequested();
    // The stored settings changed outside the program: read them again.
    void reloadRequested();

private:
    void listen();
    bool startListening();
    void takeConnections();

    QString name_;
    std::unique_ptr<InstanceLock> lock_;
    QLocalServer* server_ = nullptr;
    int waitingPeers_ = 0;  // connected, their word not yet read
    QString problem_;
};

}  // namespace kirevan
