// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/csv_file.h"

#include <QStringDecoder>

#include "core/files/whole_file.h"

namespace kirevan {
namespace {

// Reads semicolon-separated list files into rows of text fields. readCsvFileReporting() loads the
// file, listFileText() decodes it, parseCsv() cuts it into lines and parseLine() splits each line.
// Lines are cut before quotes are looked at, so a quoted field cannot span two lines.
// readCsvFile() drops the error text, so its caller sees a failed read as no rows.
QStringList parseLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one: "a;""b""";c gives the fields a;"b"
                // and c.
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No semicolon follows the last field, so it is added here; "a;" gives a and an empty field.
    fields << field;
    return fields;
}

// Windows-1252 at 0x80 to 0x9F; the rest of the code page is Latin-1. The
// five codes it leaves unassigned keep their Latin-1 control character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        text += QChar(c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : char16_t(c));
    }
    return text;
}

}  // namespace

QString listFileText(const QByteArray& bytes) {
    // One invalid sequence makes the whole file count as Windows-1252. Stateless makes a sequence
    // cut off at the end an error too, instead of keeping it for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> rows;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty()) continue;
        rows << parseLine(line);
    }
    return rows;
}

QList<QStringList> readCsvFile(const QString& path) { return readCsvFileReporting(path).rows; }

CsvFile readCsvFileReporting(const QString& path) {
    const FileRead file = readWholeFile(path, kListFileLimit);
    // A missing file is no error: both rows and error stay empty.
    if (file.missing) return {};
    if (!file.ok()) return {{}, file.error};
    return {parseCsv(listFileText(file.data)), {}};
}

}  // namespace kirevan
