// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/calendar/ics_export.h"

namespace kirevan {

class AppState;
class Clock;
class SettingsStore;

// Days a kept calendar file holds, from today on.
inline constexpr int kKeptFileDays = 400;

// What the user chose for the file kept up to date.
struct KeptFileSettings {
    QString path;  // empty: no file is kept
    IcsOptions options;
};
KeptFileSettings readKeptFileSettings(const SettingsStore& store);
void writeKeptFileSettings(SettingsStore& store, const KeptFileSettings& settings);

// How the last writing went.
struct KeptFileStatus {
    QDateTime written;  // local clock time of the last writing that succeeded; invalid: none yet
    QDateTime failed;   // of the last one that failed, when it came after it
    QString error;      // why it failed
};

// A calendar file Kirevan rewrites whole (or leaves as it was) once a day
// and whenever the place, the zone or the options change, always with the
// ceremonies of today and the 399 days after it: a calendar app that
// subscribes to it, or a sync program that carries it to a phone, always
// has the coming year.
class KeptCalendarFile : public QObject {
    Q_OBJECT
public:
    // Follows `state`'s changes of settings and place; the day comes from `clock`.
    KeptCalendarFile(AppState& state, const Clock& clock, QObject* parent = nullptr);

    KeptFileSettings settings() const;
    // Stores the choice and writes the file at once (none when the path is
    // empty); the settings file's error when the choice could not be stored.
    QString setSettings(const KeptFileSettings& settings);
    const KeptFileStatus& status() const { return status_; }

    // Writes the file when one is kept and what it would hold changed: the
    // options, the place, the zone or the day.
    void renew();
    // Writes it when a new day began since the last writing (called by the
    // clock's tick; cheap otherwise). A failed writing is tried again at
    // most every ten minutes.
    void renewIfDue();

signals:
    void statusChanged();

private:
    void markWritten();

    AppState& state_;
    const Clock& clock_;
    KeptFileStatus status_;
    KeptFileSettings settings_;  // as stored: read at the start and when the settings change
    QByteArray lastContent_;     // what was last written, without its stamps
    QString lastPath_;
};

}  // namespace kirevan
