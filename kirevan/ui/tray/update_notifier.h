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
// out, whose click opens the home page. "Connection Error" only answers a
// check the user asked for: the one at start-up runs unseen, since a box
// nobody asked for (offline, over the welcome dialog) only gets in the way.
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

    enum class Asked { Automatically, ByUser };
    // Asks the server; a check already running goes on instead (and reports
    // its failure if the user asked meanwhile).
    void start(Asked asked);
    UpdateCheck& check() const { return *check_; }
    bool UpdateBalloonShown() const { return balloon_.UpdateBalloonShown; }

private:
    void announce();

    Context context_;
    std::unique_ptr<UpdateCheck> check_;
    UpdateBalloon balloon_;
    bool reportFailure_ = false;
    std::unique_ptr<Timer> balloonTimer_;
};

}  // namespace kirevan
