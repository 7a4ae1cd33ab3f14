// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/place_order.h"

#include <QCollator>
#include <algorithm>
#include <vector>

namespace kirevan {

void sortByPlaceName(QList<int>& rows, const std::function<QString(int)>& nameOf, const QLocale& locale) {
    // The C locale would compare code points ("Alwar" before "Alīgarh"); a
    // user who chose no language gets the common dictionary order.
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A key per row, made once: the site list has thousands of rows.
    struct Keyed {
        int row;
        QCollatorSortKey key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (int row : rows) keyed.push_back({row, collator.sortKey(nameOf(row))});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    for (qsizetype i = 0; i < rows.size(); ++i) rows[i] = keyed[i].row;
}

}  // namespace kirevan
