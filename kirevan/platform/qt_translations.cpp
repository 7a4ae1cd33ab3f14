// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace kirevan {

// Swaps the installed Qt translators for those of another locale; the static list owns them and
// must outlive their use by the application.
bool useQtTranslations(const QString& locale) {
    static std::vector<std::unique_ptr<QTranslator>> installed;
    static QString inForce;
    // A locale that gave no translator is tried again on the next call; one in force is not
    // reloaded.
    if (locale == inForce && (locale.isEmpty() || !installed.empty())) return !installed.empty();
    for (auto& t : installed) QCoreApplication::removeTranslator(t.get());
    installed.clear();
    inForce = locale;
    if (locale.isEmpty() || !QCoreApplication::instance()) return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* module : {"qtbase", "qtmultimedia"}) {
        auto t = std::make_unique<QTranslator>();
        // For "de" this loads qtbase_de and qtmultimedia_de; either alone is enough.
        if (t->load(QLatin1String(module) + QLatin1Char('_') + locale, folder) &&
            QCoreApplication::installTranslator(t.get()))
            installed.push_back(std::move(t));
    }
    return !installed.empty();
}

}  // namespace kirevan
