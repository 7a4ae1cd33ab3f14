// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/state/app_state.h"

#include <QDir>

#include "core/settings/settings_store.h"
#include "core/time/clock.h"

namespace kirevan {

// Holds the program's live state and announces changes to it: where a method changes a member, it
// does so before emitting, so a directly connected slot reads the new value. Settings pass between
// model_ and the file through a store opened for that call alone, while toldUnreadable_ carries a
// read error from loadSettings() to a later saveOptions(). applyLanguage() takes its language from
// model_, so a stored choice counts only after loadSettings(). countries_ is loaded through
// dataPath(), so programFolder_ must stay declared before it.
AppState::AppState(const Clock& clock, QString programFolder, QString settingsFile, std::optional<QTimeZone> systemZone,
                   QObject* parent)
    : QObject(parent),
      clock_(clock),
      programFolder_(std::move(programFolder)),
      settingsFile_(std::move(settingsFile)),
      countries_(CountryList::load(dataPath(QStringLiteral("countrylist.csv")))),
      model_(countries_) {
    model_.systemZone = std::move(systemZone);
    // The library gets the zone in force today, as it got the box's.
    cache_.zoneHours = [this] { return model_.zoneOn(dateOf(clock_.now())); };
}

AppState::~AppState() = default;

QString AppState::dataPath(const QString& relative) const { return QDir(programFolder_).absoluteFilePath(relative); }

std::unique_ptr<SettingsStore> AppState::openStore() const { return std::make_unique<SettingsStore>(settingsFile_); }

SettingsLoad AppState::loadSettings() {
    // Opening comes before takeRepair(), because it is the opening that may repair the file.
    const std::unique_ptr<SettingsStore> store = openStore();
    // The form's parts may have opened the file first.
    const std::optional<QString> repair = SettingsStore::takeRepair(store->filePath());
    SettingsLoad load{store->filePath(), store->readError(), repair.has_value(), repair.value_or(QString()), {}};
    try {
        LoadSettings(*store, countries_, model_);
    } catch (const SettingsWriteError& e) {
        load.writeFailure = e.message();
    }
    // An empty error is kept too, so a load that succeeds clears what an earlier one left.
    toldUnreadable_ = load.unreadable;
    emit settingsChanged();
    return load;
}

QString AppState::saveOptions() const {
    const std::unique_ptr<SettingsStore> store = openStore();
    try {
        SaveOptions(*store, model_);
    } catch (const SettingsWriteError& e) {
        // This store has read the file afresh: the same error text gives an empty result although
        // nothing was stored, a different one is reported.
        if (!toldUnreadable_.isEmpty() && store->readError() == toldUnreadable_) return {};
        return e.message();
    }
    return {};
}

void AppState::applyLanguage() {
    lastLoad_ = loadLanguage(programFolder_, model_.main.LanguageName, captions_, strings_);
    emit languageChanged();
}

void AppState::setCeremony(const NextCeremonyState& next) {
    ceremony_ = next;
    emit ceremonyStateChanged();
}

void AppState::announceSettingsChanged() { emit settingsChanged(); }

void AppState::announceLocationChanged() { emit locationChanged(); }

}  // namespace kirevan
