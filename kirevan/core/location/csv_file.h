// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kirevan {

// The list files' format: UTF-8 text (a file that is not valid UTF-8 is
// an old list in the Windows-1252 code page and read as such), one record per line (CR LF), fields
// separated by ";", a field may be quoted with "" standing for one quote,
// empty lines skipped, no header.
QList<QStringList> parseCsv(const QString& text);
// A missing or unreadable file reads as an empty list.
QList<QStringList> readCsvFile(const QString& path);

struct CsvFile {
    QList<QStringList> rows;
    QString error;  // why an existing file could not be read; empty when it was (or is missing)
};
// A missing file reads as an empty list; a file that exists but cannot be
// read (a folder, a FIFO or device, no permission, larger than 64 MB) gives
// the reason; nothing that is not a regular file is ever waited on or read.
CsvFile readCsvFileReporting(const QString& path);

// A list file's bytes as text: UTF-8 when they are valid UTF-8, otherwise
// Windows-1252, the code page lists were once stored in.
QString listFileText(const QByteArray& bytes);

}  // namespace kirevan
