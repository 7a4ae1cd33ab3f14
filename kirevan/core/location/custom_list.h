// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "core/location/location_record.h"
#include "core/location/site_list.h"

namespace kirevan {

// The user's own list of places, "customlist.csv" in the program's folder
// under the user's data location (the temporary folder is emptied at boot).
// Kept sorted by NAME in byte order and written whole after every change,
// through a temporary file renamed into place, so it is never half-written.
class CustomList {
public:
    static constexpr const char* kFileName = "customlist.csv";

    // ~/.local/share/Orvanel/Kirevan on a usual desktop.
    static QString defaultFolder();

    explicit CustomList(QString folder = defaultFolder());

    // Creates the folder when missing and reads the list. Returns the error
    // text "Cannot create <folder> directory." when the folder cannot be
    // made (the list is then empty), else an empty text.
    QString open();

    QString folder() const { return folder_; }
    QString filePath() const;
    const QList<SiteRow>& rows() const { return rows_; }
    // Exact, case-sensitive lookup by NAME; -1 when absent.
    int indexOfName(const QString& name) const;

    struct Change {
        int index = -1;   // the added row's index, or the deleted row's former index; -1: nothing changed
        QString error;    // "Unable to write to csv file <path>"; the rows stay changed
    };
    // Replaces the row of the same name, or appends one, then sorts and writes.
    Change add(const LocationRecord& record, const QString& countryCode);
    // Deletes the row of that name and writes; nothing at all when absent.
    Change remove(const QString& name);

private:
    QString write() const;

    QString folder_;
    QList<SiteRow> rows_;
};

// The list file's text: one row per line ending in CR LF, fields separated
// by ";", the name always quoted, other fields quoted when they need it.
QByteArray customListText(const QList<SiteRow>& rows);

}  // namespace kirevan
