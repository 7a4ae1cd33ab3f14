// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/status_notifier_host.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace kirevan {
namespace {

// Keeps a flag in step with what a D-Bus service reports. At construction, when the service gains
// an owner and on either of its two host signals, reread() asks for the property without blocking.
// The reply, the loss of the owner and assume() all end in set(), which alone changes the flag and
// announces it.
const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

}  // namespace

StatusNotifierHost::StatusNotifierHost(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      bus_(std::move(bus)),
      watcher_(new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this)) {
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                // An empty new owner means the service left the bus, so nobody is there to ask.
                if (owner.isEmpty()) set(false);
                else reread();
            });
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus_.connect(kService, kPath, kService, QLatin1String(signal), this, SLOT(reread()));
    // The owner watcher reports changes only; a service already running is found by this first
    // question.
    reread();
}

void StatusNotifierHost::assume(bool registered) { set(registered); }

void StatusNotifierHost::reread() {
    if (!bus_.isConnected()) return;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // No watcher (any more), or one that does not say: no host.
        set(!reply.isError() && reply.value().variant().toBool());
    });
}

void StatusNotifierHost::set(bool registered) {
    // Repeated answers stay silent: two rereads that both bring true emit changed(true) once.
    if (registered_ == registered) return;
    registered_ = registered;
    emit changed(registered);
}

}  // namespace kirevan
