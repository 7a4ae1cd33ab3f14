// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/location/location_record.h"
#include "core/location/site_list.h"

namespace kirevan {

// The user's own list of places, "customlist.csv" in the program's folder
// under the user's data location (the temporary folder is emptied at boot).
// Kept sorted by NAME in byte order and written whole after every change,
// through a temporary file renamed into place, so it is never half-written.
// Several programs change it (the location dialog, kirevan-cli): each
// change is made under a lock on "customlist.csv.lock" beside it, to the
// list as read from disk at that moment, so no writer loses another's
// place. A list stored in the Windows-1252 code page is read as such and
// written back in UTF-8.
class CustomList {
public:
    static constexpr const char* kFileName = "customlist.csv";

    // ~/.local/share/Orvanel/Kirevan on a usual desktop.
    static QString defaultFolder();

    explicit CustomList(QString folder = defaultFolder());

    // Creates the folder when missing and reads the list. Returns the error
    // text "Cannot create <folder> directory." when the folder cannot be
    // made, "Unable to read csv file <path>: <reason>" when the file exists
    // but cannot be read (the list is then empty), else an empty text.
    QString open();

    QString folder() const { return folder_; }
    QString filePath() const;
    const QList<SiteRow>& rows() const { return rows_; }
    // Exact, case-sensitive lookup by NAME; -1 when absent.
    int indexOfName(const QString& name) const;

    struct Change {
        int index = -1;  // the added row's index, or the deleted row's former index; -1: nothing changed
        // "Unable to write to csv file <path>: <reason>", or "Unable to read
        // csv file <path>: <reason>" when the list on disk could not be read
        // again (it is then left alone); the rows in memory stay changed.
        QString error;
    };
    // Reads the list again, replaces the row of the same name or appends
    // one, sorts and writes.
    Change add(const LocationRecord& record, const QString& countryCode);
    // Reads the list again, deletes the row of that name and writes;
    // nothing is written when it is absent.
    Change remove(const QString& name);

private:
    // Applies `apply` to the list on disk under the lock; it returns the
    // changed row's index, or -1 when it changed nothing.
    Change change(const std::function<int(QList<SiteRow>&)>& apply);
    QString write() const;
    QString lockPath() const;
    QString unreadable(const QString& why) const;
    QString unwritable(const QString& why) const;

    QString folder_;
    QList<SiteRow> rows_;
};

// The list file's text: one row per line ending in CR LF, fields separated
// by ";", the name always quoted, other fields quoted when they need it.
QByteArray customListText(const QList<SiteRow>& rows);

}  // namespace kirevan
