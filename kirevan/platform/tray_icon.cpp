// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tray_icon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include "platform/desktop_notifications.h"
#include "platform/status_notifier_host.h"

namespace kirevan {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// Qt 6.4's X11 tray connects to a signal its platform no longer has, and says
// so on stderr at every icon made without a notification area; nothing is
// missing for us, so that one line goes. Every other message passes on.
QtMessageHandler previousHandler = nullptr;

void withoutStaleTraySignal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("systemTrayWindowChanged"))) return;
    if (previousHandler) previousHandler(type, context, message);
}

void installMessageFilter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    previousHandler = qInstallMessageHandler(withoutStaleTraySignal);
}

void trace(const char* line) {
    static const bool on = qEnvironmentVariableIsSet("KIREVAN_TRACE");
    if (!on) return;
    std::printf("%s\n", line);
    std::fflush(stdout);
}

bool onPlatform(const char* name) { return QGuiApplication::platformName().startsWith(QLatin1String(name)); }

// What Qt itself asks before it chooses its D-Bus tray.
bool statusNotifierHostThere() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kWatcherService).value())
        return false;
    QDBusMessage get =
        QDBusMessage::createMethodCall(kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

// Whether an XEmbed tray owns the screen's system tray selection.
bool xembedTrayThere() {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    // The screen number after the display's dot (":0.1"), 0 without one.
    const QByteArray display = qgetenv("DISPLAY");
    const int dot = display.lastIndexOf('.');
    const int colon = display.lastIndexOf(':');
    const int screen = dot > colon ? std::atoi(display.constData() + dot + 1) : 0;
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.constData()), nullptr), &std::free);
    if (!atom) return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_NONE;
#else
    return false;
#endif
}

}  // namespace

QtTrayIcon::QtTrayIcon(QObject* parent)
    : TrayIcon(parent),
      notifications_(new DesktopNotifications(this)),
      look_(new QTimer(this)),
      settle_(new QTimer(this)) {
    installMessageFilter();
    connect(notifications_, &DesktopNotifications::clicked, this, &TrayIcon::balloonClicked);
    look_->setInterval(kLookMs);
    connect(look_, &QTimer::timeout, this, &QtTrayIcon::lookForNotificationArea);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &QtTrayIcon::watcherChanged);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        watcher_ = new QDBusServiceWatcher(kWatcherService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, settle_, qOverload<>(&QTimer::start));
    }
    // Other platforms (offscreen, vnc) are not looked at: the icon is made at once.
    if (onPlatform("xcb") || onPlatform("wayland")) {
        lookForNotificationArea();
        if (!icon_) look_->start();
    } else {
        makeIcon();
    }
}

void QtTrayIcon::lookForNotificationArea() {
    if (icon_) return;
    // Qt's answer to its one question is kept for the program's life, so it
    // is asked only once the answer is right.
    const bool statusNotifier = statusNotifierHostThere();
    if (!statusNotifier && !(onPlatform("xcb") && xembedTrayThere())) return;
    look_->stop();
    statusNotifier_ = statusNotifier;
    if (statusNotifier_ && !host_) {
        host_ = new StatusNotifierHost(QDBusConnection::sessionBus(), this);
        host_->assume(true);
    }
    makeIcon();
    trace(statusNotifier_ ? "tray icon: status notifier item" : "tray icon: xembed");
    emit made();
}

void QtTrayIcon::watcherChanged() {
    if (!icon_) {
        lookForNotificationArea();
        return;
    }
    if (!statusNotifier_) return;  // an XEmbed icon docks by itself
    // A new watcher has never heard of the item made for the one before:
    // the item starts afresh and registers with it. (A watcher that went
    // takes its host along; the icon waits for the next.)
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.interface() || !bus.interface()->isServiceRegistered(kWatcherService).value()) return;
    QSystemTrayIcon* old = icon_;
    old->hide();
    old->disconnect(this);
    makeIcon();
    delete old;
    trace("tray icon: made anew");
    emit made();
}

void QtTrayIcon::makeIcon() {
    icon_ = new QSystemTrayIcon(this);
    icon_->setObjectName(QStringLiteral("JvTrayIcon1"));
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r != QSystemTrayIcon::Trigger) return;
        emit clicked();
        // The left click opens the same menu as the right click. On Wayland a
        // menu with no window of ours to hang from would become a window of
        // its own (tiled full screen by tiling compositors); there the host
        // shows the menu it reads over D-Bus.
        if (menu_ && !onPlatform("wayland")) menu_->popup(QCursor::pos());
    });
    connect(icon_, &QSystemTrayIcon::messageClicked, this, &TrayIcon::balloonClicked);
    if (!picture_.isNull()) icon_->setIcon(picture_);
    icon_->setToolTip(toolTip_);
    if (menu_) icon_->setContextMenu(menu_);
    if (shown_) icon_->show();
}

bool QtTrayIcon::iconShown() const { return icon_ && icon_->isVisible() && isAvailable(); }

bool QtTrayIcon::isAvailable() const {
    if (!icon_) return false;
    // Qt's own answer makes a throwaway D-Bus tray, with a bus connection of
    // its own, at every call.
    if (statusNotifier_) return host_->registered();
    if (onPlatform("xcb")) return xembedTrayThere();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::show() {
    shown_ = true;
    if (icon_) icon_->show();
}

void QtTrayIcon::setIcon(const QIcon& icon) {
    picture_ = icon;
    if (icon_) icon_->setIcon(icon);
}

void QtTrayIcon::setToolTip(const QString& text) {
    toolTip_ = text;
    if (icon_) icon_->setToolTip(text);
}

QString QtTrayIcon::toolTip() const { return toolTip_; }

void QtTrayIcon::setContextMenu(QMenu* menu) {
    menu_ = menu;
    if (icon_) icon_->setContextMenu(menu);
}

void QtTrayIcon::presentBalloon(const QString& title, const QString& text, int msecs) {
    if (!statusNotifier_ && iconShown()) {
        icon_->showMessage(title, text, QSystemTrayIcon::NoIcon, msecs);
        return;
    }
    // Without a notification area Qt shows nothing; the desktop's own
    // notifications may still be there (GNOME, most Wayland sessions).
    notifications_->notify(title.isEmpty() ? QStringLiteral("Kirevan") : title, text, msecs,
                           QStringLiteral("org.orvanel.Kirevan"));
}

void QtTrayIcon::hideBalloon() {
    if (statusNotifier_ || !iconShown()) {
        notifications_->close();
        return;
    }
    // Qt has no call to withdraw a balloon; an empty one replaces it briefly.
    icon_->showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 1);
}

QRect QtTrayIcon::geometry() const { return icon_ ? icon_->geometry() : QRect(); }

}  // namespace kirevan
