// SPDX-License-Identifier: GPL-3.0-or-later
// Balloons without a notification area go to the desktop's notification
// service. Runs on a session bus of its own (dbus-run-session), where the
// test itself plays the notification service on a second connection.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QVariantMap>

#include "platform/tray_icon.h"
#include "support/test_printers.h"
#include "support/wait.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString app, icon, summary, body;
        uint replaces = 0;
        QStringList actions;
        int timeout = 0;
    };
    QList<Call> notified;
    QList<uint> closed;
    uint nextId = 41;

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int timeout) {
        notified.append({app, icon, summary, body, replaces, actions, timeout});
        return replaces ? replaces : ++nextId;
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
    QString GetServerInformation(QString& vendor, QString& version, QString& protocolVersion) {
        vendor = QStringLiteral("test");
        version = protocolVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }
};

}  // namespace

TEST(DesktopNotifications, BalloonsWithoutANotificationAreaReachTheService) {
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake"));
    ASSERT_TRUE(service.isConnected()) << "no session bus: run under dbus-run-session";
    FakeNotifications fake;
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));

    QtTrayIcon tray;  // offscreen: no notification area
    ASSERT_FALSE(tray.isAvailable());
    tray.showBalloon(QStringLiteral("Kirevan for Linux"), QStringLiteral("Exact sunset is starting now"), 5000);
    ASSERT_TRUE(waitFor(
        "the notifications", [&] { return fake.notified.size(); }, 1, 5000));
    const FakeNotifications::Call call = fake.notified[0];
    EXPECT_EQ(call.app, "Kirevan");
    EXPECT_EQ(call.summary, "Kirevan for Linux");
    EXPECT_EQ(call.body, "Exact sunset is starting now");
    EXPECT_EQ(call.timeout, 5000);
    EXPECT_EQ(call.replaces, 0u);
    EXPECT_TRUE(call.actions.contains("default"));

    // The next balloon replaces the one on screen, as balloons do, also when
    // it comes before the service has answered for the first.
    tray.showBalloon(QString(), QStringLiteral("Exact sunrise will be in 5 minutes"), 5000);
    ASSERT_TRUE(waitFor(
        "the notifications", [&] { return fake.notified.size(); }, 2, 5000));
    EXPECT_EQ(fake.notified[1].replaces, 42u);
    EXPECT_EQ(fake.notified[1].summary, "Kirevan") << "a notification always has a summary";

    // A click on it is a click on the balloon.
    int clicks = 0;
    QObject::connect(&tray, &TrayIcon::balloonClicked, [&] { ++clicks; });
    QDBusMessage clicked =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                   QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    clicked << 42u << QStringLiteral("default");
    runEventsFor(200);  // the tray has the answer to its second call
    service.send(clicked);
    EXPECT_TRUE(waitFor(
        "the clicks", [&] { return clicks; }, 1, 5000));

    tray.hideBalloon();
    EXPECT_TRUE(waitFor(
        "the notifications closed", [&] { return fake.closed; }, QList<uint>{42u}, 5000));
}

TEST(DesktopNotifications, WithoutAServiceNothingWaitsOrFails) {
    QtTrayIcon tray;
    QElapsedTimer t;
    t.start();
    tray.showBalloon(QStringLiteral("Kirevan"), QStringLiteral("nobody listens"), 5000);
    tray.hideBalloon();
    QCoreApplication::processEvents();
    EXPECT_LT(t.elapsed(), 1000) << "the call never blocks the program";
}

#include "desktop_notifications_test.moc"
