// SPDX-License-Identifier: GPL-3.0-or-later
// A panel's tray (a StatusNotifierItem host) as the program learns of it:
// from the session's watcher, which the test plays on a bus of its own
// (dbus-run-session), and never by a new bus connection per look.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/status_notifier_host.h"
#include "support/test_printers.h"
#include "support/wait.h"

using namespace kirevan;
using kirevan::testing::waitFor;

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// The class info gives the D-Bus interface name under which the properties, slots and signals are
// exported. Tests set the fields directly and emit the signals themselves.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    // Changing this announces nothing. A test sets it first and then emits the matching signal, so
    // that a listener who reads the property on the signal gets the new value.
    bool host = true;
    QStringList registered;
    bool hostRegistered() const { return host; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return registered; }

public slots:
    // The list is how a test sees that a program's icon has arrived.
    void RegisterStatusNotifierItem(const QString& service) { registered << service; }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();
    void StatusNotifierItemRegistered(const QString& service);
};

// The watcher on a connection of its own, as a panel's would be.
struct Watcher {
    // A named connection is separate from sessionBus(), so calls and signals between the watcher
    // and the code under test really cross the bus.
    Watcher() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"))) {}
    // Qt keeps named connections in a list of its own. Without this, the next Watcher would be
    // handed the old one.
    ~Watcher() { QDBusConnection::disconnectFromBus(QStringLiteral("watcher")); }
    // The object is registered before the name, since whoever sees the name appear may call at
    // once. The first step that fails ends the chain and gives false.
    bool start() {
        return bus.isConnected() &&
               bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &fake,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                      QDBusConnection::ExportAllProperties) &&
               bus.registerService(kWatcher);
    }
    FakeWatcher fake;
    QDBusConnection bus;
};

}  // namespace

// The host is there before anyone listens and no signal tells of it, so the first wait passes only
// if the property is asked for.
TEST(StatusNotifierHost, FollowsTheWatcherAndItsHosts) {
    Watcher watcher;
    ASSERT_TRUE(watcher.start()) << "no session bus: run under dbus-run-session";
    StatusNotifierHost host(QDBusConnection::sessionBus());
    EXPECT_TRUE(waitFor("the host registered", [&] { return host.registered(); }));

    watcher.fake.host = false;
    emit watcher.fake.StatusNotifierHostUnregistered();
    EXPECT_TRUE(waitFor("the host gone", [&] { return !host.registered(); })) << "the panel's tray went";
    watcher.fake.host = true;
    emit watcher.fake.StatusNotifierHostRegistered();
    EXPECT_TRUE(waitFor("the host back", [&] { return host.registered(); })) << "and came back";

    // Only the name goes: fake.host stays true and no signal is emitted, so the loss of the name
    // alone must clear registered().
    watcher.bus.unregisterService(kWatcher);
    EXPECT_TRUE(waitFor("the host gone with its watcher", [&] { return !host.registered(); }))
        << "the watcher went, its hosts with it";
    // Again no host signal follows, so the property has to be read anew when the name returns.
    watcher.bus.registerService(kWatcher);
    EXPECT_TRUE(waitFor("a new watcher's host", [&] { return host.registered(); })) << "a new watcher with a host";
}

// Names that come to the bus: each new connection brings its unique name.
class NewConnections : public QObject {
    Q_OBJECT
public:
    // The slot is found by its text signature, so changed must remain a slot with these three
    // string arguments.
    explicit NewConnections(QDBusConnection bus) {
        bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                    SLOT(changed(QString, QString, QString)));
    }
    QStringList names;

public slots:
    void changed(const QString& name, const QString& oldOwner, const QString& newOwner) {
        // A connection that opens gives (":1.9", "", ":1.9") and is counted. One that closes has
        // an empty new owner, and a service name has no leading colon, so neither is.
        if (name.startsWith(QLatin1Char(':')) && oldOwner.isEmpty() && !newOwner.isEmpty()) names << name;
    }
};

// The real program with its icon in a panel's tray: the notification-area
// watch looks every two seconds, and no look opens a bus connection.
TEST(StatusNotifierHost, TheRunningProgramsLooksOpenNoConnections) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (scripts/virtual-desktop.sh)";
    Watcher watcher;
    ASSERT_TRUE(watcher.start()) << "no session bus: run under dbus-run-session";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral("config/Orvanel"));
    QDir(home.path()).mkpath(QStringLiteral("run"));
    // The XDG rules want the runtime folder open to its owner only, while mkpath leaves the rights
    // to the umask.
    QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(home.filePath(QStringLiteral("config/Orvanel/Kirevan.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nFirstRun=0\nRunStartup=0\nVersionAddress=http://127.0.0.1:9/version\n");
    // Closing writes out what is buffered, so the program finds the whole file when it starts.
    settings.close();

    QProcess kirevan;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("KIREVAN_INSTANCE_NAME"), QStringLiteral("kirevan-status-notifier-test"));
    env.insert(QStringLiteral("KIREVAN_TRACE"), QStringLiteral("1"));
    kirevan.setProcessEnvironment(env);
    // Merged, so that one readAll gets the trace line whether it goes to standard output or
    // standard error.
    kirevan.setProcessChannelMode(QProcess::MergedChannels);
    kirevan.start(QStringLiteral(KIREVAN_BIN_DIR "/Kirevan"), {});
    ASSERT_TRUE(kirevan.waitForStarted(10000));
    // The result is kept and asserted only after the output is read, so that a failure can show
    // what the program printed.
    const bool registered = static_cast<bool>(waitFor(
        "the program's item registered", [&] { return !watcher.fake.registered.isEmpty(); }, true, 60000));
    QByteArray output = kirevan.readAll();
    ASSERT_TRUE(registered) << "the icon never registered with the watcher:\n" << output.toStdString();
    EXPECT_TRUE(output.contains("tray icon: status notifier item")) << output.toStdString();

    // Settled, then three looks of the watch and more.
    kirevan::testing::runEventsFor(1500);
    // Listening begins only now, so connections opened during startup are not in the list.
    NewConnections fresh(QDBusConnection::sessionBus());
    // At one look every 2000 ms, 7000 ms hold at least three.
    kirevan::testing::runEventsFor(7000);
    // A program that had died would open no connections either and so pass the next check.
    EXPECT_EQ(kirevan.state(), QProcess::Running);
    EXPECT_EQ(fresh.names, QStringList{}) << "connections opened while the program only ran";

    kirevan.terminate();  // SIGTERM ends it as Exit does
    EXPECT_TRUE(kirevan.waitForFinished(10000));
}

#include "status_notifier_host_test.moc"
