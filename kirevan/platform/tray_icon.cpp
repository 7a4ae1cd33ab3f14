// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tray_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include "platform/desktop_notifications.h"

namespace kirevan {

QtTrayIcon::QtTrayIcon(QObject* parent)
    : TrayIcon(parent), icon_(new QSystemTrayIcon(this)), notifications_(new DesktopNotifications(this)) {
    icon_->setObjectName(QStringLiteral("JvTrayIcon1"));
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger) {
            emit clicked();
            // The left click opens the same menu as the right click.
            if (menu_) menu_->popup(QCursor::pos());
        }
    });
    connect(icon_, &QSystemTrayIcon::messageClicked, this, &TrayIcon::balloonClicked);
    connect(notifications_, &DesktopNotifications::clicked, this, &TrayIcon::balloonClicked);
}

bool QtTrayIcon::iconShown() const { return icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable(); }

bool QtTrayIcon::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
void QtTrayIcon::show() { icon_->show(); }
void QtTrayIcon::setIcon(const QIcon& icon) { icon_->setIcon(icon); }
void QtTrayIcon::setToolTip(const QString& text) { icon_->setToolTip(text); }
QString QtTrayIcon::toolTip() const { return icon_->toolTip(); }

void QtTrayIcon::setContextMenu(QMenu* menu) {
    menu_ = menu;
    icon_->setContextMenu(menu);
}

void QtTrayIcon::presentBalloon(const QString& title, const QString& text, int msecs) {
    if (iconShown()) {
        icon_->showMessage(title, text, QSystemTrayIcon::NoIcon, msecs);
        return;
    }
    // Without a notification area Qt shows nothing; the desktop's own
    // notifications may still be there (GNOME, most Wayland sessions).
    notifications_->notify(title.isEmpty() ? QStringLiteral("Kirevan") : title, text, msecs,
                           QStringLiteral("org.orvanel.Kirevan"));
}

void QtTrayIcon::hideBalloon() {
    if (!iconShown()) {
        notifications_->close();
        return;
    }
    // Qt has no call to withdraw a balloon; an empty one replaces it briefly.
    icon_->showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 1);
}

QRect QtTrayIcon::geometry() const { return icon_->geometry(); }

}  // namespace kirevan
