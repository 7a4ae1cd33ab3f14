// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

namespace kirevan {

// Whether a StatusNotifierItem host (a panel's tray) is registered with the
// session's watcher, org.kde.StatusNotifierWatcher: read from the watcher's
// IsStatusNotifierHostRegistered when the watcher comes or says a host came
// or went, over the one connection given, and kept. Asking costs nothing:
// no call, no connection (Qt's own availability check opens a connection of
// its own every time).
class StatusNotifierHost : public QObject {
    Q_OBJECT
public:
    explicit StatusNotifierHost(QDBusConnection bus, QObject* parent = nullptr);

    bool registered() const { return registered_; }
    // What a caller learnt by asking the watcher itself.
    void assume(bool registered);

signals:
    void changed(bool registered);

private slots:
    void reread();

private:
    void set(bool registered);

    QDBusConnection bus_;
    QDBusServiceWatcher* watcher_;
    bool registered_ = false;
};

}  // namespace kirevan
