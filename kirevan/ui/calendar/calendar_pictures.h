// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

#include "core/calendar/special_days.h"

namespace kirevan {

// The calendar's small pictures, drawn at run time so they stay sharp at
// any screen scale and need no files.
namespace calendar_pictures {

// The mark of a special day: a dark new moon, a bright full moon, a
// saffron lotus for the fast and festival days. Null for None.
QPixmap specialDay(SpecialDay day, int size, qreal devicePixelRatio);

// The navigation buttons: one chevron steps a month, two a year.
QIcon step(bool forward, bool wholeYear);

// The command bar: a printer and an envelope.
QIcon print();
QIcon mail();

}  // namespace calendar_pictures
}  // namespace kirevan
