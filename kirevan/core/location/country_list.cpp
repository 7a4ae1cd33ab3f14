// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/country_list.h"

#include "core/location/csv_file.h"

namespace kirevan {

// Builds the country list from the first two fields of each CSV row and searches it in file order,
// so the first of two equal names wins.
CountryList CountryList::load(const QString& path) {
    QList<Country> rows;
    // value() gives an empty text for a field the row lacks.
    for (const QStringList& fields : readCsvFile(path)) rows.append({fields.value(0), fields.value(1)});
    return CountryList(std::move(rows));
}

int CountryList::indexOfName(const QString& name) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == name) return i;
    return -1;
}

QString CountryList::codeOf(const QString& name) const {
    const int i = indexOfName(name);
    return i < 0 ? QString() : rows_[i].code;
}

}  // namespace kirevan
