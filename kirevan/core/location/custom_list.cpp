// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/custom_list.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#include "core/files/private_folder.h"
#include "core/location/site_record.h"

namespace kirevan {
namespace {

QString quoted(const QString& field) {
    QString text = field;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString plainOrQuoted(const QString& field) {
    const bool needsQuotes = field.contains(QLatin1Char(';')) || field.contains(QLatin1Char('"'));
    return needsQuotes ? quoted(field) : field;
}

}  // namespace

QByteArray customListText(const QList<SiteRow>& rows) {
    QByteArray text;
    for (const SiteRow& r : rows) {
        const QStringList fields{quoted(withoutControlCharacters(r.name)),
                                 plainOrQuoted(withoutControlCharacters(r.country)),
                                 plainOrQuoted(withoutControlCharacters(r.lat)),
                                 plainOrQuoted(withoutControlCharacters(r.lon)),
                                 plainOrQuoted(withoutControlCharacters(r.timezone))};
        text += fields.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }
    return text;
}

QString CustomList::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

CustomList::CustomList(QString folder) : folder_(std::move(folder)) {}

QString CustomList::filePath() const { return QDir(folder_).filePath(QLatin1String(kFileName)); }

QString CustomList::open() {
    rows_.clear();
    if (folder_.isEmpty() || !QDir().mkpath(folder_))
        return cannotCreateFolderMessage(QDir::toNativeSeparators(folder_));
    rows_ = readSiteList(filePath());
    return {};
}

int CustomList::indexOfName(const QString& name) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == name) return i;
    return -1;
}

CustomList::Change CustomList::add(const LocationRecord& record, const QString& countryCode) {
    const SiteRow row = customRowOf(record, countryCode);
    const int existing = indexOfName(row.name);
    if (existing >= 0) rows_.removeAt(existing);
    rows_.append(row);
    // Byte order of the stored text: upper case before lower case.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const SiteRow& a, const SiteRow& b) { return a.name.toUtf8() < b.name.toUtf8(); });
    return {indexOfName(row.name), write()};
}

CustomList::Change CustomList::remove(const QString& name) {
    const int index = indexOfName(name);
    if (index < 0) return {};
    rows_.removeAt(index);
    return {index, write()};
}

QString CustomList::write() const {
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(customListText(rows_)) < 0 || !file.commit())
        return QStringLiteral("Unable to write to csv file %1").arg(QDir::toNativeSeparators(filePath()));
    return {};
}

}  // namespace kirevan
