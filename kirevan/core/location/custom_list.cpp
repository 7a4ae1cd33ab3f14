// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/custom_list.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

#include "core/files/file_lock.h"
#include "core/files/private_folder.h"
#include "core/files/whole_file.h"
#include "core/location/csv_file.h"
#include "core/location/site_record.h"

namespace kirevan {
namespace {

// Keeps a list of places in memory and in its file. open() fills rows_ from disk; add() and
// remove() each hand a small edit to change(), which takes the lock, reloads rows_, runs the edit
// and calls write(). customListText() builds the file's bytes with the quoting helpers. Failures
// come back as texts, and an edit whose file could not be locked, read or written still stands in
// rows_, so memory and disk may then differ until the next successful read.
QString quoted(const QString& field) {
    QString text = field;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Only ";" and the quote are tested, because customListText() has already turned line breaks into
// spaces. For example a;b is written as "a;b".
QString plainOrQuoted(const QString& field) {
    const bool needsQuotes = field.contains(QLatin1Char(';')) || field.contains(QLatin1Char('"'));
    return needsQuotes ? quoted(field) : field;
}

// value() gives an empty text past the end of a short record, so two fields make a row with three
// empty ones; fields after the fifth are dropped.
QList<SiteRow> siteRowsOf(const QList<QStringList>& records) {
    QList<SiteRow> rows;
    rows.reserve(records.size());
    for (const QStringList& f : records) rows.append({f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)});
    return rows;
}

}  // namespace

QByteArray customListText(const QList<SiteRow>& rows) {
    QByteArray text;
    for (const SiteRow& r : rows) {
        const QStringList fields{
            quoted(withoutControlCharacters(r.name)), plainOrQuoted(withoutControlCharacters(r.country)),
            plainOrQuoted(withoutControlCharacters(r.lat)), plainOrQuoted(withoutControlCharacters(r.lon)),
            plainOrQuoted(withoutControlCharacters(r.timezone))};
        text += fields.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }
    return text;
}

QString CustomList::defaultFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

CustomList::CustomList(QString folder) : folder_(std::move(folder)) {}

QString CustomList::filePath() const { return QDir(folder_).filePath(QLatin1String(kFileName)); }

QString CustomList::lockPath() const { return filePath() + QStringLiteral(".lock"); }

QString CustomList::unreadable(const QString& why) const {
    return QStringLiteral("Unable to read csv file %1: %2").arg(QDir::toNativeSeparators(filePath()), why);
}

QString CustomList::unwritable(const QString& why) const {
    return QStringLiteral("Unable to write to csv file %1: %2").arg(QDir::toNativeSeparators(filePath()), why);
}

QString CustomList::open() {
    // Cleared first, so both error returns below leave an empty list instead of the rows of an
    // earlier open().
    rows_.clear();
    if (folder_.isEmpty() || !QDir().mkpath(folder_))
        return cannotCreateFolderMessage(QDir::toNativeSeparators(folder_));
    const CsvFile file = readCsvFileReporting(filePath());
    if (!file.error.isEmpty()) return unreadable(file.error);
    rows_ = siteRowsOf(file.rows);
    return {};
}

int CustomList::indexOfName(const QString& name) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == name) return i;
    return -1;
}

CustomList::Change CustomList::change(const std::function<int(QList<SiteRow>&)>& apply) {
    // One writer at a time, and each applies its change to the list as it
    // is on disk now: a place another program added meanwhile is kept.
    const FileLock lock(lockPath());
    // Without the lock the file is neither read nor written. The edit goes to the rows as last
    // loaded, and an edit that changed nothing reports no error.
    if (!lock.locked()) {
        const int index = apply(rows_);
        return index < 0 ? Change{} : Change{index, unwritable(lock.error())};
    }
    const CsvFile onDisk = readCsvFileReporting(filePath());
    if (!onDisk.error.isEmpty()) {
        // Writing now would lose what the file holds.
        const int index = apply(rows_);
        return index < 0 ? Change{} : Change{index, unreadable(onDisk.error)};
    }
    // The disk's rows replace rows_ entirely: an edit that earlier reached only memory is dropped
    // here, and row indices obtained before may no longer fit.
    rows_ = siteRowsOf(onDisk.rows);
    const int index = apply(rows_);
    if (index < 0) return {};
    // write() runs before the lock is released, since the lock object lives until the function
    // returns.
    return {index, write()};
}

CustomList::Change CustomList::add(const LocationRecord& record, const QString& countryCode) {
    const SiteRow row = customRowOf(record, countryCode);
    return change([&row](QList<SiteRow>& rows) {
        // Takes out every row of that name, so after the append the name is unique and the search
        // below the sort can find only the new row.
        rows.removeIf([&row](const SiteRow& r) { return r.name == row.name; });
        rows.append(row);
        // Byte order of the stored text: upper case before lower case.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const SiteRow& a, const SiteRow& b) { return a.name.toUtf8() < b.name.toUtf8(); });
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].name == row.name) return i;
        return -1;
    });
}

// Deletes the first match only and returns at once, so the loop never goes on over shifted
// indices.
CustomList::Change CustomList::remove(const QString& name) {
    return change([&name](QList<SiteRow>& rows) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].name != name) continue;
            rows.removeAt(i);
            return i;
        }
        return -1;
    });
}

QString CustomList::write() const {
    const FileWrite written = writeWholeFile(filePath(), customListText(rows_));
    return written.ok() ? QString() : unwritable(written.error);
}

}  // namespace kirevan
