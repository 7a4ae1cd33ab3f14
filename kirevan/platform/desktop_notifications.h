// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace kirevan {

// The desktop's notification service (org.freedesktop.Notifications on the
// session bus): balloons where there is no tray icon to hang them on. Calls
// never wait for the service; without one, nothing is shown.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QObject* parent = nullptr);

    // Whether a notification service is running now.
    bool available() const;
    // Shows a notification, replacing the one this object showed before.
    void notify(const QString& title, const QString& text, int msecs, const QString& iconName);
    // Withdraws the notification shown last.
    void close();

signals:
    // The user clicked the notification shown last.
    void clicked();

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    struct Notification {
        QString title, text, iconName;
        int msecs = 0;
    };
    void send(const Notification& n);

    uint lastId_ = 0;
    // A notification waits while the one before it has no id yet, so that
    // it replaces that one instead of standing beside it.
    bool awaitingId_ = false;
    std::optional<Notification> queued_;
    bool closeWhenKnown_ = false;
};

}  // namespace kirevan
