// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/site_list.h"

#include "core/location/csv_file.h"

namespace kirevan {

// Loads site rows from a list file and picks those of one country, as indices into the unchanged
// list and in its order.
QList<SiteRow> readSiteList(const QString& path) {
    QList<SiteRow> rows;
    for (const QStringList& f : readCsvFile(path))
        rows.append({f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)});
    return rows;
}

QList<int> FilterSites(const QList<SiteRow>& rows, const QString& countryCode) {
    QList<int> visible;
    // This test is exact: only "NN" in capitals means all countries, while "nn" is compared like a
    // country code.
    const bool all = countryCode == QLatin1String(kAllCountriesCode);
    const QString code = countryCode.toUpper();
    for (int i = 0; i < rows.size(); ++i)
        if (all || rows[i].country.toUpper() == code) visible.append(i);
    return visible;
}

}  // namespace kirevan
