// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace kirevan {

// One running copy per user. The first copy holds a lock file and listens on
// a local socket in the user's private runtime folder; a second copy finds
// the lock taken, sends "activate" over the socket and ends. kirevan-cli
// sends "reload" after it stored a new location. Only these fixed words are
// understood; anything else is dropped. A lock left by a killed copy is
// recognised as stale and taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` defaults to the environment's KIREVAN_INSTANCE_NAME, else "kirevan".
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the one running copy.
    bool acquire();
    // Asks the running copy to come forward; true when it answered.
    bool activateRunning();

    QString socketPath() const;

signals:
    void activationRequested();
    // The stored settings changed outside the program: read them again.
    void reloadRequested();

private:
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace kirevan
