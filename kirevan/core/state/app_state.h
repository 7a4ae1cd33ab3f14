// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <optional>

#include "core/almanac/almanac_library.h"
#include "core/calendar/year_data_cache.h"
#include "core/location/country_list.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_model.h"
#include "core/sun/next_ceremony.h"
#include "core/text/captions.h"
#include "core/text/language_file.h"
#include "core/text/string_tables.h"

namespace kirevan {

class Clock;
class SettingsStore;

// What the tray program holds in force, in one place: the settings (with the
// place), the texts of the language chosen, the next-ceremony state, the
// bound almanac library and the year it computed. Windows read it and change
// it through its methods; whoever must follow a change listens to its signals
// instead of being told by hand.
class AppState : public QObject {
    Q_OBJECT
public:
    // The country list and every language file are read from `programFolder`;
    // the settings live in `settingsFile`. `systemZone` is the computer's zone
    // daylight saving follows (none: the machine's, asked when needed).
    AppState(const Clock& clock, QString programFolder, QString settingsFile,
             std::optional<QTimeZone> systemZone = std::nullopt, QObject* parent = nullptr);
    ~AppState() override;

    SettingsModel& settings() { return model_; }
    const SettingsModel& settings() const { return model_; }
    const CountryList& countries() const { return countries_; }
    const StringTables& strings() const { return strings_; }
    const CaptionTable& captions() const { return captions_; }
    const NextCeremonyState& ceremony() const { return ceremony_; }
    AlmanacLibrary& library() { return library_; }
    const AlmanacLibrary& library() const { return library_; }
    YearDataCache& yearCache() { return cache_; }
    const YearDataCache& yearCache() const { return cache_; }

    const QString& programFolder() const { return programFolder_; }
    const QString& settingsFile() const { return settingsFile_; }
    // `relative` resolved in the program's folder.
    QString dataPath(const QString& relative) const;
    std::unique_ptr<SettingsStore> openStore() const;

    // Reads the settings file into the settings in force (a first start
    // stores FirstRun = false); settingsChanged() follows. Returns what the
    // user must be told (everything that could be read is loaded all the
    // same).
    SettingsLoad loadSettings();
    // Stores the option items' ticks and fields; returns the failure to
    // report, empty when stored or when it only repeats that the file
    // could not be read, which loadSettings() told.
    QString saveOptions() const;

    // Loads the language file of the settings' LanguageName into the texts:
    // a missing or broken file leaves the texts in force as they were and
    // lastLanguageLoad() says why. languageChanged() follows either way, so
    // every window (also one just made) takes the texts in force.
    void applyLanguage();
    const LanguageLoad& lastLanguageLoad() const { return lastLoad_; }

    // The next-ceremony state recomputed; ceremonyStateChanged() follows.
    void setCeremony(const NextCeremonyState& next);

    // Whoever changed the settings in force says so: menu ticks, the icon's
    // animation and an open location dialog follow.
    void announceSettingsChanged();
    // A new place is in force (the location dialog's Save, kirevan-cli's
    // reload): the times, the flag and the calendar's year follow.
    void announceLocationChanged();

signals:
    void settingsChanged();
    void locationChanged();
    void languageChanged();
    void ceremonyStateChanged();

private:
    const Clock& clock_;
    QString programFolder_;
    QString settingsFile_;
    CountryList countries_;
    SettingsModel model_;
    AlmanacLibrary library_;
    YearDataCache cache_{library_, model_.main};
    StringTables strings_ = StringTables::english();
    CaptionTable captions_ = CaptionTable::english();
    NextCeremonyState ceremony_;
    LanguageLoad lastLoad_;
    QString toldUnreadable_;  // the settings file's read error the user was told of
};

}  // namespace kirevan
