// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ipc/instance_socket.h"

#include "core/ipc/unix_socket_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace kirevan {
namespace {

// The runtime folder and whether it is the user's temporary folder, which
// must be made sure of before use: anyone may take that name first.
struct RuntimeFolder {
    QString path;
    bool inTemp;
};

RuntimeFolder runtimeFolder() {
    // Cleaned first: lstat() follows a link named with a trailing slash.
    const QString xdg = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    struct stat st {};
    if (QDir::isAbsolutePath(xdg) && ::lstat(QFile::encodeName(xdg).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700)
        return {xdg, false};
    return {userTempFolderPath(), true};
}

}  // namespace

QString instanceName() { return qEnvironmentVariable("KIREVAN_INSTANCE_NAME", QStringLiteral("kirevan")); }

QString instanceRuntimeFolder() { return runtimeFolder().path; }

PrivateFolder ensureInstanceRuntimeFolder() {
    const RuntimeFolder folder = runtimeFolder();
    if (folder.inTemp) return ensurePrivateFolder(folder.path);
    return {folder.path, {}};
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

namespace {

// With answerMs 0 the word only has to be written.
bool deliver(InstanceWord word, int attempts, int answerMs, const QString& name) {
    // No running copy can be in a folder that is missing, and a word is not
    // sent into one that someone else has planted.
    if (!QFileInfo::exists(instanceRuntimeFolder()) || !ensureInstanceRuntimeFolder().ok()) return false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) QThread::msleep(100);
        const UnixSocketDelivery d =
            deliverToUnixSocket(instanceSocketPath(name), instanceWordText(word), 250, answerMs);
        if (!d.connected) continue;
        return d.written && (answerMs <= 0 || d.answered);
    }
    return false;
}

}  // namespace

bool sendInstanceWord(InstanceWord word, int attempts, const QString& name) { return deliver(word, attempts, 0, name); }

bool askInstance(InstanceWord word, int attempts, int answerMs, const QString& name) {
    return deliver(word, attempts, answerMs, name);
}

}  // namespace kirevan
