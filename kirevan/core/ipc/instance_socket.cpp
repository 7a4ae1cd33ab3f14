// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ipc/instance_socket.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace kirevan {

QString instanceName() { return qEnvironmentVariable("KIREVAN_INSTANCE_NAME", QStringLiteral("kirevan")); }

QString instanceRuntimeFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir;
}

QString instanceSocketPath(const QString& name) {
    return QDir(instanceRuntimeFolder()).absoluteFilePath(name + QStringLiteral(".socket"));
}

QString instanceLockPath(const QString& name) {
    return QDir(instanceRuntimeFolder()).absoluteFilePath(name + QStringLiteral(".lock"));
}

QByteArray instanceWordText(InstanceWord word) {
    switch (word) {
        case InstanceWord::Activate: return QByteArrayLiteral("activate\n");
        case InstanceWord::Reload: return QByteArrayLiteral("reload\n");
    }
    return {};
}

std::optional<InstanceWord> instanceWordOf(const QByteArray& line) {
    for (InstanceWord w : {InstanceWord::Activate, InstanceWord::Reload})
        if (instanceWordText(w).chopped(1) == line) return w;
    return std::nullopt;
}

bool sendInstanceWord(InstanceWord word, int attempts, const QString& name) {
    QLocalSocket socket;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) QThread::msleep(100);
        socket.connectToServer(instanceSocketPath(name));
        if (socket.waitForConnected(250)) {
            socket.write(instanceWordText(word));
            socket.waitForBytesWritten(1000);
            const bool sent = socket.bytesToWrite() == 0;
            socket.disconnectFromServer();
            return sent;
        }
    }
    return false;
}

}  // namespace kirevan
