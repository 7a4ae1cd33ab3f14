// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// kirevan-cli's standard output: lines, fields, JSON, raw bytes, and the
// first error met while writing them.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kirevan::cli {

// One line of standard output, UTF-8.
void print(const QString& line);
// Raw bytes on standard output.
void printBytes(const QByteArray& bytes);
// One "key=value" line; line breaks in the value (a hand-edited place name)
// become spaces, so every field stays on its own line.
void printField(const QString& key, const QString& value);
// A JSON document, indented, ending in a line break.
void printJson(const QJsonObject& object);
void printJson(const QJsonArray& array);
// A field of a tab-separated line: tabs and line breaks become spaces.
QString tsvField(QString text);

// Flushes standard output; returns the errno of the first write that
// failed, 0 when everything was written.
int finishOutput();

}  // namespace kirevan::cli
