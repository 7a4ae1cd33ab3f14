// SPDX-License-Identifier: GPL-3.0-or-later
#include "year_tables.h"

#include <algorithm>
#include <initializer_list>

namespace almacore {

void YearTables::clear() {
    // A table added to YearTables must join the list of its type here, or it keeps an earlier
    // computation's values. The pointers carry no length, hence the explicit YEAR_TABLE_SIZE.
    for (double* table :
         {r_sunrise, r_sunset, r_moonrise, r_moonset, r_muhurta, dstAdj, r_moonlon, r_sunlon})
        std::fill_n(table, YEAR_TABLE_SIZE, 0.0);
    for (int* table : {r_tithi, r_tithi_muhurta, r_naksatra, r_yoga, r_sankranti, r_masa, r_weekday,
                       r_fast, r_faste})
        std::fill_n(table, YEAR_TABLE_SIZE, 0);
    for (List2& list : r_special) list.Clear();
}

}  // namespace almacore
