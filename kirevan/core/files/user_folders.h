// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// Where save dialogs open: the user's Documents folder (as the desktop names
// it, "Dokumente" in German), or the home folder when there is none. Never
// the program's folder, which is the current folder while Kirevan runs.
QString documentsFolder();

}  // namespace kirevan
