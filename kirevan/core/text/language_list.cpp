// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/language_list.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>

#include "core/files/whole_file.h"
#include "core/settings/setting_table.h"
#include "core/text/language_file.h"

namespace kirevan {
namespace {

// The root element of a language file, read without the rest: the menu
// needs no more, and a broken file is reported when it is chosen.
std::optional<LanguageChoice> choiceOf(const QFileInfo& file) {
    // Cuts only the last suffix: "de.old.xml" gives "de.old", which the dot rules out. Cutting at
    // the first dot would give "de" and a second entry for de.xml.
    const QString id = file.completeBaseName();
    if (!file.isFile() || !isLanguageName(id)) return std::nullopt;
    const FileRead read = readWholeFile(file.filePath(), kLanguageFileLimit);
    if (!read.ok()) return std::nullopt;
    QXmlStreamReader xml(read.data);
    // Must stay the same name as kRoot in language_file.cpp, or the menu would offer other files
    // than the parser accepts.
    if (!xml.readNextStartElement() || xml.name() != u"language") return std::nullopt;
    // Line breaks and runs of spaces become single spaces, so the caption fits one menu line; a
    // name of spaces only ends up empty and gives way to the id.
    const QString name = xml.attributes().value(QLatin1String("name")).toString().simplified();
    return LanguageChoice{id, name.isEmpty() ? id : name};
}

}  // namespace

QString defaultLanguage() {
    return QString::fromUtf8(std::get<const char*>(settingRow(Setting::LanguageName).defaultValue));
}

QList<LanguageChoice> availableLanguages(const QString& programFolder) {
    QList<LanguageChoice> out;
    const QDir folder(QDir(programFolder).filePath(QStringLiteral("Lng")));
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable))
        if (std::optional<LanguageChoice> c = choiceOf(file)) out << *c;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QString first = defaultLanguage();
    std::sort(out.begin(), out.end(), [&](const LanguageChoice& a, const LanguageChoice& b) {
        // Decides only when exactly one of the two is the default; otherwise the captions do,
        // which keeps the order consistent for std::sort.
        if ((a.id == first) != (b.id == first)) return a.id == first;
        return collator.compare(a.caption, b.caption) < 0;
    });
    return out;
}

}  // namespace kirevan
