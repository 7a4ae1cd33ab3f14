// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>

class QMenu;
class QSystemTrayIcon;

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

// Qt's tray icon. Balloons go to the desktop's notification service when the
// icon has no notification area to show them in.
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

protected:
    void presentBalloon(const QString& title, const QString& text, int msecs) override;

private:
    bool iconShown() const;

    QSystemTrayIcon* icon_;
    DesktopNotifications* notifications_;
    QMenu* menu_ = nullptr;
};

}  // namespace kirevan
