// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include "core/calendar_sync/caldav_sync.h"
#include "core/calendar_sync/dav_transport.h"

namespace kirevan {

class AppState;
class Clock;
class SettingsStore;

// The user's own CalDAV calendar, as stored (the password is not: it lives
// in the desktop's secret store, or in memory for the session).
struct OnlineCalendarSettings {
    QUrl server;
    QString user;
    QUrl calendar;               // empty: none chosen, nothing is synchronised
    QString trustedCertificate;  // SHA-256 the user trusted; empty: the system's trust only
    IcsOptions options;
    bool configured() const { return !calendar.isEmpty() && !user.isEmpty(); }
};
OnlineCalendarSettings readOnlineCalendarSettings(const SettingsStore& store);
void writeOnlineCalendarSettings(SettingsStore& store, const OnlineCalendarSettings& settings);

// How the last run went, for the tray menu, the dialog and kirevan-cli.
struct OnlineCalendarStatus {
    bool running = false;
    QDateTime lastRun;      // local clock time the last run ended
    QDateTime lastSuccess;  // of the last one without an error
    CalDavError error;      // of the last run
    int created = 0, changed = 0, deleted = 0, unchanged = 0;
    int requests = 0;  // sent by the last run
};

// Keeps Kirevan's ceremonies in the user's calendar: today to 400 days
// ahead, renewed once a day and whenever the settings, the place or the
// language change. A wrong password stops the runs until the settings or
// the password change; other failures are tried again after a while.
class OnlineCalendar : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMinutes = 15;

    // `stateFile`: where the events' ETags and hashes are kept between runs.
    OnlineCalendar(AppState& state, const Clock& clock, QString stateFile, QObject* parent = nullptr);

    // The password for this session.
    void setPassword(const QString& password);
    bool hasPassword() const { return !password_.isEmpty(); }
    OnlineCalendarSettings settings() const;
    // Stores them (the password apart) and runs at once.
    QString setSettings(const OnlineCalendarSettings& settings);

    // A run with the stored settings now; a change while one runs starts
    // another after it.
    void syncNow();
    // Runs when a new day began since the last success, or a failure other
    // than a wrong password is kRetryMinutes old (the clock's tick calls it).
    void syncIfDue();
    // Deletes Kirevan's events from the calendar and forgets the calendar.
    void forget(std::function<void(const CalDavError&)> done);

    const OnlineCalendarStatus& status() const { return status_; }
    DavTransport& transport() { return transport_; }

signals:
    void statusChanged();

private:
    void run(const IcsRequest& request, std::function<void(const SyncOutcome&)> after);
    SyncState loadState() const;
    void saveState(const SyncState& state) const;

    AppState& state_;
    const Clock& clock_;
    QString stateFile_;
    QString password_;
    DavTransport transport_;
    OnlineCalendarStatus status_;
    bool again_ = false;
};

}  // namespace kirevan
