// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable Qt texts and places in failure messages (lists and sets of them
// follow).

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}

// Places of windows, as x,y wxh.
inline std::ostream& operator<<(std::ostream& os, const QRect& r) {
    return os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
inline void PrintTo(const QRect& r, std::ostream* os) { *os << r; }
