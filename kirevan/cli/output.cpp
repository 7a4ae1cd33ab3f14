// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output.h"

#include <QJsonDocument>
#include <cerrno>
#include <cstdio>

namespace kirevan::cli {
namespace {

// The first error met while writing standard output.
int outputErrno = 0;

void noteOutputError() {
    // Later errors do not replace the first. EIO stands in when errno is 0, since finishOutput
    // returns 0 for success.
    if (outputErrno == 0) outputErrno = errno != 0 ? errno : EIO;
}

}  // namespace

void printBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    // A short count is noted and not thrown, so printing goes on and the failure shows only in
    // finishOutput's result.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())) noteOutputError();
}

void print(const QString& line) { printBytes(line.toUtf8() + '\n'); }

void printField(const QString& key, const QString& value) {
    QString flat = value;
    // Replaced one for one, so "\r\n" becomes two spaces. The key is written as it is given.
    for (QChar& c : flat) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    print(key + QLatin1Char('=') + flat);
}

void printJson(const QJsonObject& object) { printBytes(QJsonDocument(object).toJson(QJsonDocument::Indented)); }
void printJson(const QJsonArray& array) { printBytes(QJsonDocument(array).toJson(QJsonDocument::Indented)); }

QString tsvField(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    return text;
}

int finishOutput() {
    // Standard output is buffered, so a full disk may show only at this flush; call it after the
    // last print.
    if (std::fflush(stdout) != 0) noteOutputError();
    if (std::ferror(stdout) && outputErrno == 0) outputErrno = EIO;
    return outputErrno;
}

}  // namespace kirevan::cli
