// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace kirevan {

// One row of the shipped site list or of the user's custom list, as read:
// NAME; COUNTRY (a CODE of the country list); LAT; LON; TIMEZONE.
struct SiteRow {
    QString name;
    QString country;
    QString lat;
    QString lon;
    QString timezone;

    friend bool operator==(const SiteRow&, const SiteRow&) = default;
};

// A missing file is an empty list; missing fields are empty texts.
QList<SiteRow> readSiteList(const QString& path);

// The row indices FilterSites leaves visible for a country CODE: every row
// for "NN" (all countries), otherwise the rows of that country, compared
// without regard to letter case.
QList<int> FilterSites(const QList<SiteRow>& rows, const QString& countryCode);

inline constexpr const char* kAllCountriesCode = "NN";

}  // namespace kirevan
