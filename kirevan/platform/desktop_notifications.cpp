// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace kirevan {
namespace {

// Sends notifications to the session bus service asynchronously: each Notify call carries the id
// of the one before, and its reply brings the id that later calls, clicks and closings are matched
// against. While a reply is due, one newer notification at most is kept and a close is put off;
// the reply then sends the kept one or, with none kept, carries out the close.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

bool DesktopNotifications::available() const {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

void DesktopNotifications::notify(const QString& title, const QString& text, int msecs, const QString& iconName) {
    const Notification n{title, text, iconName, msecs};
    // Left set, a close put off earlier would withdraw this newer notification as soon as its id
    // came.
    closeWhenKnown_ = false;
    if (awaitingId_) {
        // Only the latest waits: with A still unanswered, B and then C asked for, B is never sent.
        queued_ = n;
        return;
    }
    send(n);
}

void DesktopNotifications::send(const Notification& n) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // A click on the notification ("default") does what a click on the balloon does.
    const QStringList actions{QStringLiteral("default"), QStringLiteral("Open")};
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.orvanel.Kirevan"));
    // An id of 0 asks for a new notification, any other for the replacement of the one bearing it.
    call << QStringLiteral("Kirevan") << lastId_ << n.iconName << n.title << n.text << actions << hints
         << qint32(n.msecs);
    awaitingId_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        // After a failed call the earlier id stays, so a notification still on screen can be
        // replaced or closed.
        if (reply.isValid()) lastId_ = reply.value();
        w->deleteLater();
        awaitingId_ = false;
        if (queued_) {
            const Notification next = *queued_;
            queued_.reset();
            send(next);
        } else if (closeWhenKnown_) {
            closeWhenKnown_ = false;
            close();
        }
    });
}

void DesktopNotifications::close() {
    queued_.reset();
    if (awaitingId_) {
        closeWhenKnown_ = true;
        return;
    }
    if (lastId_ == 0) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << lastId_;
    bus.asyncCall(call);
}

void DesktopNotifications::onActionInvoked(uint id, const QString& action) {
    // The service's signals also tell of other programs' notifications, so the id must match; 0
    // means none is shown.
    if (id == lastId_ && id != 0 && action == QLatin1String("default")) emit clicked();
}

void DesktopNotifications::onClosed(uint id, uint) {
    // Forgotten, so that the next notify() opens a new one and close() has nothing to withdraw.
    if (id == lastId_) lastId_ = 0;
}

}  // namespace kirevan
