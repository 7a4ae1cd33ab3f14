// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/text/string_tables.h"

namespace kirevan {

// What loading the settings file found that the user must be told.
struct SettingsLoad {
    QString file;
    QString unreadable;     // why the file there could not be read: the defaults are in force, the file left alone
    bool repaired = false;  // lines that could not be read were dropped, the rest kept
    QString brokenCopy;     // where the file as it was was copied; empty when it could not be
    QString writeFailure;   // storing what the load changed failed
    // The message in the texts in force; empty when there is nothing to tell.
    QString message(const StringTables& strings) const;
};

}  // namespace kirevan
