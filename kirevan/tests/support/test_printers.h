// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable Qt texts in failure messages (lists and sets of them follow).

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
