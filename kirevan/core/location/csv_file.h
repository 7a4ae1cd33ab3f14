// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kirevan {

// The list files' format: UTF-8 text, one record per line (CR LF), fields
// separated by ";", a field may be quoted with "" standing for one quote,
// empty lines skipped, no header.
QList<QStringList> parseCsv(const QString& text);
// A missing or unreadable file reads as an empty list.
QList<QStringList> readCsvFile(const QString& path);

}  // namespace kirevan
