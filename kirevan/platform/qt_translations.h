// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// Qt's own texts (Yes, No, Cancel, the file and print dialogs) in the
// language of Kirevan's texts: Qt's translation files for `locale` ("de")
// from Qt's translations folder (Debian's qt6-translations-l10n). Empty, or
// a language Qt has no files for, gives Qt's built-in English. Returns
// whether a translation is in force.
bool useQtTranslations(const QString& locale);

}  // namespace kirevan
