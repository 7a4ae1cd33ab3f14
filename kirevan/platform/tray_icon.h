// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>

class QDBusServiceWatcher;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace kirevan {

// The notification-area icon with its menu and balloons. An interface so
// tests can see balloons and hints without a tray host.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TrayIcon() override = default;

    virtual bool isAvailable() const = 0;
    virtual void show() = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual QString toolTip() const = 0;
    virtual void setContextMenu(QMenu* menu) = 0;
    // Shows a balloon without an icon, replacing one already on screen.
    void showBalloon(const QString& title, const QString& text, int msecs) {
        emit balloonShown();
        presentBalloon(title, text, msecs);
    }
    virtual void hideBalloon() = 0;
    // Where the icon sits on screen; empty when unknown.
    virtual QRect geometry() const = 0;
    // Whether the icon lives in a StatusNotifierItem host, which re-reads the
    // whole picture over D-Bus at every change (so animating it costs the
    // host, not us).
    virtual bool isStatusNotifierItem() const { return false; }

signals:
    void clicked();
    void balloonClicked();
    // A balloon is about to replace whatever balloon was on screen (Qt
    // reports no balloon's end, so this is how one knows its balloon is gone).
    void balloonShown();

protected:
    virtual void presentBalloon(const QString& title, const QString& text, int msecs) = 0;
};

class DesktopNotifications;
class StatusNotifierHost;

// Qt's tray icon. Balloons go to the desktop's notification service when the
// icon has no notification area to show them in, or when it is a
// StatusNotifierItem (whose balloons Qt sends without a default action, so a
// click on them would never reach us).
//
// Qt 6.4 asks once per program, when its first icon is made, whether a
// StatusNotifierItem host is there, and keeps the answer: asked too early (a
// panel that comes up after us at log-in), the icon never reaches a host
// that appears later, and on Wayland it never shows at all. So the icon is
// made only once a notification area is there: a StatusNotifierItem host
// (its watcher, org.kde.StatusNotifierWatcher, is followed on the session
// bus) or, on X11, an XEmbed tray. When the watcher of an item made goes and
// comes back (a panel restarted), the icon is made anew with its picture,
// tip and menu, so that it registers with the new one. Whether the icon has
// a place is asked every few seconds: for a StatusNotifierItem the watcher's
// word, kept up to date over the one session-bus connection; for an XEmbed
// icon the X server's tray selection.
class QtTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    explicit QtTrayIcon(QObject* parent = nullptr);

    bool isAvailable() const override;
    void show() override;
    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& text) override;
    QString toolTip() const override;
    void setContextMenu(QMenu* menu) override;
    void hideBalloon() override;
    QRect geometry() const override;
    bool isStatusNotifierItem() const override { return statusNotifier_; }
    // Whether Qt's icon is made (a notification area was seen).
    bool iconMade() const { return icon_ != nullptr; }

    // How often a missing notification area is looked for.
    static constexpr int kLookMs = 1000;
    // How long after the watcher changed the icon is made (anew): the host
    // registers itself a moment after its watcher.
    static constexpr int kSettleMs = 500;

signals:
    // Qt's icon was made, or made anew, for a notification area that came.
    void made();

protected:
    void presentBalloon(const QString& title, const QString& text, int msecs) override;

private:
    void lookForNotificationArea();
    void watcherChanged();
    void makeIcon();
    bool iconShown() const;

    QSystemTrayIcon* icon_ = nullptr;
    DesktopNotifications* notifications_;
    QDBusServiceWatcher* watcher_ = nullptr;
    StatusNotifierHost* host_ = nullptr;  // followed once the icon is a StatusNotifierItem
    QTimer* look_;
    QTimer* settle_;
    QMenu* menu_ = nullptr;
    QIcon picture_;
    QString toolTip_;
    bool shown_ = false;
    bool statusNotifier_ = false;
};

}  // namespace kirevan
