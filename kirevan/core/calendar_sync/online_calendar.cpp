// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar_sync/online_calendar.h"

#include <QFile>

#include "core/files/whole_file.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/calendar_sync/local_now.h"

namespace kirevan {
// Keeps the user's online calendar in step with the computed ceremonies. A changed setting, place,
// language or password calls syncNow, and the clock's tick calls syncIfDue, which first checks
// whether a run is due. Both lead to run, which hands the transport, the request and the saved
// state to syncCalendar and puts the outcome into status_. Only one run goes on at a time:
// status_.running guards it, and again_ remembers a change that came meanwhile. The settings are
// read from the store at each use, so no copy of them can grow stale.
OnlineCalendarSettings readOnlineCalendarSettings(const SettingsStore& store) {
    OnlineCalendarSettings s;
    s.server = QUrl(readStringSetting(store, Setting::OnlineServer));
    s.user = readStringSetting(store, Setting::OnlineUser);
    s.calendar = QUrl(readStringSetting(store, Setting::OnlineCalendarAddress));
    s.trustedCertificate = readStringSetting(store, Setting::OnlineTrustedCertificate);
    // The writer stores -1 for "no alarm", so a negative number must not be taken as minutes; 0 is
    // a real choice.
    if (const int alarm = readIntegerSetting(store, Setting::OnlineAlarm); alarm >= 0) s.options.alarmMinutes = alarm;
    s.options.ceremonies =
        ceremoniesNamed(readStringSetting(store, Setting::OnlineCeremonies)).value_or(IcsCeremonies::Both);
    return s;
}

// Of the options only the alarm and the ceremonies are stored; a duration set in them does not
// come back at the next reading.
void writeOnlineCalendarSettings(SettingsStore& store, const OnlineCalendarSettings& s) {
    writeSetting(store, Setting::OnlineServer, s.server.toString());
    writeSetting(store, Setting::OnlineUser, s.user);
    writeSetting(store, Setting::OnlineCalendarAddress, s.calendar.toString());
    writeSetting(store, Setting::OnlineTrustedCertificate, s.trustedCertificate);
    writeSetting(store, Setting::OnlineAlarm, s.options.alarmMinutes.value_or(-1));
    writeSetting(store, Setting::OnlineCeremonies, ceremoniesName(s.options.ceremonies));
    store.commit();
}

// Starts no run: the password is empty until setPassword, and syncNow returns at once without one.
OnlineCalendar::OnlineCalendar(AppState& state, const Clock& clock, QString stateFile, QObject* parent)
    : QObject(parent), state_(state), clock_(clock), stateFile_(std::move(stateFile)) {
    connect(&state_, &AppState::settingsChanged, this, &OnlineCalendar::syncNow);
    connect(&state_, &AppState::locationChanged, this, &OnlineCalendar::syncNow);
    connect(&state_, &AppState::languageChanged, this, &OnlineCalendar::syncNow);
}

void OnlineCalendar::setPassword(const QString& password) {
    password_ = password;
    // The error is what makes syncIfDue hold back, so a new password must clear it.
    status_.error = {};
    syncNow();
}

OnlineCalendarSettings OnlineCalendar::settings() const { return readOnlineCalendarSettings(*state_.openStore()); }

QString OnlineCalendar::setSettings(const OnlineCalendarSettings& settings) {
    try {
        writeOnlineCalendarSettings(*state_.openStore(), settings);
    } catch (const SettingsWriteError& e) {
        // Nothing was stored, so the former status stands and no run starts.
        return e.message();
    }
    status_.error = {};
    syncNow();
    return {};
}

void OnlineCalendar::syncNow() {
    const OnlineCalendarSettings s = settings();
    if (!s.configured() || password_.isEmpty()) return;
    // Several changes during one run end in a single further run, which is enough since it reads
    // the settings when it starts.
    if (status_.running) {
        again_ = true;
        return;
    }
    const QDateTime at = localNow(clock_);
    const IcsPeriod period = onlinePeriod(at.date());
    run(icsRequest(state_.settings(), state_.strings(), period.first, period.last, at.toUTC(), s.options),
        [](const SyncOutcome&) {});
}

void OnlineCalendar::syncIfDue() {
    if (status_.running) return;
    const QDateTime at = localNow(clock_);
    // These four kinds are not tried again by the tick; a new password, new settings or a direct
    // syncNow gets past them.
    if (status_.error) {
        // A wrong password waits for the user; anything else for a while.
        if (status_.error.kind == CalDavError::Kind::Unauthorized ||
            status_.error.kind == CalDavError::Kind::Certificate || status_.error.kind == CalDavError::Kind::Refused ||
            status_.error.kind == CalDavError::Kind::CalendarGone)
            return;
        // With a run ended at 10:00:00, a tick at 10:14:59 (899 s) still waits and one at 10:15:00
        // (900 s) tries again. A last run later than now means the clock was set back; without
        // that check the wait could last for hours.
        if (status_.lastRun.isValid() && status_.lastRun <= at && status_.lastRun.secsTo(at) < kRetryMinutes * 60)
            return;
    } else if (status_.lastSuccess.isValid() && status_.lastSuccess.date() == at.date()) {
        return;
    }
    syncNow();
}

// Callers must have checked that no other run is going on and that a calendar and a password are
// there.
void OnlineCalendar::run(const IcsRequest& request, std::function<void(const SyncOutcome&)> after) {
    const OnlineCalendarSettings s = settings();
    transport_.setCredentials(s.user, password_);
    transport_.setTrustedFingerprint(s.trustedCertificate);
    status_.running = true;
    // The transport counts over its whole life, so the run's own share is a difference: 12 before
    // and 17 after give 5, retries and redirects included.
    const int before = transport_.sentCount();
    emit statusChanged();
    syncCalendar(transport_, s.calendar, request, loadState(), [this, before, after](const SyncOutcome& out) {
        saveState(out.state);
        // Cleared before after() is called, because forget's callback stores settings and so comes
        // back into syncNow.
        status_.running = false;
        status_.lastRun = localNow(clock_);
        status_.error = out.error;
        if (!out.error) status_.lastSuccess = status_.lastRun;
        status_.created = out.created;
        status_.changed = out.changed;
        status_.deleted = out.deleted;
        status_.unchanged = out.unchanged;
        status_.requests = transport_.sentCount() - before;
        after(out);
        emit statusChanged();
        // The flag is reset before the new run starts, so that a change during that run can set it
        // again.
        if (std::exchange(again_, false)) syncNow();
    });
}

void OnlineCalendar::forget(std::function<void(const CalDavError&)> done) {
    const OnlineCalendarSettings s = settings();
    // The server and the user stay stored; with the calendar's address empty, the syncNow inside
    // setSettings does nothing.
    const auto drop = [this, s] {
        OnlineCalendarSettings none = s;
        none.calendar = QUrl();
        setSettings(none);
        QFile::remove(stateFile_);
    };
    if (!s.configured() || password_.isEmpty() || status_.running) {
        drop();
        done({});
        return;
    }
    // A request of no day: every event of Kirevan's no longer belongs.
    IcsRequest nothing = icsRequest(state_.settings(), state_.strings(), QDate(2000, 1, 2), QDate(2000, 1, 1),
                                    localNow(clock_).toUTC(), s.options);
    // After an error the calendar and the state file are kept, so forgetting can be tried again.
    // After a success, run has already saved the state, and drop then removes that file.
    run(nothing, [drop, done](const SyncOutcome& out) {
        if (!out.error) drop();
        done(out.error);
    });
}

// A file that is missing or cannot be opened gives an empty state, as before the first run.
SyncState OnlineCalendar::loadState() const {
    QFile f(stateFile_);
    return f.open(QIODevice::ReadOnly) ? syncStateFromJson(f.readAll()) : SyncState();
}

void OnlineCalendar::saveState(const SyncState& state) const {
    // Lost, the state costs one more sending of every event, nothing else.
    writeWholeFile(stateFile_, syncStateToJson(state), OtherEntry::ReplaceNonRegular);
}

}  // namespace kirevan

// Its own meta-object code: only what uses it links the network client.
#include "moc_online_calendar.cpp"
