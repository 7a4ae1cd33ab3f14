// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/version_answer.h"

#include <QList>

namespace kirevan {
namespace {

constexpr char kTagPrefix[] = "KIRE";

bool isTrimmed(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\0'; }

QByteArray trimmed(QByteArray text) {
    // The text ends at its first zero byte, as the tag search always did.
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0) text.truncate(zero);
    qsizetype begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

// "2.0.10" -> {"2", "0", "10"} without leading zeros; empty when it is not
// a dotted version of decimal numbers.
QList<QByteArray> versionNumbers(const QByteArray& text) {
    QList<QByteArray> numbers;
    for (QByteArray part : text.split('.')) {
        if (part.isEmpty()) return {};
        for (char c : part)
            if (c < '0' || c > '9') return {};
        while (part.size() > 1 && part.startsWith('0')) part.remove(0, 1);
        numbers << part;
    }
    return numbers;
}

// Numbers of any length compare by their digits: a longer one is larger.
int compareNumber(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareVersions(const QList<QByteArray>& a, const QList<QByteArray>& b) {
    static const QByteArray zero("0");
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int c = compareNumber(i < a.size() ? a[i] : zero, i < b.size() ? b[i] : zero);
        if (c != 0) return c;
    }
    return 0;
}

}  // namespace

VersionAnswer readVersionAnswer(const QByteArray& body) {
    const QByteArray text = trimmed(body);
    if (text.isEmpty()) return VersionAnswer::Empty;
    if (!text.contains(kTagPrefix)) return VersionAnswer::NotOurs;
    if (!text.startsWith(kTagPrefix)) return VersionAnswer::Unparsed;
    const QList<QByteArray> theirs = versionNumbers(text.mid(sizeof kTagPrefix - 1));
    if (theirs.isEmpty()) return VersionAnswer::Unparsed;
    static const QList<QByteArray> ours = versionNumbers(QByteArray(kVersionTag).mid(sizeof kTagPrefix - 1));
    const int c = compareVersions(theirs, ours);
    return c > 0 ? VersionAnswer::Newer : (c < 0 ? VersionAnswer::Older : VersionAnswer::Current);
}

bool announcesNewVersion(VersionAnswer answer) {
    return answer == VersionAnswer::Newer || answer == VersionAnswer::Unparsed;
}

}  // namespace kirevan
