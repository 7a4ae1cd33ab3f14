// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace kirevan {

// A language Kirevan offers: one file in the Lng folder of the program's
// folder. A third language is one more file there.
struct LanguageChoice {
    QString id;       // the file's base name, what the LanguageName setting keeps
    QString caption;  // its menu line: the language's own name, as the file gives it

    friend bool operator==(const LanguageChoice&, const LanguageChoice&) = default;
};

// The language in force when the settings name none: its file is Lng/English.xml.
QString defaultLanguage();

// The languages in `programFolder`/Lng: every regular file *.xml whose name
// can be a language's (isLanguageName) and whose root element is
// <language>. Its caption is the root's name attribute, or else the file's
// base name. The default language comes first, the others follow in the
// order of their captions.
QList<LanguageChoice> availableLanguages(const QString& programFolder);

}  // namespace kirevan
