// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar_sync/kept_calendar_file.h"

#include <QRegularExpression>
#include <memory>

#include "core/files/whole_file.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/calendar_sync/local_now.h"

namespace kirevan {
namespace {

constexpr int kRetrySeconds = 10 * 60;

// The file without its stamps, which change at every writing.
QByteArray withoutStamps(const QByteArray& text) {
    static const QRegularExpression stamp(QStringLiteral("\r\nDTSTAMP:[0-9TZ]+"));
    return QString::fromUtf8(text).remove(stamp).toUtf8();
}

}  // namespace

KeptFileSettings readKeptFileSettings(const SettingsStore& store) {
    KeptFileSettings s;
    s.path = readStringSetting(store, Setting::KeptFilePath);
    if (const int alarm = readIntegerSetting(store, Setting::KeptFileAlarm); alarm >= 0) s.options.alarmMinutes = alarm;
    s.options.durationMinutes = readIntegerSetting(store, Setting::KeptFileDuration);
    s.options.ceremonies =
        ceremoniesNamed(readStringSetting(store, Setting::KeptFileCeremonies)).value_or(IcsCeremonies::Both);
    return s;
}

void writeKeptFileSettings(SettingsStore& store, const KeptFileSettings& s) {
    writeSetting(store, Setting::KeptFilePath, s.path);
    writeSetting(store, Setting::KeptFileAlarm, s.options.alarmMinutes.value_or(-1));
    writeSetting(store, Setting::KeptFileDuration, s.options.durationMinutes);
    writeSetting(store, Setting::KeptFileCeremonies, ceremoniesName(s.options.ceremonies));
    store.commit();
}

KeptCalendarFile::KeptCalendarFile(AppState& state, const Clock& clock, QObject* parent)
    : QObject(parent), state_(state), clock_(clock) {
    const std::unique_ptr<SettingsStore> store = state_.openStore();
    status_.written = QDateTime::fromString(readStringSetting(*store, Setting::KeptFileWritten), Qt::ISODate);
    settings_ = readKeptFileSettings(*store);
    // The settings are read when they change (a reload from kirevan-cli
    // included), not at every tick.
    connect(&state_, &AppState::settingsChanged, this, [this] {
        settings_ = readKeptFileSettings(*state_.openStore());
        renew();
    });
    connect(&state_, &AppState::locationChanged, this, &KeptCalendarFile::renew);
    connect(&state_, &AppState::languageChanged, this, &KeptCalendarFile::renew);  // the events' titles
}

KeptFileSettings KeptCalendarFile::settings() const { return settings_; }

QString KeptCalendarFile::setSettings(const KeptFileSettings& settings) {
    try {
        writeKeptFileSettings(*state_.openStore(), settings);
    } catch (const SettingsWriteError& e) {
        return e.message();
    }
    settings_ = settings;
    status_.failed = {};
    status_.error.clear();
    renew();
    emit statusChanged();
    return {};
}

void KeptCalendarFile::renew() {
    const KeptFileSettings& s = settings_;
    if (s.path.isEmpty()) return;
    const QDateTime at = localNow(clock_);
    const IcsPeriod period = rollingPeriod(at.date(), kKeptFileDays);
    const IcsCalendar calendar =
        icsCalendar(icsRequest(state_.settings(), state_.strings(), period.first, period.last, at.toUTC(), s.options));
    const QByteArray content = withoutStamps(calendar.text);
    // Nothing new to say: the file as written today stands.
    if (s.path == lastPath_ && content == lastContent_ && status_.written.date() == at.date() &&
        status_.error.isEmpty())
        return;
    // Even a period without any ceremony replaces the file: the former one
    // would show the ceremonies of a former place.
    const FileWrite write = writeWholeFile(s.path, calendar.text);
    if (!write.ok()) {
        status_.failed = at;
        status_.error = write.error;
    } else {
        status_.written = at;
        status_.failed = {};
        status_.error.clear();
        lastContent_ = content;
        lastPath_ = s.path;
        markWritten();
    }
    emit statusChanged();
}

void KeptCalendarFile::renewIfDue() {
    if (settings_.path.isEmpty()) return;  // no file is kept: the tick does nothing
    const QDateTime at = localNow(clock_);
    if (status_.written.isValid() && status_.written.date() == at.date() && status_.error.isEmpty()) return;
    if (status_.failed.isValid() && status_.failed.secsTo(at) < kRetrySeconds && status_.failed <= at) return;
    renew();
}

void KeptCalendarFile::markWritten() {
    try {
        const std::unique_ptr<SettingsStore> store = state_.openStore();
        writeSetting(*store, Setting::KeptFileWritten, status_.written.toString(Qt::ISODate));
        store->commit();
    } catch (const SettingsWriteError&) {
        // The file is written all the same; the dialog shows the time this run knows.
    }
}

}  // namespace kirevan

// The meta-object code in this unit, so that kirevan-cli links it only when
// it uses the class.
#include "moc_kept_calendar_file.cpp"
