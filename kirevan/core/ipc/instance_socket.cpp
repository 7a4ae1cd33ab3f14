// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ipc/instance_socket.h"

#include "core/ipc/instance_lock.h"
#include "core/ipc/unix_socket_client.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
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

QByteArray instanceAnswerText() { return QByteArrayLiteral("ok\n"); }

namespace {

constexpr int kRetryMs = 100;

enum class Delivery { NotConnected, Taken, Dropped, Unanswered };

// One connection. With answerMs 0 the word only has to be written.
Delivery deliverOnce(InstanceWord word, int answerMs, const QString& name) {
    const UnixSocketDelivery d = deliverToUnixSocket(instanceSocketPath(name), instanceWordText(word), 250, answerMs);
    if (!d.connected) return Delivery::NotConnected;
    if (!d.written) return Delivery::Dropped;
    if (answerMs <= 0 || d.answer == instanceAnswerText()) return Delivery::Taken;
    return d.answered ? Delivery::Dropped : Delivery::Unanswered;
}

// No running copy can be in a folder that is missing, and a word is not
// sent into one that someone else has planted.
bool mayReach() { return QFileInfo::exists(instanceRuntimeFolder()) && ensureInstanceRuntimeFolder().ok(); }

bool deliver(InstanceWord word, int attempts, int answerMs, const QString& name) {
    if (!mayReach()) return false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) QThread::msleep(kRetryMs);
        switch (deliverOnce(word, answerMs, name)) {
            case Delivery::Taken: return true;
            case Delivery::Unanswered: return false;  // stuck: asking again would only wait again
            case Delivery::NotConnected:
            case Delivery::Dropped: break;
        }
    }
    return false;
}

}  // namespace

bool sendInstanceWord(InstanceWord word, int attempts, const QString& name) { return deliver(word, attempts, 0, name); }

bool askInstance(InstanceWord word, int attempts, int answerMs, const QString& name) {
    return deliver(word, attempts, answerMs, name);
}

InstanceReply tellInstance(InstanceWord word, int withinMs, const QString& name) {
    if (!mayReach()) return InstanceReply::NoCopy;
    const QDeadlineTimer deadline(withinMs);
    bool reached = false;
    for (;;) {
        const qint64 left = deadline.remainingTime();
        switch (deliverOnce(word, int(std::max<qint64>(left, 1)), name)) {
            case Delivery::Taken: return InstanceReply::Taken;
            case Delivery::Unanswered: return InstanceReply::NoAnswer;
            case Delivery::Dropped: reached = true; break;
            case Delivery::NotConnected:
                // A socket left by an ended copy refuses too: only a living
                // copy, which holds the lock, is worth asking again.
                if (!reached && InstanceLock::holderPid(instanceLockPath(name)) <= 0) return InstanceReply::NoCopy;
                break;
        }
        if (deadline.remainingTime() < kRetryMs) break;
        QThread::msleep(kRetryMs);
    }
    return reached || InstanceLock::holderPid(instanceLockPath(name)) > 0 ? InstanceReply::NoAnswer
                                                                          : InstanceReply::NoCopy;
}

}  // namespace kirevan
