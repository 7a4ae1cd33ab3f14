// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers as kirevan-cli reads them: written with a point whatever the
// locale, and nothing around them (no blank, no line break).

#include <QString>
#include <optional>

namespace kirevan::cli {

// A finite decimal number.
std::optional<double> number(const QString& text);
// A whole number in decimal digits, with an optional sign.
std::optional<int> wholeNumber(const QString& text);

// The values of `sun DATE LAT LON TZ`. A value that is not a number or out
// of range is reported by name through usageError and gives nothing.
std::optional<double> latitude(const QString& text);   // degrees, -90 to 90
std::optional<double> longitude(const QString& text);  // degrees, -180 to 180
std::optional<double> zone(const QString& text);       // hours, -14 to 14

}  // namespace kirevan::cli
