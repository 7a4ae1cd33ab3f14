// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "cli/run_command.h"

namespace kirevan::cli {
namespace {

// QLocale and QString read past blanks around a number; a value with a
// line break in it is a mistake, not a number.
bool hasBlank(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

// The range is symmetric and includes its ends: 90 passes as a latitude, 90.5 does not. Both
// failures are reported here, so a caller has nothing left to print.
std::optional<double> inRange(const char* what, const QString& text, double limit) {
    const std::optional<double> v = number(text);
    if (!v) {
        usageError(QStringLiteral("%1 '%2' is not a number").arg(QLatin1String(what), text));
        return std::nullopt;
    }
    if (std::fabs(*v) > limit) {
        usageError(
            QStringLiteral("%1 %2 is out of range (-%3 to %3)").arg(QLatin1String(what), text, QString::number(limit)));
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<double> number(const QString& text) {
    if (hasBlank(text)) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // "inf" and "nan" can be read as numbers. A NaN must stop here, because inRange's comparison
    // with the limit would be false for it and let it through.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> wholeNumber(const QString& text) {
    // Nine digits at most keep toInt within an int: 999999999 is below 2147483647. A tenth digit
    // is refused even when it is a leading zero.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?\\d{1,9}")));
    if (!form.match(text).hasMatch()) return std::nullopt;
    return text.toInt();
}

std::optional<double> latitude(const QString& text) { return inRange("latitude", text, 90); }
std::optional<double> longitude(const QString& text) { return inRange("longitude", text, 180); }
std::optional<double> zone(const QString& text) { return inRange("time zone", text, 14); }

}  // namespace kirevan::cli
