// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stored_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

#include "cli/run_command.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/text/language_file.h"

namespace kirevan::cli {
// Locates the shipped data beside the running program and reads the stored settings and language
// for the commands. The folder is worked out once and then serves shippedCountries and
// storedStrings. storedSettings needs the country list both to build the model and to fill it, and
// storedStrings takes the language name from such a model. Unreadable settings end the command
// with a Failure, while a language problem is printed and the command goes on.
QString programFolder() {
    // The running program's own file, also when it was started by a link.
    static const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    return folder;
}

CountryList shippedCountries() {
    return CountryList::load(QDir(programFolder()).filePath(QStringLiteral("countrylist.csv")));
}

SettingsModel storedSettings() {
    const SettingsStore store;
    if (!store.readError().isEmpty())
        throw Failure{QStringLiteral("cannot read the settings file %1: %2").arg(store.filePath(), store.readError())};
    if (const std::optional<QString> repair = SettingsStore::takeRepair(store.filePath())) {
        const SettingsLoad told{store.filePath(), {}, true, *repair, {}};
        // Notes go to standard error, so they do not mix with the data a script reads from
        // standard output.
        std::fprintf(stderr, "kirevan-cli: %s\n", qPrintable(told.message(StringTables::english())));
    }
    const CountryList countries = shippedCountries();
    SettingsModel model(countries);
    ReadSettings(store, countries, model);
    return model;
}

StringTables storedStrings(const SettingsModel& model) {
    StringTables strings = StringTables::english();
    CaptionTable captions = CaptionTable::english();
    // Both tables are handed over to be filled, but the captions are dropped on return.
    const LanguageLoad language = loadLanguage(programFolder(), model.main.LanguageName, captions, strings);
    if (!language.ok()) {
        const QString detail = language.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(language.detail);
        std::fprintf(stderr, "kirevan-cli: %s%s\n", qPrintable(language.message), qPrintable(detail));
    }
    return strings;
}

}  // namespace kirevan::cli
