// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/text/captions.h"
#include "core/text/string_tables.h"

namespace kirevan {

// The largest language file read: the shipped ones are a few dozen KB.
inline constexpr qint64 kLanguageFileLimit = 8 * 1024 * 1024;

// A language file: captions of windows by form and component, and entries of
// the two string tables by index. The format is documented at the top of
// data/Lng/English.xml.
struct LanguageFile {
    QString name;    // the language's own name, as the file gives it: its menu caption
    QString locale;  // its code ("de"), for Qt's own texts; empty: English
    QList<Caption> captions;
    QMap<int, QString> VarStr;
    QMap<int, QString> TithiStr;
};

struct LanguageFileResult {
    LanguageFile file;
    QString error;  // empty when the file was read whole
};

// Reads a whole file; any fault (not XML, an unknown element, a missing or
// bad attribute) gives an error and nothing else, so a broken file changes
// no text.
LanguageFileResult parseLanguageFile(const QByteArray& xml);

// The built-in English texts with the file's entries put in, index by index
// and caption by caption; what the file leaves out stays English. Entries for
// components or indices the tables do not have are ignored.
void applyLanguageFile(const LanguageFile& file, CaptionTable& captions, StringTables& strings);

// Writes tables as a language file (how English.xml is made).
QByteArray writeLanguageFile(const QString& name, const CaptionTable& captions, const StringTables& strings,
                             const QString& headerComment);

// English.xml as the tables make it, with the format described at its top.
QByteArray englishLanguageFile();

// The texts of the built-in tables a translation leaves out, one line each
// ("MainForm Exit1 text: Exit", "VarStr 7: Next Kirevan in "). Indices the
// tables keep free (an empty English text) are never missing.
QStringList untranslatedEntries(const LanguageFile& file);

struct LanguageLoad {
    QString message;  // what the user is told, in the texts in force: "File not found: …" or
                      // "Error in the language file: …"
    QString detail;   // what went wrong in a broken file, for the console
    QString locale;   // the language's code, for Qt's own texts
    bool ok() const { return message.isEmpty(); }
};

// Applies the file of `languageName` in `programFolder` to the tables, or
// leaves them as they are and says why.
LanguageLoad loadLanguage(const QString& programFolder, const QString& languageName, CaptionTable& captions,
                          StringTables& strings);

// "Lng/<name>.xml" relative to the program's folder. Only letters, digits,
// "_" and "-" make a file name: a name from a hand-edited settings file must
// not reach any other path.
QString languageFilePath(const QString& languageName);
bool isLanguageName(const QString& languageName);

}  // namespace kirevan
