// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <functional>

namespace kirevan {

// Sorts `rows` (indices into a list) by the names `nameOf` gives, as a
// dictionary of `locale`'s language orders them: accented letters beside
// their plain ones ("Alīgarh" before "Alwar"), capitals beside small
// letters; the C locale counts as English. Equal names keep their order. The lists' files keep their own
// order; this is the order they are shown in.
void sortByPlaceName(QList<int>& rows, const std::function<QString(int)>& nameOf, const QLocale& locale = QLocale());

}  // namespace kirevan
