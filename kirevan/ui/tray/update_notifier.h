// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "core/update/update_balloon.h"

namespace kirevan {

class MessageBoxes;
class Timer;
class TimerFactory;
class TrayIcon;
class UpdateCheck;
class WebPages;
struct StringTables;
struct WebSites;

// The update check as the tray shows it: a balloon when a newer version is
// out, whose click opens the home page; "Connection Error" when the server
// cannot be asked.
class UpdateNotifier : public QObject {
    Q_OBJECT
public:
    struct Context {
        TrayIcon& tray;
        MessageBoxes& boxes;
        WebPages& web;
        TimerFactory& timers;
        const StringTables& strings;
        std::function<WebSites()> sites;  // read when needed: a moved site needs no restart
    };

    UpdateNotifier(Context context, const QString& versionAddress, QObject* parent = nullptr);
    ~UpdateNotifier() override;

    // Asks the server; a check already running goes on instead.
    void start();
    UpdateCheck& check() const { return *check_; }
    bool UpdateBalloonShown() const { return balloon_.UpdateBalloonShown; }

private:
    void announce();

    Context context_;
    std::unique_ptr<UpdateCheck> check_;
    UpdateBalloon balloon_;
    std::unique_ptr<Timer> balloonTimer_;
};

}  // namespace kirevan
