// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace kirevan {

// One place the online atlas found: the texts as the service sent them
// (LAT and LON signed decimal degrees, north and east positive), at most 80
// characters each, control characters turned into spaces.
struct LookupRow {
    QString city;
    QString country;
    QString lat;
    QString lon;

    double latitude() const;
    double longitude() const;

    friend bool operator==(const LookupRow&, const LookupRow&) = default;
};

inline constexpr int kLookupFieldLength = 80;

// A search answer: one row per child element of the document root from the
// second on (the first holds the result count), from its "name",
// "countryName", "lat" and "lng" elements. Nothing when the body is not XML,
// an element is missing, a coordinate is not a number within range, or the
// service put an error "status" in place of results.
std::optional<QList<LookupRow>> parseSearchAnswer(const QByteArray& body);

// A time-zone answer: the "rawOffset" of the root's first child element,
// hours without daylight saving. Nothing when the body is not XML or the
// offset is missing or not a number: a zone of 0 in its place would move
// every time by hours.
std::optional<double> parseTimeZoneAnswer(const QByteArray& body);

}  // namespace kirevan
