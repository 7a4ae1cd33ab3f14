// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace kirevan {

// The main form's two text tables, indexed from 0. A language file may
// replace them; these are the built-in English texts.
struct StringTables {
    QStringList VarStr;    // program messages (32)
    QStringList TithiStr;  // lunar-day names (30)

    static StringTables english();

    // Out-of-range indices give an empty text instead of failing, so a short
    // language file cannot crash the program.
    QString var(int i) const { return VarStr.value(i); }
    QString tithi(int i) const { return TithiStr.value(i); }
};

}  // namespace kirevan
