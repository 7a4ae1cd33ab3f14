// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/string_tables.h"

namespace kirevan {
namespace {

// Each row's number is above the one before it, so Count is one past the
// highest and no two rows share an index.
constexpr bool rowsAscend() {
    int previous = -1;
    for (const int index : {
#define KIREVAN_TEXT_INDEX(id, index, english) index,
             KIREVAN_TEXTS(KIREVAN_TEXT_INDEX)
#undef KIREVAN_TEXT_INDEX
         }) {
        if (index <= previous) return false;
        previous = index;
    }
    return true;
}
static_assert(rowsAscend(), "KIREVAN_TEXTS rows must be numbered in ascending order");

}  // namespace

StringTables StringTables::english() {
    StringTables t;
    // Rows are numbered in ascending order; a number left out (a message
    // no longer used) keeps an empty text so later numbers stay put.
    t.VarStr = QStringList(kTextCount);
#define KIREVAN_TEXT_ROW(id, index, english) t.VarStr[index] = QString::fromUtf8(english);
    KIREVAN_TEXTS(KIREVAN_TEXT_ROW)
#undef KIREVAN_TEXT_ROW
    t.TithiStr = {
        "K.Pratipat", "K.Dvitiya", "K.Tritiya",  "K.Caturthi",  "K.Pancami",   "K.Sasti",     "K.Saptami", "K.Astami",
        "K.Navami",   "K.Dasami",  "K.Ekadasi",  "K.Dvadasi",   "K.Trayodasi", "K.Caturdasi", "Amavasya",  "G.Pratipat",
        "G.Dvitiya",  "G.Tritiya", "G.Caturthi", "G.Pancami",   "G.Sasti",     "G.Saptami",   "G.Astami",  "G.Navami",
        "G.Dasami",   "G.Ekadasi", "G.Dvadasi",  "G.Trayodasi", "G.Caturdasi", "Purnima",
    };
    return t;
}

}  // namespace kirevan
