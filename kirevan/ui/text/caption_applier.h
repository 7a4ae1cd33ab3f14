// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "core/text/captions.h"

class QObject;

namespace kirevan {

// Gives every object under `roots` (the roots included) whose objectName has
// a caption of `form` in the table that caption: a caption or text, a tool
// tip, a window title, or a tab's title for a tab page.
void applyCaptions(const CaptionTable& table, const QString& form, const QList<QObject*>& roots);

}  // namespace kirevan
